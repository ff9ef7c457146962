#pragma once
// Invisible colliders that keep touches from a game that picks with 2D or 3D physics: one pair
// over the banner strip, one pair over the whole screen while a full-screen SDK panel or ad is
// up. They lie behind the SDK's panels (the panels' own taps still find their buttons first).
// The banner pair covers exactly the banner as drawn: the own banner's strip as its layout
// places it, or a device-drawn banner's slot (the screen's width, the height the device reports,
// at the gravity's edge). Games ask Blocks(screen point) before they hand a new touch on.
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
    /// The own banner shows at this rectangle (UI camera units: centre and size).
    virtual void SetBannerArea(eng::Vec2 _center, eng::Vec2 _size) = 0;
    /// A banner drawn by the device shows (true) or went (false): the pair covers its slot.
    virtual void SetDeviceBanner(bool _status) = 0;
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
    void SetBannerArea(eng::Vec2 _center, eng::Vec2 _size) override;
    void SetDeviceBanner(bool _status) override;

    /// True when an active blocker lies under this screen point (pixels, origin bottom left):
    /// a touch that starts there belongs to the banner or to a full-screen panel, not to the game.
    bool Blocks(eng::Vec2 _screenPoint) const;
    /// The share of the screen's height the banner blockers cover while on (0 when off), and
    /// whether they lie at the top edge: the room a game keeps free for the banner.
    float _bannerShare() const;
    bool _isBannerAtTop() const { return m_isTop; }
    /// The room to keep for the banner: its share while it shows, and the last one while the
    /// next banner of a running rotation loads (so the game does not jump at every change).
    float BannerRoomShare() const;

protected:
    void onDestroy() override;

private:
    void SetSize(eng::Vec2 _size);
    void PlaceDeviceSlot();
    void PlaceBanner(eng::Vec2 _center, eng::Vec2 _size);

    bool m_isDeviceBanner = false;
    bool m_isTop = false;
    float m_screenWidth = 0;
    mutable float m_lastShare = 0;
};

} // namespace zanu
