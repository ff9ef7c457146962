/*
 * Implements the get, set, has and delete calls of IPrefs by passing each one straight to a single
 * PrefValues object, so a change is seen by the next read at once.
 */
#pragma once
// A settings store whose values live in memory; subclasses decide what save() does.
#include "engine/platform/pref_values.h"
#include "engine/platform/prefs.h"

namespace eng {

class CachedPrefs : public IPrefs {
public:
    int getInt(std::string_view key, int fallback = 0) const override { return values_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) const override { return values_.getFloat(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        return values_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { values_.set(key, value); }
    void setFloat(std::string_view key, float value) override { values_.set(key, value); }
    // Passes on an owned string instead of the caller's view.
    void setString(std::string_view key, std::string_view value) override { values_.set(key, std::string(value)); }
    bool hasKey(std::string_view key) const override { return values_.has(key); }
    void deleteKey(std::string_view key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }

protected:
    // Protected, so a subclass can fill it and write it out directly.
    PrefValues values_;
};

} // namespace eng
