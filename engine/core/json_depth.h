#pragma once
// How deeply a JSON text nests its arrays and objects, found by a flat scan of the text.
// Copying or walking a parsed document recurses once per level, so text from outside is
// checked against a limit before it is parsed.
#include <cstddef>
#include <string_view>

namespace eng {

/// Nesting limit for JSON read from outside: far above any real reply or content file.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// True when no array or object in `text` opens deeper than `maxDepth` levels.
/// Brackets inside strings do not count; the text need not be valid JSON.
bool jsonNestingWithin(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

} // namespace eng
