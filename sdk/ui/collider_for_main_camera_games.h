#pragma once
// Invisible colliders that keep touches from a game that picks with 2D or 3D physics: one pair
// over the banner strip, one pair over the whole screen while a full-screen SDK panel or ad is
// up. They lie behind the SDK's panels (the panels' own taps still find their buttons first).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/box_collider_3d.h"
#include "sdk/ads/ad_types.h"

namespace zanu {

class IColliderForMainCameraGames {
public:
    virtual ~IColliderForMainCameraGames() = default;
    virtual void SetBanner(bool _status) = 0;
    virtual void SetFullScreen(bool _status) = 0;
    virtual void SetOrientationPortrait(eng::Vec2 _size) = 0;
    virtual void SetOrientationLandscape(eng::Vec2 _size) = 0;
    virtual void SetGravity(int _eGravity) = 0;
};

class ColliderForMainCameraGames : public eng::Component, public IColliderForMainCameraGames {
public:
    static IColliderForMainCameraGames* _this();
    static ColliderForMainCameraGames* _thisBlockers();

    // --- authored
    eng::Ref<eng::BoxCollider2D> mh_colliderBanner_2D;
    eng::Ref<eng::BoxCollider3D> mh_colliderBanner_3D;
    eng::Ref<eng::BoxCollider2D> mh_colliderFullScreen_2D;
    eng::Ref<eng::BoxCollider3D> mh_colliderFullScreen_3D;

    /// Registers this one (unless one is) and switches all four colliders off.
    void Init();

    void SetBanner(bool _status) override;
    void SetFullScreen(bool _status) override;
    /// True while a full-screen panel, dialog or ad is up.
    bool IsFullScreen() const;
    void SetOrientationPortrait(eng::Vec2 _size) override { SetSize(_size); }
    void SetOrientationLandscape(eng::Vec2 _size) override { SetSize(_size); }
    /// EGravity 0..5; other values are ignored.
    void SetGravity(int _eGravity) override;

protected:
    void onDestroy() override;

private:
    void SetSize(eng::Vec2 _size);
};

} // namespace zanu
