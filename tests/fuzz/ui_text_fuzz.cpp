// fuzz-libs: sdk engine_render engine_platform engine_base
// Any bytes as a locale file or as text-block markup give rows, tokens and diagnostics, never a
// crash; every entry keeps a key and no header code is below -1.
#include <cstdlib>
#include <string>

#include "engine/render/text_block.h"
#include "sdk/ui/locale_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> diagnostics;
    const zanu::LocaleFile file = zanu::LocaleFile::Parse(text, diagnostics);
    for (int code : file._codes())
        if (code < -1) std::abort();
    for (const auto& e : file._entries())
        if (e.key.empty()) std::abort();
    for (std::size_t c = 0; c < file._codes().size() + 3; ++c) file.Texts(static_cast<int>(c), 2, diagnostics);

    for (const auto& t : eng::TextBlock::Parse(text, eng::Color::white()))
        if (t.kind == eng::TextBlock::Token::Kind::Word && t.text.empty()) std::abort();
    return 0;
}
