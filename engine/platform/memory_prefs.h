#pragma once
// A settings store that keeps values in memory only, for tests and as the
// fallback store. save() succeeds and counts how often it was called.
#include "engine/platform/pref_values.h"
#include "engine/platform/prefs.h"

namespace eng {

class MemoryPrefs : public IPrefs {
public:
    int getInt(std::string_view key, int fallback = 0) const override { return values_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) const override { return values_.getFloat(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        return values_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { values_.set(key, value); }
    void setFloat(std::string_view key, float value) override { values_.set(key, value); }
    void setString(std::string_view key, std::string_view value) override { values_.set(key, std::string(value)); }
    bool hasKey(std::string_view key) const override { return values_.has(key); }
    void deleteKey(std::string_view key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
    bool save() override { ++saveCount_; return true; }

    int saveCount() const { return saveCount_; }

private:
    PrefValues values_;
    int saveCount_ = 0;
};

} // namespace eng
