/*
 * Turns fault descriptions, from the command line or as JSON, into checked records and hands them
 * out to requests. Both parsers end in the same validation, so a record that comes from either has
 * an endpoint of the accepted form, values in range and at least one effect. The table keeps
 * records in the order they were added, and that order decides which of several matching ones is
 * taken. Its methods each hold the mutex, since requests and admin calls may come from different
 * threads.
 */
#include "tools/devserver/fault_table.h"

#include "tools/devserver/path_pattern.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// '*' is accepted only on its own; any other pattern starts with '/'.
bool validEndpoint(const std::string& endpoint) { return !endpoint.empty() && (endpoint[0] == '/' || endpoint == "*"); }

// Shared checks of both input forms.
bool validate(const Fault& fault, std::string& error) {
    if (!validEndpoint(fault.endpoint)) {
        error = "fault endpoint must be a path starting with '/' or '*'";
        return false;
    }
    if (fault.status != 0 && (fault.status < 100 || fault.status > 599)) {
        error = "fault status must be 100..599";
        return false;
    }
    if (fault.delayMs < 0 || fault.delayMs > 600000) {
        error = "fault delay must be 0..600000 ms";
        return false;
    }
    if (fault.count == 0 || fault.count < -1) {
        error = "fault count must be positive (or -1 for until cleared)";
        return false;
    }
    // An endpoint with only a count would match requests without changing them.
    if (fault.status == 0 && fault.delayMs == 0 && !fault.drop && !fault.badGzip && !fault.garbage && !fault.endless &&
        !fault.body) {
        error = "fault does nothing: give status, delay, drop, badgzip, garbage, endless or body";
        return false;
    }
    return true;
}

} // namespace

// Lists effects in a fixed order, not the order given, for the record and the log. The endpoint,
// the count and the body's text are left out: status 503 with delay 200 gives
// "delay:200,status:503".
std::string Fault::describe() const {
    std::string out;
    auto add = [&out](const std::string& item) { out += (out.empty() ? "" : ",") + item; };
    if (delayMs > 0) add("delay:" + std::to_string(delayMs));
    if (drop) add("drop");
    if (status != 0) add("status:" + std::to_string(status));
    if (badGzip) add("badgzip");
    if (garbage) add("garbage");
    if (endless) add("endless");
    if (body) add("body");
    return out;
}

std::optional<Fault> parseFaultArgument(const std::string& text, std::string& error) {
    // The first '=' splits, so a body text may contain more of them.
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        error = "fault must look like ENDPOINT=ITEM[,ITEM...]";
        return std::nullopt;
    }
    Fault fault;
    fault.endpoint = text.substr(0, equals);
    const std::string items = text.substr(equals + 1);
    size_t start = 0;
    // <= lets a trailing comma yield one last empty item, which is refused below: in "drop," the
    // second round starts at 5, equal to the size.
    while (start <= items.size()) {
        size_t comma = items.find(',', start);
        if (comma == std::string::npos) comma = items.size();
        const std::string item = items.substr(start, comma - start);
        start = comma + 1;
        const auto colon = item.find(':');
        const std::string key = item.substr(0, colon);
        // Only the first ':' splits, so body:a:b means "a:b". A comma always ends the item, so a
        // body given this way cannot contain one.
        const std::string value = colon == std::string::npos ? "" : item.substr(colon + 1);
        const bool hasValue = colon != std::string::npos;
        bool ok = true;
        if (key == "status") ok = hasValue && parseInt(value, fault.status);
        else if (key == "delay") ok = hasValue && parseInt(value, fault.delayMs);
        else if (key == "count") ok = hasValue && parseInt(value, fault.count);
        else if (key == "drop") fault.drop = !hasValue;
        else if (key == "badgzip") fault.badGzip = !hasValue;
        else if (key == "garbage") fault.garbage = !hasValue;
        else if (key == "endless") fault.endless = !hasValue;
        else if (key == "body") {
            ok = hasValue;
            // "body:" sets an empty text, which still counts as a body to send.
            fault.body = value;
        } else ok = false;
        // A flag written with a value, such as drop:1, is refused here.
        if (!ok || ((key == "drop" || key == "badgzip" || key == "garbage" || key == "endless") && hasValue)) {
            error = "unknown or malformed fault item '" + item + "'";
            return std::nullopt;
        }
    }
    if (!validate(fault, error)) return std::nullopt;
    return fault;
}

std::optional<std::vector<Fault>> parseFaultJson(const std::string& json, std::string& error) {
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !(doc.is_object() || doc.is_array())) {
        error = "fault body must be a JSON object or an array of objects";
        return std::nullopt;
    }
    std::vector<Fault> out;
    // Parses one object and appends it to out; a missing optional field keeps the Fault default,
    // and a wrong type or range fails the whole call.
    const auto one = [&](const nlohmann::json& item) -> bool {
        if (!item.is_object() || !item.contains("endpoint") || !item["endpoint"].is_string()) {
            error = "each fault needs a string \"endpoint\"";
            return false;
        }
        Fault fault;
        fault.endpoint = item["endpoint"].get<std::string>();
        const auto readInt = [&](const char* key, int& field) {
            if (!item.contains(key)) return true;
            if (!item[key].is_number_integer()) return false;
            const auto value = item[key].get<long long>();
            // Bounded before the cast, so the value fits an int; validate() then applies the
            // tighter limits.
            if (value < -1000000 || value > 1000000) return false;
            field = static_cast<int>(value);
            return true;
        };
        const auto readBool = [&](const char* key, bool& field) {
            if (!item.contains(key)) return true;
            if (!item[key].is_boolean()) return false;
            field = item[key].get<bool>();
            return true;
        };
        if (!readInt("status", fault.status) || !readInt("delay", fault.delayMs) || !readInt("count", fault.count) ||
            !readBool("drop", fault.drop) || !readBool("badgzip", fault.badGzip) ||
            !readBool("garbage", fault.garbage) || !readBool("endless", fault.endless)) {
            error = "fault fields: status, delay, count are integers; drop, badgzip, garbage, endless are booleans";
            return false;
        }
        if (item.contains("body")) {
            if (!item["body"].is_string()) {
                error = "fault field body is a string";
                return false;
            }
            fault.body = item["body"].get<std::string>();
        }
        if (!validate(fault, error)) return false;
        out.push_back(fault);
        return true;
    };
    if (doc.is_array()) {
        // An empty array succeeds with no faults.
        for (const auto& item : doc)
            if (!one(item)) return std::nullopt;
    } else if (!one(doc)) {
        return std::nullopt;
    }
    return out;
}

void FaultTable::add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultTable::clear(const std::string& endpoint) {
    std::lock_guard lock(mutex_);
    if (endpoint.empty()) {
        faults_.clear();
        return;
    }
    std::erase_if(faults_, [&](const Fault& f) { return f.endpoint == endpoint; });
}

std::optional<Fault> FaultTable::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!pathMatches(it->endpoint, path)) continue;
        // Copied first, because the erase below ends the life of the entry.
        Fault applied = *it;
        // -1 is never counted down. With a count of 2 the first take leaves 1, and the second
        // reaches 0 and removes the entry.
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return applied;
    }
    return std::nullopt;
}

std::string FaultTable::toJson() const {
    std::lock_guard lock(mutex_);
    auto out = nlohmann::json::array();
    for (const auto& f : faults_) {
        // The count shown is what remains, not what was first given.
        out.push_back({{"endpoint", f.endpoint}, {"status", f.status}, {"delay", f.delayMs}, {"drop", f.drop},
                       {"badgzip", f.badGzip}, {"garbage", f.garbage}, {"endless", f.endless}, {"count", f.count}});
        if (f.body) out.back()["body"] = *f.body;
    }
    return out.dump();
}

} // namespace devserver
