/*
 * Fetches a small text in one blocking call, through the browser's fetch or libcurl depending on
 * the build. Both check the scheme before any network work and accept only 2xx replies within the
 * size limit. `out` is meaningful only when the result is true: the libcurl build clears it first
 * and may leave part of a body there.
 */
#include "engine/platform/small_fetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <curl/curl.h>
#endif

#include "engine/platform/http.h"

namespace eng {

#ifdef __EMSCRIPTEN__

// The browser allows a synchronous fetch in a Web Worker, which is what a worker thread is here.
bool fetchSmallText(const std::string& url, std::size_t maxBytes, std::string& out) {
    const std::string scheme = Http::scheme(url);
    if (scheme != "http" && scheme != "https") return false;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = 2000;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) return false;
    // The body is already in memory by now, so the limit decides only whether it is copied out.
    const bool ok = fetch->status >= 200 && fetch->status < 300 && fetch->numBytes <= maxBytes;
    if (ok) out.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    emscripten_fetch_close(fetch);
    return ok;
}

#else

namespace {
struct Capped {
    std::string* out;
    std::size_t max;
};

std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* c = static_cast<Capped*>(user);
    const std::size_t n = size * count;
    // With max 100 and 90 bytes held, a chunk of 20 is refused whole; returning fewer bytes than
    // given makes libcurl fail the transfer. Exactly 100 bytes still pass.
    if (c->out->size() + n > c->max) return 0; // aborts the transfer
    c->out->append(data, n);
    return n;
}
} // namespace

bool fetchSmallText(const std::string& url, std::size_t maxBytes, std::string& out) {
    const std::string scheme = Http::scheme(url);
    if (scheme != "http" && scheme != "https") return false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    out.clear();
    // May live on the stack because curl_easy_perform() blocks until the last write call is over.
    Capped capped{&out, maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &capped);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 1000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 2000L);
    // Keeps libcurl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // libcurl reports CURLE_OK for a 404 as well, so the status is tested separately; it stays 0
    // when no reply came.
    return result == CURLE_OK && status >= 200 && status < 300;
}

#endif

} // namespace eng
