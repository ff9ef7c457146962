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
};

class RequestRecorder {
public:
    /// Oldest entries are dropped beyond this many, so a long game session stays bounded.
    static constexpr size_t kMaxEntries = 20000;

    void add(RecordedRequest request);
    void clear();
    /// JSON array of the entries whose path matches the pattern (all when it is empty).
    std::string toJson(const std::string& pathPattern = {}) const;

private:
    mutable std::mutex mutex_;
    std::deque<RecordedRequest> entries_;
    size_t nextSeq_ = 1;
};

} // namespace devserver
