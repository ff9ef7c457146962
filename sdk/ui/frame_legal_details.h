#pragma once
// A legal document over the legal page: its whole text in a drag-scrollable block, and under it
// a link that opens the document on the game's web site. On this page a tap counts on release,
// at the release point, and a press that starts on the text (a drag) is never a tap.
#include "engine/render/text_block.h"
#include "sdk/ui/a_frame.h"
#include "sdk/ui/e_button_settings.h"
#include "sdk/ui/scroll.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
class Collider2D;
}

namespace zanu {

class FrameLegalDetails : public AFrame {
public:
    static constexpr const char* kDocumentFolder = "Zanu/Setting/";

    YImageWithBox mc_ysButBack;
    eng::Ref<eng::BoxCollider2D> mh_boxColliderScroll;
    eng::Ref<Scroll> mc_scroll;
    YImage mc_ysBgFon;
    eng::Ref<eng::TextBlock> mh_textBody;
    eng::Ref<eng::Node> mh_transBodyLink;
    eng::Ref<eng::TextMesh> mh_textBodyLink;
    YImage mh_spRenLine;
    std::function<void()> mDL_onHidden;

    void Init() override;
    void SetType(EButtonSettings _ebuttonType);
    EButtonSettings _type() const { return me_buttonType; }
    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int) override {}
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }

protected:
    void update() override;
    void OnShow() override;

private:
    void PlaceLink();
    void SetOrientation(bool _landscape);
    eng::Routine IEShow();
    eng::Routine IEHide();
    eng::Collider2D* ColliderAt(eng::Vec2 _screen, eng::Vec3& _world) const;

    EButtonSettings me_buttonType = EButtonSettings::_PRIVACY_POLISY;
    eng::Ref<Scroll> mi_scroll;
};

} // namespace zanu
