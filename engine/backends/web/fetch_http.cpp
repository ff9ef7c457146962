#include "engine/backends/web/fetch_http.h"

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/small_file.h"

namespace eng {

// What a fetch callback finds through its userData: the client and the request (no owner once
// the client has let the request go).
struct FetchTicket {
    FetchHttp* owner = nullptr;
    HttpRequestId id = 0;
};

struct FetchHttp::Transfer {
    HttpRequest request;
    HttpCallback onDone;
    emscripten_fetch_t* fetch = nullptr;
    std::string body;                       ///< the POST body (kept until the transfer ends)
    std::vector<std::string> headerTexts;   ///< names and values, alternating
    std::vector<const char*> headerPointers; ///< into headerTexts, NUL-terminated list
};

namespace {

// Headers a page may not set: the browser would refuse them with a console error.
bool forbiddenHeader(std::string_view name) {
    for (const char* forbidden : {"accept-encoding", "connection", "content-length", "host", "user-agent", "referer",
                                  "cookie", "origin", "keep-alive", "transfer-encoding", "te", "date", "expect"})
        if (name.size() == std::strlen(forbidden) && strncasecmp(name.data(), forbidden, name.size()) == 0) return true;
    return false;
}

std::string trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

HttpHeaders responseHeaders(emscripten_fetch_t* fetch) {
    HttpHeaders headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0)
            headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        start = end + 1;
    }
    return headers;
}

// A multipart form body with a boundary that none of the values contains.
std::string multipartBody(const HttpRequest& request, std::string& boundary) {
    boundary = "carwash-form-boundary";
    auto appears = [&] {
        for (const auto& [name, value] : request.formFields)
            if (name.find(boundary) != std::string::npos || value.find(boundary) != std::string::npos) return true;
        return false;
    };
    while (appears()) boundary += "-x";
    std::string body;
    for (const auto& [name, value] : request.formFields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value;
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

// Aborts the browser's request of an unfinished fetch. emscripten_fetch_close alone would leave
// it running, and its later events would write into the freed fetch and call back through it.
EM_JS(void, carwash_fetch_abort, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});

// Ends a fetch for good. Closing a fetch that has not finished calls its error callback once
// more, from inside the close: without its ticket that call does nothing.
void closeFetch(emscripten_fetch_t* fetch) {
    delete static_cast<FetchTicket*>(fetch->userData);
    fetch->userData = nullptr;
    if (fetch->readyState != 4) carwash_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
}

void onFetchEnd(emscripten_fetch_t* fetch, bool transferred) {
    auto* ticket = static_cast<FetchTicket*>(fetch->userData);
    if (!ticket) return; // the error callback of a close (closeFetch)
    FetchHttp* owner = ticket->owner;
    if (owner) {
        HttpResponse response;
        response.status = transferred ? fetch->status : 0;
        if (response.status > 0) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
            if (data) response.body.assign(data, data + fetch->numBytes);
            response.headers = responseHeaders(fetch);
            response.ok = response.status < 400;
            if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
        } else {
            // Not the fetch's status text: the browser writes none for a failed transfer, and
            // what stands there may be left from an earlier one ("Not Found" for a refused port).
            response.error = "the browser could not fetch it (refused, timed out or offline)";
        }
        owner->finish(ticket->id, std::move(response));
    }
    closeFetch(fetch);
}

void onFetchSuccess(emscripten_fetch_t* fetch) { onFetchEnd(fetch, true); }
void onFetchError(emscripten_fetch_t* fetch) { onFetchEnd(fetch, fetch->status > 0); }

} // namespace

// Out of line: the transfers are a type of this file only.
FetchHttp::FetchHttp() = default;

FetchHttp::~FetchHttp() {
    for (auto& [id, transfer] : transfers_)
        if (transfer->fetch) closeFetch(transfer->fetch);
}

void FetchHttp::finish(HttpRequestId id, HttpResponse response) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& transfer = *it->second;
    const std::string logUrl = Http::redactUrl(transfer.request.url);
    if (response.body.size() > transfer.request.maxBodyBytes) {
        response = {};
        response.error = Http::tooLargeError(transfer.request.maxBodyBytes);
    }
    if (!response.error.empty()) Log::warning("Http: ", logUrl, " failed: ", response.error);
    finished_.push_back({id, {std::move(response), std::move(transfer.onDone)}});
    transfers_.erase(it);
}

HttpRequestId FetchHttp::send(HttpRequest request, HttpCallback onDone) {
    const HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    const HttpRequest& req = transfer->request;
    Transfer& started = *transfer;
    transfers_.emplace(id, std::move(transfer));

    if (std::optional<std::string> refused = req.refusal()) {
        HttpResponse failed;
        failed.error = *refused;
        Log::error("Http: could not start ", Http::redactUrl(req.url), ": ", failed.error);
        finish(id, std::move(failed));
        return id;
    }
    if (Http::scheme(req.url) == "file") {
        // A packaged file: read from the page's file system, answered on the next step.
        HttpResponse response;
        std::string text;
        const std::string path = req.url.substr(std::strlen("file://"));
        if (readSmallFile(path, req.maxBodyBytes, text) == SmallFileError::None) {
            response.ok = true;
            response.status = 200;
            response.body.assign(text.begin(), text.end());
        } else {
            response.error = "cannot read " + path;
        }
        finish(id, std::move(response));
        return id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, req.method == HttpRequest::Method::Post ? "POST" : "GET");
    // REPLACE: straight to the network. Without it every request first looks for a copy in
    // IndexedDB, and only then does the browser's request exist (and can be aborted).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = req.totalTimeoutSeconds > 0 ? static_cast<unsigned>(std::ceil(req.totalTimeoutSeconds * 1000.0)) : 1;
    for (const auto& [name, value] : req.headers) {
        if (forbiddenHeader(name)) continue;
        started.headerTexts.push_back(name);
        started.headerTexts.push_back(value);
    }
    if (req.method == HttpRequest::Method::Post && !req.formFields.empty()) {
        std::string boundary;
        started.body = multipartBody(req, boundary);
        started.headerTexts.push_back("Content-Type");
        started.headerTexts.push_back("multipart/form-data; boundary=" + boundary);
        attr.requestData = started.body.data();
        attr.requestDataSize = started.body.size();
    }
    for (const std::string& text : started.headerTexts) started.headerPointers.push_back(text.c_str());
    started.headerPointers.push_back(nullptr);
    attr.requestHeaders = started.headerPointers.data();
    attr.userData = new FetchTicket{this, id}; // deleted by closeFetch
    attr.onsuccess = onFetchSuccess;
    attr.onerror = onFetchError;
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        // Past the cap by its announced length or by what has come so far: end it now.
        auto* ticket = static_cast<FetchTicket*>(fetch->userData);
        if (!ticket || !ticket->owner) return;
        ticket->owner->abortIfTooLarge(ticket->id, fetch->totalBytes, fetch->dataOffset);
    };
    Log::debug("Http: ", req.method == HttpRequest::Method::Post ? "POST " : "GET ", Http::redactUrl(req.url));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, req.url.c_str());
    // A fetch the browser refused at once has ended (and its transfer gone) by now.
    if (auto it = transfers_.find(id); it != transfers_.end()) it->second->fetch = fetch;
    return id;
}

void FetchHttp::abortIfTooLarge(HttpRequestId id, std::uint64_t announced, std::uint64_t loaded) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    const std::uint64_t cap = it->second->request.maxBodyBytes;
    if (announced <= cap && loaded <= cap) return;
    emscripten_fetch_t* fetch = it->second->fetch;
    it->second->fetch = nullptr;
    HttpResponse failed;
    failed.error = Http::tooLargeError(cap);
    finish(id, std::move(failed));
    if (fetch) closeFetch(fetch);
}

bool FetchHttp::cancel(HttpRequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        if (it->second->fetch) closeFetch(it->second->fetch);
        transfers_.erase(it);
        return true;
    }
    if (auto wanted = delivering_.find(id); wanted != delivering_.end() && wanted->second) {
        wanted->second = false;
        return true;
    }
    for (auto done = finished_.begin(); done != finished_.end(); ++done) {
        if (done->first == id) {
            finished_.erase(done);
            return true;
        }
    }
    return false;
}

void FetchHttp::step() {
    // A callback may send or cancel: take out this step's work first, and check each one is
    // still wanted just before its call (a callback may cancel one that ended in this step).
    auto ended = std::move(finished_);
    finished_.clear();
    for (auto& [id, done] : ended) delivering_[id] = true;
    for (auto& [id, done] : ended) {
        auto it = delivering_.find(id);
        const bool wanted = it != delivering_.end() && it->second;
        if (it != delivering_.end()) delivering_.erase(it);
        if (wanted && done.second) done.second(std::move(done.first));
    }
}

std::unique_ptr<IHttp> createHttp() { return std::make_unique<FetchHttp>(); }

} // namespace eng
