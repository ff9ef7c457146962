/*
 * Turns a request path into one file name directly under the root folder and answers with that
 * file's bytes, or with nothing when the name or file does not qualify. A tag built from size and
 * modification time drives both shortcuts: a matching client tag ends in a 304 without a body, and
 * a matching cache entry supplies the gzipped bytes without reading the file. Otherwise the file
 * is read whole, and packed and cached if the client and type allow it. The mutex covers only the
 * cache map, so disk reads and compression run outside it.
 */
#include "tools/devserver/web_page_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/devserver/gzip_codec.h"

namespace devserver {
namespace {

// Bounds what one answer loads, since a file is held in memory whole; exactly 512 MiB still
// passes.
constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

// A plain file name: letters, digits, '.', '-' and '_', not starting with '.'.
bool plainName(const std::string& name) {
    // The empty test must precede name[0]. Refusing a leading dot also rules out "..", and as '/'
    // is not in the accepted set, a name cannot reach another folder.
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The text types are matched by prefix because theirs may carry a charset suffix. PNG is left out,
// being compressed already.
bool worthPacking(const std::string& type) {
    return type.rfind("text/", 0) == 0 || type == "application/javascript" || type == "application/wasm" ||
           type == "application/octet-stream" || type == "application/json";
}

} // namespace

WebPageFiles::WebPageFiles(std::filesystem::path root) : root_(std::move(root)) {}

std::string WebPageFiles::mimeType(const std::string& name) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "application/javascript"}, {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".json", "application/json"},     {".png", "image/png"},
        {".css", "text/css"},                  {".ico", "image/x-icon"},          {".txt", "text/plain; charset=utf-8"},
    };
    // The comparison is case-sensitive, so "A.PNG" falls through to the generic binary type.
    for (const auto& [extension, type] : kTypes)
        if (endsWith(name, extension)) return type;
    return "application/octet-stream";
}

std::optional<WebFileAnswer> WebPageFiles::answer(const std::string& path, bool acceptsGzip,
                                                  const std::string& ifNoneMatch) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    const std::string name = path == "/" ? "index.html" : path.substr(1);
    if (!plainName(name)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path file = root_ / name;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const auto modified = std::filesystem::last_write_time(file, ec);
    // last_write_time resets ec when it succeeds, but a failed file_size returns the largest
    // uintmax_t, which the size limit then rejects.
    if (ec || size > kMaxFileBytes) return std::nullopt;

    WebFileAnswer reply;
    reply.contentType = mimeType(name);
    std::ostringstream tag;
    // The quotes belong to the tag's HTTP syntax: 1200 bytes with a time count of 5000 gives
    // "1200-5000", quotes included.
    tag << '"' << size << '-' << modified.time_since_epoch().count() << '"';
    reply.etag = tag.str();
    if (!ifNoneMatch.empty() && ifNoneMatch == reply.etag) {
        reply.status = 304;
        return reply;
    }
    const bool pack = acceptsGzip && worthPacking(reply.contentType);
    if (pack) {
        std::lock_guard lock(mutex_);
        // An entry with another tag belongs to an earlier state of the file; it is skipped here
        // and overwritten after repacking.
        if (auto it = packed_.find(name); it != packed_.end() && it->second.etag == reply.etag) {
            reply.body = it->second.bytes;
            reply.gzip = true;
            return reply;
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a failed open, for instance when the file vanished after the checks above.
    if (!in.good() && !in.eof()) return std::nullopt;
    if (pack) {
        // Packed before the lock is taken, so a large file does not hold up cache hits for others.
        reply.body = gzipCompress(bytes);
        reply.gzip = true;
        std::lock_guard lock(mutex_);
        packed_[name] = {reply.etag, reply.body};
    } else {
        reply.body = std::move(bytes);
    }
    return reply;
}

} // namespace devserver
