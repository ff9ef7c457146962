#pragma once
// Told once when a camera fade ends.
namespace game {

class ICameraFade {
public:
    virtual ~ICameraFade() = default;
    /// The view is covered.
    virtual void OnCameraFadeInComplete() = 0;
    /// The view is uncovered.
    virtual void OnCameraFadeOutComplete() = 0;
};

} // namespace game
