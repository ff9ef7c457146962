#include "sdk/net/web_url.h"

#include <algorithm>
#include <cctype>

namespace zanu {
namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
} // namespace

bool IsWebUrl(std::string_view _url) {
    const bool scheme = StartsWithNoCase(_url, "http://") || StartsWithNoCase(_url, "https://");
    const std::size_t rest = _url.find("//") + 2;
    if (!scheme || _url.size() <= rest) return false;
    return std::none_of(_url.begin(), _url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

} // namespace zanu
