/*
 * Maps each key to a single value that is an int, a float or a string, so writing a key replaces
 * both its value and its type.
 */
#pragma once
// The in-memory value table shared by MemoryPrefs and SqlitePrefs.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

class PrefValues {
public:
    int getInt(std::string_view key, int fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    void set(std::string_view key, PrefValue value);
    bool has(std::string_view key) const;
    void erase(std::string_view key);
    void clear() { values_.clear(); }
    const std::map<std::string, PrefValue, std::less<>>& all() const { return values_; }

private:
    // std::less<> lets find() take a string_view without building a std::string first.
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace eng
