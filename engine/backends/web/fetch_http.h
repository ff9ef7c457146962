#pragma once
// IHttp of the web build, over the browser's fetch (emscripten's Fetch API). The browser runs
// the transfers; their completions are kept and delivered from step() only, as every IHttp
// does. What the browser decides, and not this class: it follows redirects, has one timeout
// for the whole transfer (the request's total one; there is no separate connect timeout),
// refuses some request headers (Accept-Encoding among them, which are left out here), and
// unpacks a compressed reply itself (unpacksContentEncoding() is true). A reply body over the
// request's maxBodyBytes ends the transfer as soon as its announced or loaded size shows it.
// file:// URLs of packagedFile requests are read from the page's packaged files.
#include "engine/platform/http.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

class FetchHttp : public IHttp {
public:
    FetchHttp();
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    HttpRequestId send(HttpRequest request, HttpCallback onDone) override;
    bool cancel(HttpRequestId id) override;
    void step() override;
    std::size_t pendingCount() const override { return transfers_.size() + finished_.size(); }
    bool unpacksContentEncoding() const override { return true; }

    struct Transfer; // one request the browser runs (defined in the .cpp)
    /// Called by the fetch callbacks: the transfer ended with this response.
    void finish(HttpRequestId id, HttpResponse response);
    /// Called while a body loads: ends the transfer when it is past the request's cap.
    void abortIfTooLarge(HttpRequestId id, std::uint64_t announced, std::uint64_t loaded);

private:
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Ended and not yet called back, in the order they ended.
    std::vector<std::pair<HttpRequestId, std::pair<HttpResponse, HttpCallback>>> finished_;
    // Ended in the current step and not yet called back: id -> still wanted.
    std::map<HttpRequestId, bool> delivering_;
};

} // namespace eng
