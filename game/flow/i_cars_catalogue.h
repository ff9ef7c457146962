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
    /// Destroys the parked cars but the chosen one (made again, with what was kept of them, when
    /// asked for), so their pictures and canvases can go with the level that showed them.
    virtual void ReleaseParkedCars() = 0;
    /// Lets go of the decoded pictures of the cars no level shows (they decode again when shown).
    virtual void ReleaseUnshownImages() = 0;
};

} // namespace game
