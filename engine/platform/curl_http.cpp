/*
 * Runs HTTP transfers on libcurl's multi interface, driven entirely by the caller's thread. A sent
 * request becomes a heap-allocated transfer that curl points back to; its callbacks fill the reply
 * while the step pumps curl, and the same step then takes finished transfers out and calls their
 * owners. Requests that fail to start wait in a separate list, so their owners also hear of them
 * in a step and not from inside the send. Each id is thus in one of three places, running, failed
 * at start or being delivered, and cancelling looks in all three.
 */
#include "engine/platform/curl_http.h"

#include "engine/core/log.h"

#include <curl/curl.h>

#include <strings.h>

#include <charconv>
#include <cmath>
#include <mutex>

namespace eng {

// Curl keeps raw pointers to this object and to its error buffer, so it must stay at one address
// while the easy handle lives; the map therefore holds it by unique_ptr.
struct CurlHttp::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback onDone;
    CURL* easy = nullptr;
    curl_mime* form = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooLarge = false; // the body went past request.maxBodyBytes: the transfer was aborted
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the form and the header list. It must
    // already be off the multi handle by then.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (form) curl_mime_free(form);
        if (headerList) curl_slist_free_all(headerList);
    }
};

namespace {

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttp::Transfer*>(user);
    std::size_t bytes = size * count;
    std::vector<std::uint8_t>& body = transfer->response.body;
    // The body never grows past the cap, so this subtraction cannot wrap, whereas adding the sizes
    // first could. With a cap of 1000 and 900 bytes held, a chunk of 100 is taken and one of 101
    // aborts.
    if (bytes > transfer->request.maxBodyBytes - body.size()) {
        // Returning less than was handed over makes curl abort the transfer.
        transfer->tooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// Curl hands over header lines with their line ending, so " 42\r\n" must become "42" before it is
// compared or parsed. Blank text gives an empty string.
std::string trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttp::Transfer*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A new status line starts a new reply (after a redirect or a 100 Continue):
    // keep only the headers of the last one.
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();
        return bytes;
    }
    std::size_t colon = line.find(':');
    // Lines without a name before a colon, such as the blank line that ends the headers, are
    // passed over.
    if (colon != std::string_view::npos && colon > 0) {
        std::string name = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // An announced length within the cap is taken once, so the body grows without copies.
        if (strcasecmp(name.c_str(), "Content-Length") == 0) {
            std::size_t length = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be a number: "12abc" stops the parse early and is ignored. This
            // only reserves room; the size still comes from the bytes received.
            if (error == std::errc{} && end == value.data() + value.size() && length <= transfer->request.maxBodyBytes)
                transfer->response.body.reserve(length);
        }
        transfer->response.headers.emplace_back(std::move(name), std::move(value));
    }
    // The full count is returned for skipped lines too, since curl takes any other value as an
    // error.
    return bytes;
}

long toMilliseconds(double seconds) {
    // Written as a negation so that NaN lands here as well as zero and negatives. Rounding up
    // below keeps tiny values from becoming 0: 0.0004 s gives 1 ms.
    if (!(seconds > 0)) return 1; // 0 would mean "no timeout" to curl; every request has one
    return static_cast<long>(std::ceil(seconds * 1000.0));
}

} // namespace

CurlHttp::CurlHttp() {
    // Curl's global setup is per process, so it runs once however many clients are created.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
    // last. Requests still pending get no callback.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

HttpRequestId CurlHttp::send(HttpRequest request, HttpCallback onDone) {
    HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    // The parameter has been moved from; from here on only the transfer's own copy is valid.
    const HttpRequest& req = transfer->request;
    std::string logUrl = Http::redactUrl(req.url);

    std::optional<std::string> refused = req.refusal();
    CURL* easy = refused ? nullptr : curl_easy_init();
    transfer->easy = easy;
    // The first failure makes this false and later options are then skipped, so one check at the
    // end covers the whole setup. A refused request has no handle and starts out false.
    bool ok = easy != nullptr;
    auto set = [&](CURLoption option, auto value) {
        if (ok && curl_easy_setopt(easy, option, value) != CURLE_OK) ok = false;
    };
    set(CURLOPT_URL, req.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, req.allowFileUrl ? "http,https,file" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(req.connectTimeoutSeconds));
    set(CURLOPT_TIMEOUT_MS, toMilliseconds(req.totalTimeoutSeconds));
    // Refuses an announced length over the cap at once; onBody stops any other.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
    set(CURLOPT_ERRORBUFFER, transfer->errorText);
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, transfer.get());
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, transfer.get());
    set(CURLOPT_PRIVATE, transfer.get());
    for (const auto& [name, value] : req.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    if (transfer->headerList) set(CURLOPT_HTTPHEADER, transfer->headerList);
    if (req.method == HttpRequest::Method::Post) {
        transfer->form = ok ? curl_mime_init(easy) : nullptr;
        ok = ok && transfer->form;
        for (const auto& [name, value] : req.formFields) {
            if (!ok) break;
            curl_mimepart* part = curl_mime_addpart(transfer->form);
            // The value is passed with its length, so it may contain zero bytes.
            ok = part && curl_mime_name(part, name.c_str()) == CURLE_OK &&
                 curl_mime_data(part, value.data(), value.size()) == CURLE_OK;
        }
        // An empty form is still a POST.
        if (req.formFields.empty()) set(CURLOPT_POSTFIELDS, "");
        else set(CURLOPT_MIMEPOST, transfer->form);
    }
    if (ok && curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) ok = false;

    // The id is returned even on failure, and the callback waits for the next step, so the caller
    // knows the id before any answer arrives and can still cancel it.
    if (!ok) {
        HttpResponse failed;
        failed.error = refused ? *refused : "could not start the request";
        Log::error("Http: could not start ", logUrl, ": ", failed.error);
        failedAtStart_.push_back({id, {std::move(failed), std::move(transfer->onDone)}});
        return id;
    }
    Log::debug("Http: ", req.method == HttpRequest::Method::Post ? "POST " : "GET ", logUrl);
    transfers_.emplace(id, std::move(transfer));
    return id;
}

bool CurlHttp::cancel(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it != transfers_.end()) {
        curl_multi_remove_handle(multiOf(multi_), it->second->easy);
        transfers_.erase(it);
        return true;
    }
    // During delivery the request has left both lists, so it is only marked unwanted here; a
    // second cancel finds the mark and returns false.
    if (auto wanted = delivering_.find(id); wanted != delivering_.end() && wanted->second) {
        wanted->second = false;
        return true;
    }
    for (auto failed = failedAtStart_.begin(); failed != failedAtStart_.end(); ++failed) {
        if (failed->first == id) {
            failedAtStart_.erase(failed);
            return true;
        }
    }
    return false;
}

// A start failure can be delivered at once, so there is no waiting then; without transfers the
// poll would merely sleep out its time.
void CurlHttp::waitForActivity(int maxMilliseconds) {
    if (!failedAtStart_.empty() || transfers_.empty() || maxMilliseconds <= 0) return;
    // Also returns early when curl's own timers (connect, retries) are due.
    curl_multi_poll(multiOf(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

void CurlHttp::step() {
    // Callbacks may send or cancel; take this step's work out of the shared lists first.
    auto startFailures = std::move(failedAtStart_);
    failedAtStart_.clear();

    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    std::vector<std::unique_ptr<Transfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        // Read before the handle is removed, because removal invalidates the message.
        CURLcode result = message->data.result;
        curl_multi_remove_handle(multiOf(multi_), message->easy_handle);
        auto it = raw ? transfers_.find(raw->id) : transfers_.end();
        if (it == transfers_.end()) continue;
        Transfer& transfer = *it->second;
        HttpResponse& response = transfer.response;
        std::string logUrl = Http::redactUrl(transfer.request.url);
        if (result != CURLE_OK) {
            response.ok = false;
            response.status = 0;
            // Swapping with an empty vector releases the capacity, which clear() would keep.
            std::vector<std::uint8_t>().swap(response.body); // give the memory back now
            if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                response.error = Http::tooLargeError(transfer.request.maxBodyBytes);
            else
                response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
            Log::warning("Http: ", logUrl, " failed: ", response.error);
        } else {
            long code = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
            const char* scheme = nullptr;
            curl_easy_getinfo(transfer.easy, CURLINFO_SCHEME, &scheme);
            bool isFile = scheme && strcasecmp(scheme, "file") == 0;
            // File transfers have no status code, so a successful one reporting 0 counts as 200.
            response.status = isFile && code == 0 ? 200 : static_cast<int>(code);
            // A 304 is therefore ok, while a 404 is not but keeps its body and headers.
            response.ok = response.status > 0 && response.status < 400;
            if (!response.ok) {
                response.error = "HTTP status " + std::to_string(response.status);
                Log::warning("Http: ", logUrl, " answered ", response.status);
            }
        }
        // Only the pointer moves, so the transfer stays alive at its address until its callback
        // has run.
        finished.push_back(std::move(it->second));
        transfers_.erase(it);
    }

    // All ids are marked before the first callback runs, so that callback can cancel any of the
    // later ones.
    for (auto& [id, failed] : startFailures) delivering_[id] = true;
    for (auto& transfer : finished) delivering_[transfer->id] = true;
    // A callback may cancel a request that finished in this same step: check before each call.
    auto stillWanted = [this](HttpRequestId id) {
        auto it = delivering_.find(id);
        bool wanted = it != delivering_.end() && it->second;
        // Erased before the callback is called, so a request that cancels itself from its own
        // callback gets false.
        if (it != delivering_.end()) delivering_.erase(it);
        return wanted;
    };
    for (auto& [id, failed] : startFailures)
        if (stillWanted(id) && failed.second) failed.second(std::move(failed.first));
    for (auto& transfer : finished)
        if (stillWanted(transfer->id) && transfer->onDone) transfer->onDone(std::move(transfer->response));
}

std::unique_ptr<IHttp> createHttp() { return std::make_unique<CurlHttp>(); }

} // namespace eng
