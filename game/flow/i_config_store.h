#pragma once
// The persistent key-value store as game-wide saved values see it.
#include <string>

namespace game {

class IConfigStore {
public:
    virtual ~IConfigStore() = default;
    virtual int getInt(const std::string& key, int fallback) const = 0;
    virtual float getFloat(const std::string& key, float fallback) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    /// Makes the values so far permanent.
    virtual bool save() = 0;
};

} // namespace game
