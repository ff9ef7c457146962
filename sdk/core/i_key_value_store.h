#pragma once
// The persistent key-value store as the SDK uses it: int and string values by
// key, written through at once, made permanent by save(). The program's
// settings store is adapted to it (prefs_key_value_store.h); tests use
// MemoryKeyValueStore.
#include <string>
#include <string_view>

namespace zanu {

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;
    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual bool save() = 0;
};

} // namespace zanu
