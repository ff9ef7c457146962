#include "tools/devserver/request_recorder.h"

#include "tools/devserver/path_pattern.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {
nlohmann::json pairsJson(const TextPairs& pairs) {
    auto out = nlohmann::json::array();
    for (const auto& [key, value] : pairs) out.push_back({key, value});
    return out;
}
} // namespace

void RequestRecorder::add(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    request.seq = nextSeq_++;
    entries_.push_back(std::move(request));
}

void RequestRecorder::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string RequestRecorder::toJson(const std::string& pathPattern) const {
    std::lock_guard lock(mutex_);
    auto out = nlohmann::json::array();
    for (const auto& e : entries_) {
        if (!pathPattern.empty() && !pathMatches(pathPattern, e.path)) continue;
        out.push_back({{"seq", e.seq},
                       {"method", e.method},
                       {"path", e.path},
                       {"query", e.query},
                       {"params", pairsJson(e.params)},
                       {"headers", pairsJson(e.headers)},
                       {"form", pairsJson(e.form)},
                       {"body_size", e.bodySize},
                       {"fault", e.fault}});
    }
    // Bodies may carry any bytes; replace invalid UTF-8 rather than fail.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace devserver
