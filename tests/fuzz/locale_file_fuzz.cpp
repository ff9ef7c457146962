// fuzz-libs: sdk engine_render engine_platform engine_base
// Any bytes as the locale file (content/sdk/Localelanguage.txt) give codes, entries and
// diagnostics, never a crash, and what comes out keeps the file's own shape: a key is never
// empty and holds no TAB or CR LF, no text holds a TAB, a header code is a code or -1, and every
// language found has its column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ui/locale_file.h"

namespace {

bool HoldsSeparator(std::string_view text) {
    return text.find('\t') != std::string_view::npos || text.find("\r\n") != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> diagnostics;
    const zanu::LocaleFile file = zanu::LocaleFile::Parse(text, diagnostics);
    for (std::size_t j = 0; j < file._codes().size(); ++j) {
        const int code = file._codes()[j];
        if (code < -1) std::abort();
        if (code >= 0 && file.ColumnOf(code) != static_cast<int>(j) + 2) std::abort();
    }
    for (const auto& e : file._entries()) {
        if (e.key.empty() || HoldsSeparator(e.key)) std::abort();
        for (const auto& t : e.texts)
            if (HoldsSeparator(t)) std::abort();
    }
    for (int column = -1; column < static_cast<int>(file._codes().size()) + 3; ++column)
        for (const auto& [key, value] : file.Texts(column, 2, diagnostics))
            if (key.empty() || value.empty()) std::abort();
    return 0;
}
