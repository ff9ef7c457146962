#pragma once
// A small blocking HTTP client for tests that talk to carwash-devserver (or any loopback peer).
// Replies are returned as they came: no redirect following, no gzip decoding.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carwash::test {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

struct HttpReply {
    bool received = false;   ///< false: no reply (connection refused, closed, timed out)
    std::string error;       ///< why nothing was received
    int status = 0;
    std::string body;
    TextPairs headers;

    /// First value of a header (name compared case-insensitively), "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

/// `target` is the path with its query, e.g. "/api/init?id=a&token=b".
HttpReply httpGet(const std::string& baseUrl, const std::string& target, const TextPairs& headers = {});
/// Multipart form post with the fields in the given order.
HttpReply httpPostForm(const std::string& baseUrl, const std::string& target, const TextPairs& fields,
                       const TextPairs& headers = {});
/// Any method with a raw body ("POST", "PUT", "DELETE").
HttpReply httpSend(const std::string& method, const std::string& baseUrl, const std::string& target,
                   const std::string& body = {}, const std::string& contentType = "application/json",
                   const TextPairs& headers = {});

/// The decompressed bytes of a gzip stream, or nothing when it is not one.
std::optional<std::string> gunzip(std::string_view bytes);

} // namespace carwash::test
