#pragma once
// Endpoint patterns used by faults and by the request record's filter:
// an exact path ("/api/init"), a prefix ending in '*' ("/api/ET*"), or "*" for every path.
#include <string_view>

namespace devserver {

inline bool pathMatches(std::string_view pattern, std::string_view path) {
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        return path.substr(0, pattern.size()) == pattern;
    }
    return pattern == path;
}

} // namespace devserver
