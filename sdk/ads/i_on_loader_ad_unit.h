#pragma once
// What the own-ad layouts read from an own-ad loader: texts and the downloaded images.
#include <memory>
#include <string>

namespace eng {
class Texture;
}

namespace zanu {

class IOnLoaderAdUnit {
public:
    virtual ~IOnLoaderAdUnit() = default;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::shared_ptr<eng::Texture> GetIcon() const = 0;
    virtual std::shared_ptr<eng::Texture> GetScreen() const = 0;
    /// The single wide image of a banner; null for the other types.
    virtual std::shared_ptr<eng::Texture> GetScreenOnly() const = 0;
};

} // namespace zanu
