/*
 * Stores received requests in a bounded queue and writes them out as JSON. add() trims a request,
 * numbers it and evicts the oldest entries; one mutex covers the queue, the byte total and the
 * numbering.
 */
#include "tools/devserver/request_recorder.h"

#include "tools/devserver/path_pattern.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {
nlohmann::json pairsJson(const TextPairs& pairs) {
    auto out = nlohmann::json::array();
    // Pairs become two-element arrays rather than object members, so order and repeated keys
    // survive: [["a","1"],["a","2"]].
    for (const auto& [key, value] : pairs) out.push_back({key, value});
    return out;
}

size_t pairsBytes(const TextPairs& pairs) {
    size_t total = 0;
    for (const auto& [key, value] : pairs) total += key.size() + value.size();
    return total;
}
} // namespace

void RequestRecorder::add(RecordedRequest request) {
    for (auto& [key, value] : request.form) {
        if (value.size() <= kMaxFieldBytes) continue;
        value.resize(kMaxFieldBytes);
        value.shrink_to_fit(); // the cut bytes must leave memory, not only the string's length
        request.truncated = true;
    }
    // Measured after the cutting and stored with the entry, so that eviction subtracts exactly
    // what was added.
    const size_t bytes = request.method.size() + request.path.size() + request.query.size() +
                         pairsBytes(request.params) + pairsBytes(request.headers) + pairsBytes(request.form);
    std::lock_guard lock(mutex_);
    // Numbered under the same lock as the append, so queue order and seq order agree.
    request.seq = nextSeq_++;
    entries_.emplace_back(std::move(request), bytes);
    totalBytes_ += bytes;
    // The newest entry stays even when it alone exceeds the byte limit. Entry 20001 pushes out the
    // oldest one.
    while (entries_.size() > kMaxEntries || (totalBytes_ > kMaxTotalBytes && entries_.size() > 1)) {
        totalBytes_ -= entries_.front().second;
        entries_.pop_front();
    }
}

// Numbering goes on after a clear: with 1 to 3 recorded before it, the next request gets 4.
void RequestRecorder::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    totalBytes_ = 0;
}

std::string RequestRecorder::toJson(const std::string& pathPattern) const {
    std::lock_guard lock(mutex_);
    auto out = nlohmann::json::array();
    for (const auto& [e, bytes] : entries_) {
        if (!pathPattern.empty() && !pathMatches(pathPattern, e.path)) continue;
        out.push_back({{"seq", e.seq},
                       {"method", e.method},
                       {"path", e.path},
                       {"query", e.query},
                       {"params", pairsJson(e.params)},
                       {"headers", pairsJson(e.headers)},
                       {"form", pairsJson(e.form)},
                       {"body_size", e.bodySize},
                       {"fault", e.fault},
                       {"truncated", e.truncated}});
    }
    // Bodies may carry any bytes; replace invalid UTF-8 rather than fail.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace devserver
