#pragma once
// A blocking GET of a small text, for worker threads only (never the main thread: the
// browser cannot block it). http and https only; short timeouts (1 s to connect, 2 s in all;
// the browser has only the total one); false when it fails, answers outside 2xx, or its
// body is longer than `maxBytes`.
#include <cstddef>
#include <string>

namespace eng {

bool fetchSmallText(const std::string& url, std::size_t maxBytes, std::string& out);

} // namespace eng
