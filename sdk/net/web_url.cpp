/*
 * Decides by scheme and characters alone whether a URL may be used, without contacting the host.
 */
#include "sdk/net/web_url.h"

#include <algorithm>

#include "engine/platform/http.h"

namespace zanu {

bool IsWebUrl(std::string_view _url) {
    const std::string scheme = eng::Http::scheme(_url);
    if (scheme != "http" && scheme != "https") return false;
    return std::none_of(_url.begin(), _url.end(), [](char c) {
        // Where char is signed, byte 0xC3 would be -61 and count as a control character; the cast
        // makes it 195, so non-ASCII bytes pass.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

} // namespace zanu
