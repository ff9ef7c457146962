/*
 * Each request function builds a fresh client, sends one request and turns the library's result
 * into an HttpReply, so no connection carries over between calls. A transport failure becomes
 * received == false with an error text, while an HTTP error such as 404 still counts as received.
 */
#include "tests/support/http_test_client.h"

#include "tools/devserver/gzip_codec.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace carwash::test {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because this form of std::equal reads b for the full
    // length of a. The casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

httplib::Client makeClient(const std::string& baseUrl) {
    httplib::Client client(baseUrl);
    // Keeps a gzip body compressed, so that a test can check the raw bytes or pass them to
    // gunzip().
    client.set_decompress(false);
    client.set_keep_alive(false);
    // Both timeouts are in seconds. A server that stays silent for 60 s during a read gives a
    // reply with received == false.
    client.set_connection_timeout(5);
    client.set_read_timeout(60);
    client.set_follow_location(false);
    return client;
}

httplib::Headers toHeaders(const TextPairs& pairs) {
    // The library's container is a multimap, so repeated header names are kept.
    httplib::Headers out;
    for (const auto& [k, v] : pairs) out.emplace(k, v);
    return out;
}

HttpReply toReply(const httplib::Result& result) {
    HttpReply reply;
    // A failed result holds no response to dereference, so this must return before the fields
    // below are read.
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.received = true;
    reply.status = result->status;
    reply.body = result->body;
    // Repeated headers stay separate entries, in the container's order, which need not be the
    // order on the wire.
    for (const auto& [k, v] : result->headers) reply.headers.emplace_back(k, v);
    return reply;
}

} // namespace

std::string HttpReply::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (sameName(k, name)) return v;
    return {};
}

bool HttpReply::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

HttpReply httpGet(const std::string& baseUrl, const std::string& target, const TextPairs& headers) {
    auto client = makeClient(baseUrl);
    return toReply(client.Get(target.c_str(), toHeaders(headers)));
}

HttpReply httpPostForm(const std::string& baseUrl, const std::string& target, const TextPairs& fields,
                       const TextPairs& headers) {
    auto client = makeClient(baseUrl);
    httplib::MultipartFormDataItems items;
    // The two empty strings are the file name and content type, which makes each item a plain form
    // field instead of a file upload.
    for (const auto& [k, v] : fields) items.push_back({k, v, "", ""});
    return toReply(client.Post(target.c_str(), toHeaders(headers), items));
}

// The method name is compared exactly, so "get" is unsupported. GET ignores the body and content
// type, and an unsupported method returns an error without sending anything.
HttpReply httpSend(const std::string& method, const std::string& baseUrl, const std::string& target,
                   const std::string& body, const std::string& contentType, const TextPairs& headers) {
    auto client = makeClient(baseUrl);
    const auto h = toHeaders(headers);
    if (method == "GET") return toReply(client.Get(target.c_str(), h));
    if (method == "POST") return toReply(client.Post(target.c_str(), h, body, contentType.c_str()));
    if (method == "PUT") return toReply(client.Put(target.c_str(), h, body, contentType.c_str()));
    if (method == "DELETE") return toReply(client.Delete(target.c_str(), h, body, contentType.c_str()));
    HttpReply unsupported;
    unsupported.error = "unsupported method " + method;
    return unsupported;
}

std::optional<std::string> gunzip(std::string_view bytes) { return devserver::gzipDecompress(bytes); }

} // namespace carwash::test
