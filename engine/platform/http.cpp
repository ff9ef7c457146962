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
        return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return std::nullopt;
}

std::string Http::redactUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    std::size_t schemeEnd = url.find("://");
    std::size_t authority = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    std::size_t hostEnd = url.find('/', authority);
    std::size_t at = url.rfind('@', hostEnd == std::string_view::npos ? url.size() : hostEnd);
    if (at == std::string_view::npos || at < authority) return std::string(url);
    return std::string(url.substr(0, authority)) + std::string(url.substr(at + 1));
}

} // namespace eng
