#pragma once
// What the scene flow asks of the car catalogue.
namespace game {

class ICarsCatalogue {
public:
    virtual ~ICarsCatalogue() = default;
    /// Publishes the catalogue's instance.
    virtual void Init() = 0;
    /// Returns every live car to the catalogue: stopped, parented back, reset, deactivated.
    virtual void AddCarsAll() = 0;
    /// Lets go of the decoded pictures of the cars no level shows (they decode again when shown).
    virtual void ReleaseUnshownImages() = 0;
};

} // namespace game
