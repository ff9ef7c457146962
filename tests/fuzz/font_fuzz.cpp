// fuzz-libs: engine_render engine_base
// fuzz-max-len: 1048576
// Font files of any bytes, opened through SDL_ttf: a font or nothing; a font that opens
// measures and renders a line without fault.
#include "engine/core/log.h"
#include "engine/render/font.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The loader reads fonts from files, so each input goes through one file of this process.
struct FontFile {
    FontFile() {
        char pattern[] = "/tmp/carwash-font-fuzz-XXXXXX";
        const int fd = mkstemp(pattern);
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
    const char* text = "Car wash \xd8\xb3\xd9\x8a\xd8\xa7\xd8\xb1\xd8\xa9 \xe6\xb4\x97\xe8\xbd\xa6";
    font->covers(text);
    font->measureWidth(text, 24);
    font->lineHeight(24);
    const auto image = font->renderLine(text, 24);
    (void)image;
    return 0;
}
