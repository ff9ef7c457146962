/*
 * Looks keys up in one map and never converts between types: asking for a stored int as a float
 * gives the fallback, just as a missing key does.
 */
#include "engine/platform/pref_values.h"

namespace eng {

int PrefValues::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PrefValues::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the variant holds another type: after set("x", 3), getFloat("x",
    // 0.5f) returns 0.5.
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PrefValues::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

// Assigning to an existing entry may change its type, so an int key that is set to a string stops
// answering getInt().
void PrefValues::set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

bool PrefValues::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefValues::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

} // namespace eng
