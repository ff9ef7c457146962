#pragma once
// The persistent key-value settings store: int, float and string values by key.
// Values live in memory; save() writes them all at once. A key holds one kind of
// value; reading it as another kind, or reading a missing key, gives the default.
//
// Game and SDK code reach the store of the running program through
// Prefs::current(); the app sets it at start-up (Prefs::setCurrent) and calls
// save() on a clean quit. Until the app sets one, current() is a process-wide
// in-memory store, so code that runs early never meets a null store.
// Use from the main thread only.
#include <string>
#include <string_view>

namespace eng {

class IPrefs {
public:
    virtual ~IPrefs() = default;

    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    /// Makes every value so far permanent; false (and logged) when writing failed.
    virtual bool save() = 0;
};

class Prefs {
public:
    /// The store of the running program (never null).
    static IPrefs& current();
    /// Installs the program's store; nullptr goes back to the built-in in-memory one.
    /// The store must outlive its use through current().
    static void setCurrent(IPrefs* prefs);
};

} // namespace eng
