#pragma once
// Reading reply records: a missing key keeps the field's default, a key of
// the wrong kind throws (the caller reports it as a parse failure), unless a
// LenientFields is alive: then a wrongly typed value or object keeps its default
// and is reported once, so one retyped field never costs the whole record.
// Lists, and the records inside them, stay strict: a scenario that cannot be read
// whole is not used.
// Include only from .cpp files: it brings in the JSON library.
#include "engine/core/json_depth.h"
#include "sdk/net/i_crash_report.h"

#include <nlohmann/json.hpp>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zanu::json_fields {

/// Parses a reply or configuration that must be one JSON object; throws with a readable message otherwise.
inline nlohmann::json ParseObject(std::string_view text) {
    // Records are copied level by level: a reply nested without end must not exhaust the stack.
    if (!eng::jsonNestingWithin(text)) throw std::runtime_error("the text nests too deeply");
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
    if (!j.is_object()) throw std::runtime_error("the text is not a JSON object");
    return j;
}

/// While alive (main thread), wrongly typed fields of `record` read as their defaults.
/// Report() sends each problem not sent before as the crash warning (record, "Parse", "402").
class LenientFields {
public:
    explicit LenientFields(const char* record) : record_(record), previous_(Current()) { Current() = this; }
    ~LenientFields() { Current() = previous_; }
    LenientFields(const LenientFields&) = delete;
    LenientFields& operator=(const LenientFields&) = delete;

    /// Throws when no LenientFields is alive; else notes the problem.
    static void Fail(const std::string& problem) {
        if (!Current()) throw std::runtime_error(problem);
        Current()->problems_.push_back(problem);
    }
    bool Noted(std::string_view fragment) const {
        for (const auto& p : problems_)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    }
    void Report() const {
        static std::set<std::string> sent;
        for (const auto& problem : problems_)
            if (sent.insert(std::string(record_) + problem).second)
                CrashReport::Warn(record_, "Parse", "402", problem + "; read as its default");
    }

private:
    static LenientFields*& Current() {
        static LenientFields* current = nullptr;
        return current;
    }
    const char* record_;
    LenientFields* previous_;
    std::vector<std::string> problems_;
};

template <class T> void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    const auto fail = [key](const char* problem) { LenientFields::Fail(std::string("\"") + key + "\" " + problem); };
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return fail("is not a boolean");
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number()) return fail("is not a number");
        // Range-checked: a huge or fractional-overflowing value is an error, not a wrapped number.
        const double d = it->template get<double>();
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            return fail("is out of range");
        out = it->is_number_float() ? static_cast<T>(d) : it->template get<T>();
        return;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) return fail("is not a number");
        const double d = it->template get<double>();
        if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            return fail("is out of range");
        out = static_cast<T>(d);
        return;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return fail("is not a string");
    }
    out = it->template get<T>();
}

/// The object under `key`, or an empty object when the key is missing.
inline const nlohmann::json& Object(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (it->is_object()) return *it;
    LenientFields::Fail(std::string("\"") + key + "\" is not an object");
    return empty;
}

/// The array under `key`, or an empty array when the key is missing.
inline const nlohmann::json& Array(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    return *it;
}

inline void RequireObject(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not an object");
}

} // namespace zanu::json_fields
