// fuzz-libs: sdk engine_render engine_platform engine_base
// Any bytes as text-block markup (the legal and support documents) give tokens, never a crash,
// and no word token is empty. The locale file has its own target (locale_file_fuzz).
#include <cstdlib>
#include <string>

#include "engine/render/text_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& t : eng::TextBlock::Parse(text, eng::Color::white()))
        if (t.kind == eng::TextBlock::Token::Kind::Word && t.text.empty()) std::abort();
    return 0;
}
