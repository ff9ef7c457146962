#pragma once
// HTTP requests stepped on the main thread. send() starts a request and returns
// at once; the owner calls step() once per frame, and completions are delivered
// as callbacks from inside step() only, never from another thread and never
// from send() itself. A cancelled request never calls back, nor does one still
// running when the client is destroyed.
//
// Outcome rules: a transfer that fails (connection refused, timeout, bad URL,
// missing file, a reply body over the request's maxBodyBytes) has ok = false,
// status 0, no body and error text; an HTTP status of 400 or more has
// ok = false, that status and the body; anything else is ok.
// Only http and https URLs are fetched. file:// URLs (the program's own
// packaged assets) are fetched only by requests made with packagedFile(),
// and report status 200 when read; a URL that came from outside (a server
// reply, a setting) must never be sent that way.
// Bodies arrive as sent: no Accept-Encoding is added, so a gzip body stays
// compressed for the caller to unpack with Gzip; except where unpacksContentEncoding()
// is true (the browser), where a reply sent with a Content-Encoding arrives unpacked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    HttpHeaders headers;
    /// Text fields of a multipart form POST, sent in this order.
    std::vector<std::pair<std::string, std::string>> formFields;
    /// Largest reply body taken by default: an image of a few MB fits.
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u * 1024u * 1024u;

    double connectTimeoutSeconds = 10.0; ///< seconds to establish the connection (name lookup included)
    double totalTimeoutSeconds = 30.0;   ///< seconds for the whole transfer
    /// A longer reply body ends the transfer as a failure; nothing past it is kept.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    /// file:// URLs allowed (set only by packagedFile).
    bool allowFileUrl = false;

    static HttpRequest get(std::string url);
    static HttpRequest postForm(std::string url);
    /// A GET of one of the program's own packaged files, by its file:// URL
    /// (Resources::fileUrl builds one inside the asset root).
    static HttpRequest packagedFile(std::string fileUrl);
    /// Why this request may not be sent (a scheme it may not use), or nothing.
    std::optional<std::string> refusal() const;
    HttpRequest& addField(std::string name, std::string value);
    HttpRequest& addHeader(std::string name, std::string value);
};

struct HttpResponse {
    bool ok = false;
    int status = 0;                 ///< HTTP status; 0 when the transfer failed
    std::vector<std::uint8_t> body;
    HttpHeaders headers;            ///< response headers of the final reply, in order
    std::string error;              ///< why it failed; empty when ok

    std::string bodyText() const { return {body.begin(), body.end()}; }
    /// First header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

using HttpRequestId = std::uint64_t;
/// The response is handed over: the callback may move from it.
using HttpCallback = std::function<void(HttpResponse&&)>;

class IHttp {
public:
    virtual ~IHttp() = default;
    /// Starts a request; the callback runs from a later step(). Ids start at 1.
    virtual HttpRequestId send(HttpRequest request, HttpCallback onDone) = 0;
    /// Drops a request that has not called back yet; false when unknown or finished.
    virtual bool cancel(HttpRequestId id) = 0;
    /// Advances transfers without blocking and delivers finished ones.
    virtual void step() = 0;
    /// Requests started and not yet delivered or cancelled.
    virtual std::size_t pendingCount() const = 0;
    /// Blocks until a transfer has news for the next step() or `maxMilliseconds` pass:
    /// for runs that must not outrun the network (headless ones). Returns at once by default.
    virtual void waitForActivity(int maxMilliseconds) { (void)maxMilliseconds; }
    /// True where the platform unpacks a compressed reply before handing it over (the browser
    /// does, and forbids asking for gzip): a body then arrives as the server meant it, not as sent.
    virtual bool unpacksContentEncoding() const { return false; }
};

/// The platform's HTTP client (libcurl on the desktop, the browser's fetch on the web).
std::unique_ptr<IHttp> createHttp();

class Http {
public:
    /// The URL as it may be logged: query, fragment and user credentials removed.
    static std::string redactUrl(std::string_view url);
    /// The URL's scheme in lower case ("" when it has none).
    static std::string scheme(std::string_view url);
    /// `text` percent-encoded for a query value: everything but letters, digits and "-._~".
    static std::string escapeQueryValue(std::string_view text);
    /// The error text of a reply body longer than `maxBodyBytes`.
    static std::string tooLargeError(std::size_t maxBodyBytes);
};

} // namespace eng
