#pragma once
// The web build's page, served from one folder beside the services (same origin, so the page
// talks to the services without cross-origin rules): index.html at "/", and every other plain
// file of that folder by its name (no sub-folders, no hidden files, no path tricks). Each answer
// carries its MIME type, is gzipped when the client takes gzip and the type gains from it (the
// packed copy is kept while the file is unchanged), asks the browser to check for a newer copy
// (ETag), and carries the cross-origin isolation headers that the page's threads need.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

struct WebFileAnswer {
    int status = 200;
    std::string body;
    std::string contentType;
    bool gzip = false;
    std::string etag;
};

class WebPageFiles {
public:
    explicit WebPageFiles(std::filesystem::path root);

    /// The answer to a GET of `path`, or nothing when `path` is not a file of the page (the
    /// services answer it then). `ifNoneMatch` is the request's If-None-Match header.
    std::optional<WebFileAnswer> answer(const std::string& path, bool acceptsGzip, const std::string& ifNoneMatch);

    static std::string mimeType(const std::string& fileName);

private:
    struct Packed {
        std::string etag;
        std::string bytes;
    };
    std::filesystem::path root_;
    std::mutex mutex_;
    std::map<std::string, Packed> packed_; ///< file name -> its gzipped copy
};

} // namespace devserver
