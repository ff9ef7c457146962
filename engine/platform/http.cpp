/*
 * Builds request values, decides whether a URL's scheme may be fetched, and supplies text helpers
 * for URLs and errors; no network access happens here. The factories return plain values that
 * addField() and addHeader() extend by chaining. refusal() judges the URL as it stands when
 * called, so it has to be asked after the last change to url.
 */
#include "engine/platform/http.h"

#include <algorithm>
#include <cctype>

namespace eng {

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::postForm(std::string url) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::packagedFile(std::string fileUrl) {
    HttpRequest request = get(std::move(fileUrl));
    request.allowFileUrl = true;
    return request;
}

std::optional<std::string> HttpRequest::refusal() const {
    // scheme() lower-cases its result, so "HTTPS" passes like "https"; a URL without a valid
    // scheme gives an empty string and is refused as "(none)".
    const std::string scheme = Http::scheme(url);
    if (scheme == "http" || scheme == "https") return std::nullopt;
    if (scheme == "file" && allowFileUrl) return std::nullopt;
    if (scheme == "file") return std::string("file URLs are fetched only for packaged files");
    return "URL scheme not allowed: " + (scheme.empty() ? std::string("(none)") : scheme);
}

HttpRequest& HttpRequest::addField(std::string name, std::string value) {
    formFields.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::addHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto same = [name](const std::string& candidate) {
        // The four-iterator form compares lengths too, so "Content" does not match "Content-Type".
        return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return std::nullopt;
}

std::string Http::redactUrl(std::string_view url) {
    // Cutting the query and fragment first keeps an '@' or '/' inside them from being taken for
    // part of the host.
    url = url.substr(0, url.find_first_of("?#"));
    std::size_t schemeEnd = url.find("://");
    std::size_t authority = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    std::size_t hostEnd = url.find('/', authority);
    // The last '@' before the path ends the credentials: in "u:p@h/a@b" the backward search starts
    // at the '/' and finds the '@' before h, giving "h/a@b".
    std::size_t at = url.rfind('@', hostEnd == std::string_view::npos ? url.size() : hostEnd);
    if (at == std::string_view::npos || at < authority) return std::string(url);
    return std::string(url.substr(0, authority)) + std::string(url.substr(at + 1));
}

std::string Http::scheme(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    // The colon was not at position 0, so there is a first character to read; "1a:" yields no
    // scheme because it starts with a digit.
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

std::string Http::escapeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // A byte becomes two hex digits, high half first: a space (0x20) gives "%20".
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

std::string Http::tooLargeError(std::size_t maxBodyBytes) {
    return "reply body larger than " + std::to_string(maxBodyBytes) + " bytes";
}

} // namespace eng
