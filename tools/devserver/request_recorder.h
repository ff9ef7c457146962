#pragma once
// Keeps every request the services received, in arrival order, for tests to read back.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    size_t seq = 0;      ///< 1, 2, 3 ... in arrival order; set by the recorder
    std::string method;
    std::string path;    ///< without the query
    std::string query;   ///< the raw query text after '?', "" when none
    TextPairs params;    ///< query fields, decoded, in order
    TextPairs headers;
    TextPairs form;      ///< body fields in the order sent (multipart or url-encoded)
    size_t bodySize = 0;
    std::string fault;   ///< what fault was applied ("" for none)
    bool truncated = false; ///< some form values were cut to kMaxFieldBytes (bodySize keeps the length)
};

class RequestRecorder {
public:
    /// Oldest entries are dropped beyond this many, or beyond this many bytes in all, so a long
    /// game session or a few huge bodies keep the server's memory bounded.
    static constexpr size_t kMaxEntries = 20000;
    static constexpr size_t kMaxTotalBytes = 64 * 1024 * 1024;
    /// A form value longer than this is stored cut to it.
    static constexpr size_t kMaxFieldBytes = 256 * 1024;

    void add(RecordedRequest request);
    void clear();
    /// JSON array of the entries whose path matches the pattern (all when it is empty).
    std::string toJson(const std::string& pathPattern = {}) const;

private:
    mutable std::mutex mutex_;
    std::deque<std::pair<RecordedRequest, size_t>> entries_; ///< with the bytes each holds
    size_t totalBytes_ = 0;
    size_t nextSeq_ = 1;
};

} // namespace devserver
