#pragma once
// IHttp over libcurl's multi interface: every transfer runs inside step() on the
// calling thread, without blocking. TLS peer and host verification stay on.
// Only http and https URLs are fetched (file URLs for packagedFile requests);
// redirects are followed (at most five) to http and https only. A reply body
// is collected up to the request's maxBodyBytes and the transfer aborted past
// it. URLs are logged without their query.
#include "engine/platform/http.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

class CurlHttp : public IHttp {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequestId send(HttpRequest request, HttpCallback onDone) override;
    bool cancel(HttpRequestId id) override;
    void step() override;
    std::size_t pendingCount() const override { return transfers_.size() + failedAtStart_.size(); }
    void waitForActivity(int maxMilliseconds) override;

    struct Transfer; // one request in flight (defined in the .cpp)

private:

    void* multi_ = nullptr; // CURLM*, kept opaque so curl stays out of this header
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Requests that could not even start; reported on the next step().
    std::vector<std::pair<HttpRequestId, std::pair<HttpResponse, HttpCallback>>> failedAtStart_;
    // Finished in the current step and not yet called back: id -> still wanted.
    std::map<HttpRequestId, bool> delivering_;
};

} // namespace eng
