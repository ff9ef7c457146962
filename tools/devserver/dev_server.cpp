/*
 * Answers HTTP requests on the loopback address with a scenario's replies, and spoils those
 * replies on demand so that a client's error handling can be tried. Each request goes through one
 * function that copies it, counts its body against two limits, takes a fault for its path, records
 * it and sends what the routes return, changed by that fault. Admin paths turn off early: they
 * read the record and change the faults and scenario that later requests meet. All connections
 * share one state object, including the count of body bytes held. bind() must come before run(),
 * which blocks until stop().
 */
#include "tools/devserver/dev_server.h"

#include "engine/core/log.h"
#include "tools/devserver/fault_table.h"
#include "tools/devserver/gzip_codec.h"
#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/request_recorder.h"
#include "tools/devserver/scenario_book.h"
#include "tools/devserver/service_routes.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace devserver {
namespace {

// The closing slash is part of the match: "/_admin/fault" is an admin path, while "/_admin" alone
// goes to the ordinary routes.
constexpr const char* kAdminPrefix = "/_admin/";
// Starts like a gzip member, then breaks off: no gzip reader can decompress it.
constexpr char kBadGzipBytes[] = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03this is not deflate data";
// The length is passed explicitly because the bytes contain zeros, and a view made from the bare
// pointer would end at the first one. The 1 taken off is the literal's terminator.
constexpr std::string_view kBadGzip{kBadGzipBytes, sizeof kBadGzipBytes - 1};
constexpr char kGarbageBytes[] = "\x00\x01garbage <<not the documented reply>> \xfe\xff";
constexpr std::string_view kGarbage{kGarbageBytes, sizeof kGarbageBytes - 1};

// "127.0.0.1", "localhost" or "[::1]", with or without a port: the names a client of this
// machine uses. A rebound DNS name that points at the loopback address is not one of them.
bool isLoopbackAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    // A bracketed IPv6 host has colons of its own, so the port is looked for only after the
    // bracket: "[::1]:8080" gives host "[::1]" and port "8080". A bare "::1" takes the other
    // branch, is cut at its first colon and is refused.
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return false;
            port = authority.substr(close + 2);
            if (port.empty()) return false;
        }
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return false;
    }
    // An absent port passes, since an empty view has no wrong character; "localhost:" with nothing
    // after the colon was already refused above.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// The admin API changes faults and hands out the request record, which holds account tokens. A
// web page could reach it from the player's browser: a cross-site form post carries the page's
// Origin, and a DNS-rebound name arrives in Host. So: a loopback Host and no foreign Origin.
bool isFromThisMachinesOwnPage(const httplib::Request& req) {
    // Exactly one Host is required, because with two the one checked here need not be the one
    // meant.
    if (req.get_header_value_count("Host") != 1 || !isLoopbackAuthority(req.get_header_value("Host"))) return false;
    // Clients that are not web pages, such as command-line tools, normally send no Origin, so its
    // absence is accepted.
    if (req.get_header_value_count("Origin") == 0) return true;
    const std::string origin = req.get_header_value("Origin");
    return req.get_header_value_count("Origin") == 1 && origin.starts_with("http://") &&
           isLoopbackAuthority(std::string_view(origin).substr(7));
}

// Built through the JSON library so that quotes and backslashes in the message are escaped.
std::string errorJson(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

// Returns -1 for a character that is no hex digit; urlDecode() tests for that before it combines
// two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX and '+' (form and query encoding).
std::string urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // A malformed escape is kept as text instead of failing: "a%20b+%zz" becomes "a b
            // %zz", and a "%4" at the very end stays "%4".
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value. Order and
// duplicates are kept, and empty items are dropped: "a=1&&b&c=x=y" gives (a, 1), (b, empty), (c,
// x=y).
TextPairs parseUrlEncoded(std::string_view text) {
    TextPairs out;
    size_t start = 0;
    while (start < text.size()) {
        size_t amp = text.find('&', start);
        if (amp == std::string_view::npos) amp = text.size();
        const auto item = text.substr(start, amp - start);
        start = amp + 1;
        if (item.empty()) continue;
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) out.emplace_back(urlDecode(item), "");
        else out.emplace_back(urlDecode(item.substr(0, eq)), urlDecode(item.substr(eq + 1)));
    }
    return out;
}

// Ports come back in host byte order, to compare with the request's. Other socket families give
// -1, which matches no TCP port.
int portOf(const sockaddr_storage& addr) {
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(addr).sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(addr).sin6_port);
    return -1;
}

// The library gives handlers no socket, so find the connection by its two ports and shut it
// down: the client then sees the connection close without a single byte of reply.
bool dropConnection(const httplib::Request& req) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return false;
    bool dropped = false;
    while (dirent* entry = readdir(dir)) {
        int fd = -1;
        const std::string_view name = entry->d_name;
        // Skips "." and "..", the entries of this directory that are not descriptor numbers.
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{}) continue;
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        // Fails for the listening socket, which has no peer, so that one can never be shut down
        // here.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        // Both ports must match in this direction. With the server on 8080 and a client on 50000,
        // the server's end is (8080, 50000); if the client lives in the same process, its end is
        // (50000, 8080) and is left alone.
        if (portOf(local) == req.local_port && portOf(peer) == req.remote_port) {
            // shutdown() ends the connection but leaves the descriptor open for the library that
            // owns it. Closing it here would free the number for reuse while the library still
            // holds it.
            shutdown(fd, SHUT_RDWR);
            dropped = true;
            break;
        }
    }
    closedir(dir);
    return dropped;
}

// Paths come from the peer: keep control characters out of the log.
std::string printable(const std::string& text) {
    // Each byte is replaced by one '?', so the length stays. The cast keeps UTF-8 bytes from 0x80
    // up intact; as signed chars they would be negative and count as control characters.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// These entries are put among the headers on the server's side, so they are left out of the copy
// that the routes and the record get.
bool isPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT" ||
           name == GuardedServer::kRefusalHeader;
}

void sendBody(httplib::Response& res, std::string body, const std::string& contentType) {
    if (body.empty()) {
        res.set_content("", contentType.c_str());
        return;
    }
    // A provider with a fixed length is sent as it stands: the library never re-encodes it.
    auto shared = std::make_shared<std::string>(std::move(body));
    // The library asks for the bytes after the handler has returned, so the callback shares
    // ownership of the body. The shared pointer also keeps the callback copyable without copying
    // the text.
    res.set_content_provider(shared->size(), contentType.c_str(),
                             [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(shared->data() + offset, length);
                             });
}

// Chunks of JSON-looking bytes until the client hangs up, with a stop far past any reply cap
// so a client without one cannot take the machine.
void sendEndlessBody(httplib::Response& res, const std::string& contentType) {
    constexpr size_t kStopBytes = 512u * 1024u * 1024u;
    // Static, so every endless reply sends the same 64 KiB block and costs no memory of its own.
    static const std::string chunk(64 * 1024, '[');
    auto sent = std::make_shared<size_t>(0);
    res.set_chunked_content_provider(contentType.c_str(), [sent](size_t, httplib::DataSink& sink) {
        // Tested before each write, so the total may pass the stop by one block: 8192 blocks make
        // exactly 512 MiB, one more is sent, and the next call returns false. A failed write means
        // the client is gone.
        if (*sent > kStopBytes || !sink.write(chunk.data(), chunk.size())) return false;
        *sent += chunk.size();
        return true;
    });
}

} // namespace

// The state behind DevServer, used by the handlers of all connections. The scenario is held by
// reference and must outlive the server.
struct DevServer::Impl {
    Impl(ScenarioBook& scenario, std::string assetsDir, bool quiet, ConnectionLimits limits)
        : scenario(scenario), ads(std::move(assetsDir)), routes(scenario, ads), http(limits), quiet(quiet) {}

    void handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader);
    void handleAdmin(const IncomingRequest& in, const std::string& body, httplib::Response& res);

    ScenarioBook& scenario;
    // Must stay declared before routes, which is constructed from it.
    OwnAdCatalog ads;
    ServiceRoutes routes;
    FaultTable faults;
    RequestRecorder recorder;
    GuardedServer http;
    std::string baseUrl;
    bool quiet;
    // Body bytes now held by all running requests together; atomic because connections are served
    // on several threads.
    std::atomic<std::size_t> bodyBytesHeld{0};
};

DevServer::DevServer(ScenarioBook& scenario, std::string assetsDir, bool quiet, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>(scenario, std::move(assetsDir), quiet, limits)) {
    auto& http = impl_->http;
    Impl* impl = impl_.get();
    // The handlers hold the state's own address, not the DevServer's. A null reader tells handle()
    // that there is no body to read.
    const auto plain = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res, nullptr); };
    const auto withBody = [impl](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) { impl->handle(req, res, &reader); };
    // The pattern matches every path, so unknown ones also reach handle() and are recorded and
    // open to faults.
    http.Get(".*", plain);
    http.Options(".*", plain);
    http.Post(".*", withBody);
    http.Put(".*", withBody);
    http.Patch(".*", withBody);
    http.Delete(".*", withBody);
}

DevServer::~DevServer() { stop(); }

// The same table that the admin requests change, so faults added from code and over HTTP add up.
FaultTable& DevServer::faults() { return impl_->faults; }

// A result of zero or less is handed on as the failure, with baseUrl left as it was. The URL uses
// the port actually bound, not the one asked for.
int DevServer::bind(int port) {
    auto& http = impl_->http;
    const int bound = http.bindLoopback("127.0.0.1", port);
    if (bound > 0) impl_->baseUrl = "http://127.0.0.1:" + std::to_string(bound);
    return bound;
}

void DevServer::run() { impl_->http.listen_after_bind(); }

// For a caller that has run() going on another thread. The state is tested before the deadline, so
// a limit of zero still succeeds if the server is already up.
bool DevServer::waitUntilServing(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!impl_->http.is_running()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void DevServer::stop() { impl_->http.stop(); }

void DevServer::Impl::handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
    IncomingRequest in;
    in.method = req.method;
    in.path = req.path;
    // The query is taken undecoded from the request target, so the record can keep it as sent
    // beside the parsed pairs.
    const auto question = req.target.find('?');
    const std::string query = question == std::string::npos ? "" : req.target.substr(question + 1);
    in.params = parseUrlEncoded(query);
    for (const auto& [name, value] : req.headers)
        if (!isPseudoHeader(name)) in.headers.emplace_back(name, value);

    const bool admin = in.path.rfind(kAdminPrefix, 0) == 0;
    if (admin && !isFromThisMachinesOwnPage(req)) {
        res.status = 403;
        sendBody(res, errorJson("the admin requests are taken only from this machine's own clients"), "application/json");
        // The body has not been read yet; on a connection kept open, its bytes would be taken for
        // the next request.
        GuardedServer::closeAfterAnswer();
        return;
    }

    std::string body;
    size_t bodySize = 0;
    bool bodyRead = true;
    bool tooLarge = false;
    bool serverFull = false;
    // Counted as it arrives, so a chunked body stops at the same limit as a declared one, and
    // against what every connection holds, so many large bodies at once cannot fill the memory.
    size_t held = 0;
    // Gives the reserved bytes back on every way out of the function. It refers to held instead of
    // copying it, since the amount grows while the body arrives.
    struct Release {
        std::atomic<size_t>& total;
        size_t& held;
        ~Release() { total -= held; }
    } release{bodyBytesHeld, held};
    // Called for each piece before it is stored; false makes the reader stop. The two flags
    // remember which limit was hit, for the status sent later.
    const auto withinLimit = [&](size_t length) {
        bodySize += length;
        tooLarge = bodySize > http.limits().maxBodyBytes;
        if (tooLarge) return false;
        // Reserves the piece only if the shared total has not moved since it was read; otherwise
        // the exchange reloads total and the limit is tested again. With a limit of 100 and 90
        // held, a piece of 20 is refused and the total stays 90.
        size_t total = bodyBytesHeld.load();
        do {
            serverFull = total + length > http.limits().maxBodyBytesHeld;
            if (serverFull) return false;
        } while (!bodyBytesHeld.compare_exchange_weak(total, total + length));
        // Raised only after the reservation succeeded, so the release subtracts exactly what was
        // added.
        held += length;
        return true;
    };
    if (reader) {
        if (req.is_multipart_form_data()) {
            bodyRead = (*reader)(
                [&](const httplib::MultipartFormData& part) {
                    in.form.emplace_back(part.name, "");
                    return true;
                },
                [&](const char* data, size_t length) {
                    if (!withinLimit(length)) return false;
                    in.form.back().second.append(data, length);
                    return true;
                });
            // The pieces counted so far leave out boundaries and part headers, so the record takes
            // the declared length instead. Without a usable header the parse leaves the counted
            // size in place.
            const std::string declared = req.get_header_value("Content-Length");
            std::from_chars(declared.data(), declared.data() + declared.size(), bodySize);
        } else {
            bodyRead = (*reader)([&](const char* data, size_t length) {
                if (!withinLimit(length)) return false;
                body.append(data, length);
                return true;
            });
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
                in.form = parseUrlEncoded(body);
        }
    }

    // Admin requests end here, before a fault is taken or a record made, so inspecting the server
    // does not disturb what is being tested.
    if (admin && bodyRead) {
        handleAdmin(in, body, res);
        return;
    }

    // Taken before the body's outcome is looked at, so a request refused for its body still takes
    // its fault and still appears in the record.
    const auto fault = admin ? std::nullopt : faults.take(in.path);
    if (!admin)
        recorder.add({0, in.method, in.path, query, in.params, in.headers, in.form, bodySize, fault ? fault->describe() : ""});
    if (!bodyRead) {
        res.status = tooLarge ? 413 : serverFull ? 503 : 400;
        sendBody(res,
                 errorJson(tooLarge     ? "body is larger than the limit"
                           : serverFull ? "the server holds too many request bodies at once"
                                        : "body could not be read"),
                 "application/json");
        GuardedServer::closeAfterAnswer();
        return;
    }

    // The delay comes first and combines with the rest: a fault with a delay and a drop waits,
    // then hangs up.
    if (fault && fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    // A dropped request never reaches the routes, so it gets no reply and has no effect there.
    if (fault && fault->drop) {
        if (!dropConnection(req)) eng::Log::error("devserver: could not find the connection to drop for ", printable(in.path));
        if (!quiet) eng::Log::info(in.method, " ", printable(in.path), " -> dropped");
        return;
    }

    Reply reply = routes.handle(in, baseUrl);
    // A status below 400 keeps the route's body; from 400 up the body is emptied and sent
    // unpacked.
    if (fault && fault->status != 0) {
        reply.status = fault->status;
        if (fault->status >= 400) {
            reply.body.clear();
            reply.gzip = false;
        }
    }
    // These come after the status step, so an error can still carry a body: status 503 with a body
    // text sends both. A given text wins over garbage.
    if (fault && fault->garbage) reply.body = kGarbage;
    if (fault && fault->body) reply.body = *fault->body;
    // Packing follows the replacements, so a replaced body arrives as valid gzip with the wrong
    // content. An endless body is made while sending and cannot be packed here.
    if (reply.gzip && !(fault && fault->endless)) {
        reply.body = gzipCompress(reply.body);
        res.set_header("Content-Encoding", "gzip");
    }
    if (fault && fault->badGzip) {
        reply.body = kBadGzip;
        // Set only if the packing step has not done so, because the library adds a second header
        // instead of replacing the first.
        if (!reply.gzip) res.set_header("Content-Encoding", "gzip");
    }
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    if (fault && fault->endless) {
        sendEndlessBody(res, reply.contentType);
    } else {
        sendBody(res, std::move(reply.body), reply.contentType);
    }
    // Only the path: the query carries the account token.
    if (!quiet) eng::Log::info(in.method, " ", printable(in.path), " -> ", reply.status, fault ? " (fault " + fault->describe() + ")" : "");
}

// Each known path answers the methods it supports and returns; any other method on it falls
// through to the 405 at the end, while an unknown path gets its 404 at once.
void DevServer::Impl::handleAdmin(const IncomingRequest& in, const std::string& body, httplib::Response& res) {
    const auto answer = [&res](int status, std::string json) {
        res.status = status;
        sendBody(res, std::move(json), "application/json");
    };
    if (in.path == "/_admin/requests") {
        if (in.method == "GET") return answer(200, recorder.toJson(in.param("path")));
        if (in.method == "DELETE") {
            recorder.clear();
            return answer(200, R"({"cleared":true})");
        }
    } else if (in.path == "/_admin/fault") {
        if (in.method == "GET") return answer(200, faults.toJson());
        if (in.method == "POST") {
            std::string problem;
            // The whole text is parsed before anything is added, so a rejected request leaves the
            // table unchanged.
            const auto parsed = parseFaultJson(body, problem);
            if (!parsed) return answer(400, errorJson(problem));
            for (const auto& f : *parsed) faults.add(f);
            return answer(200, "{\"added\":" + std::to_string(parsed->size()) + "}");
        }
        if (in.method == "DELETE") {
            faults.clear(in.param("endpoint"));
            return answer(200, R"({"cleared":true})");
        }
    } else if (in.path == "/_admin/scenario") {
        if (in.method == "PUT" || in.method == "POST") {
            std::string problem;
            if (!scenario.load(body, problem)) return answer(400, errorJson(problem));
            return answer(200, R"({"loaded":true})");
        }
    } else {
        return answer(404, R"({"error":"not found"})");
    }
    answer(405, R"({"error":"method not allowed"})");
}

} // namespace devserver
