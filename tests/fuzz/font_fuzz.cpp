// fuzz-libs: engine_render engine_base
// Font files of any bytes, opened through SDL_ttf: a font or nothing; a font that opens
// measures and renders a line without fault. The line is drawn at the size the loader opens the
// font at (one handle, parsed once) and short: each input costs one parse and one small picture.
#include "engine/core/log.h"
#include "engine/render/font.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The size Font::load opens a font at to read its family: no second handle is made.
constexpr int kSize = 32;

// The loader reads fonts from files, so each input goes through one file of this process.
struct FontFile {
    FontFile() {
        // In memory where the machine has it: every input is written to it.
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/carwash-font-fuzz-XXXXXX"
                                                            : "/tmp/carwash-font-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        path = pattern;
    }
    ~FontFile() { std::remove(path.c_str()); }
    std::string path;
};

const std::string& fontFile() {
    static const FontFile file;
    return file.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    std::FILE* out = std::fopen(fontFile().c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    const auto font = eng::Font::load(fontFile());
    if (!font) return 0;
    const char* text = "Car \xd8\xb3\xd9\x8a \xe6\xb4\x97";
    font->covers(text);
    font->measureWidth(text, kSize);
    font->lineHeight(kSize);
    const auto image = font->renderLine(text, kSize);
    (void)image;
    return 0;
}
