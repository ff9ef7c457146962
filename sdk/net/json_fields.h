#pragma once
// Reading reply records: a missing key keeps the field's default, a key of
// the wrong kind throws (the caller reports it as a parse failure).
// Include only from .cpp files: it brings in the JSON library.
#include <nlohmann/json.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zanu::json_fields {

/// Parses a reply that must be one JSON object; throws with a readable message otherwise.
inline nlohmann::json ParseObject(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
    if (!j.is_object()) throw std::runtime_error("reply is not a JSON object");
    return j;
}

template <class T> void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not a boolean");
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
        // Range-checked: a huge or fractional-overflowing value is an error, not a wrapped number.
        const double d = it->template get<double>();
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            throw std::runtime_error(std::string("\"") + key + "\" is out of range");
        out = it->is_number_float() ? static_cast<T>(d) : it->template get<T>();
        return;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
        const double d = it->template get<double>();
        if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            throw std::runtime_error(std::string("\"") + key + "\" is out of range");
        out = static_cast<T>(d);
        return;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    }
    out = it->template get<T>();
}

/// The object under `key`, or an empty object when the key is missing.
inline const nlohmann::json& Object(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    return *it;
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
