#pragma once
// The SDK's views. Every active view hit-tests the frame's primary pointer on the SDK's UI camera:
// the collider nearest the camera on the SDK's layer is found, and when its object or a parent
// carries a button the button is clicked with a delegate back to this view's OnClick, when the
// button belongs to the same layout as the view (or either belongs to none). A view with
// `m_isHitTest` off (a panel whose pages do the hit-testing) receives no taps of its own.
#include <string>

#include "engine/core/component.h"
#include "sdk/ui/a_button.h"

namespace eng {
class Collider2D;
}

namespace zanu {

class IAView {
public:
    virtual ~IAView() = default;
    virtual void OnClick(AButton& _aButton) = 0;
    virtual void SetLanguage(int _languageID) = 0;
    virtual void SetOrientationPortrait() = 0;
    virtual void SetOrientationLandscape() = 0;
    virtual void Hide() = 0;
};

class AView : public eng::Component, public IAView {
public:
    bool m_isHitTest = true;

    void Hide() override { node().setActive(false); }
    /// The button under the frame's primary pointer when it went down this frame, or null.
    static AButton* PrimaryPointerButton();
    /// The collider nearest the UI camera on the SDK's layer at a screen point, or null.
    static eng::Collider2D* NearestCollider(eng::Vec2 _screen);
    /// The button a collider belongs to (on its object or a parent), or null.
    static AButton* ButtonOf(eng::Collider2D* _collider);

protected:
    void update() override;
};

class ALayout : public AView {
public:
    virtual void Show() { node().setActive(true); }

    static constexpr const char* kLayoutsFolder = "Zanu/UI/Layouts/";
    /// Instantiates "Zanu/UI/Layouts/<path>" under the UI camera at z offset `_positionZ`.
    template <class T> static T* CreateLayout(const std::string& _pathFull, float _positionZ) {
        return CreateLayout<T>(_pathFull, _positionZ, nullptr);
    }
    template <class T> static T* CreateLayout(const std::string& _pathFull, float _positionZ, eng::Node* _parent) {
        eng::Node* node = Instantiate(_pathFull, _positionZ, _parent);
        return node ? node->get<T>() : nullptr;
    }

private:
    static eng::Node* Instantiate(const std::string& _pathFull, float _positionZ, eng::Node* _parent);
};

} // namespace zanu
