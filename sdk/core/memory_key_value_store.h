/*
 * Keeps each value in a map by its key, as either an int or a string, for as long as the object
 * lives. Reads see a write at once, and save() stores nothing further: it counts the call and
 * reports success.
 */
#pragma once
// An in-memory key-value store (tests, and the store before the program sets one).
#include <map>
#include <string>
#include <variant>

#include "sdk/core/i_key_value_store.h"

namespace zanu {

class MemoryKeyValueStore : public IKeyValueStore {
public:
    int getInt(std::string_view key, int fallback) const override {
        auto it = values_.find(std::string(key));
        // A value of the other type counts as absent: after setString("a", "5"), getInt("a", 7)
        // returns 7, not 5.
        if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
        return std::get<int>(it->second);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
        return std::get<std::string>(it->second);
    }
    void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    // True for a value of either type, so getInt or getString may still return its fallback.
    bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    bool save() override {
        ++saveCount_;
        return true;
    }
    int saveCount() const { return saveCount_; }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
    int saveCount_ = 0;
};

} // namespace zanu
