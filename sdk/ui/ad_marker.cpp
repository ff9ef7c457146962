/*
 * Draws the ad mark from three stacked parts and sizes it from the screen height and the width of
 * its caption. Build creates the parts and keeps references to them; Layout then fills in sprites,
 * text, sizes and positions, and can run again whenever the language or screen changes. Before
 * Build, Layout finds no caption and returns.
 */
#include "sdk/ui/ad_marker.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {

const eng::Color AdMarker::kPlate = eng::Color::hex(0x16161D);
const eng::Color AdMarker::kInk = eng::Color::hex(0xFFFFFF);

float AdMarker::Height(int _screenPixelsHigh) {
    const float pixels = static_cast<float>(std::max(1, _screenPixelsHigh));
    static_assert(kScreenShare >= kMinScreenShare);
    // The pixel floor wins on screens under about 514 pixels: 1080 high gives max(0.07, 0.033) =
    // 0.07, while 400 high gives max(0.07, 0.09) = 0.09, which is 18 pixels.
    return std::max(2 * kScreenShare, 2 * kMinPixels / pixels);
}

std::string AdMarker::Caption() {
    ILocales* l = Locales::_this();
    return l ? l->GetLocale(kCaptionKey) : "AD";
}

eng::Vec2 AdMarker::PlateSize(float _captionWidth, float _height) { return {_captionWidth + 0.6f * _height, _height}; }

void AdMarker::Build(eng::Node& _parent, eng::Vec3 _pos) {
    eng::Node* root = _parent.createChild("AdMarker");
    root->setLocalPosition(_pos);
    mh_trans = eng::Ref<eng::Node>(root);
    YImageWithBox rim, plate;
    ui::Image(*root, "Rim", {0, 0, 0}, rim, false, kInk);
    ui::Image(*root, "Plate", {0, 0, -0.001f}, plate, false, kPlate);
    mc_rim.m_spRen = rim.m_spRen;
    mc_plate.m_spRen = plate.m_spRen;
    eng::TextMesh* caption = ui::Text(*root, "Caption", {0, 0, -0.002f}, 0.05f, kInk);
    caption->font = Layouts::BoldFont();
    mh_text = eng::Ref<eng::TextMesh>(caption);
}

void AdMarker::Layout(eng::Vec2 _pivot) {
    eng::TextMesh* caption = mh_text.get();
    if (!caption) return;
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        mc_rim.SetSprite(s->_rect_180_angle_0_pivol_center());
        mc_plate.SetSprite(s->_rect_180_angle_0_pivol_center());
    }
    const float h = Height(eng::Screen::height());
    caption->text = Caption();
    // Set before the width is measured, because the plate is sized from that measurement. With h =
    // 0.07 and an effective font size of 50 this is 0.0525 / 5 = 0.0105.
    caption->characterSize = kCaptionShare * h / (static_cast<float>(caption->effectiveFontSize()) * 0.1f);
    m_size = PlateSize(caption->measureWidth(caption->text), h);
    // Doubled because the rim shows on both sides of the plate.
    const float rim = 2 * kRimShare * h;
    mc_plate.SetSize(m_size);
    mc_rim.SetSize({m_size.x + rim, m_size.y + rim});
    // Every part is centred on the plate; the plate's centre moves so the pivot lands on the origin.
    const eng::Vec2 center{(0.5f - _pivot.x) * (m_size.x + rim), (0.5f - _pivot.y) * (m_size.y + rim)};
    // Only x and y move; each part keeps the z from Build that layers rim, plate and caption.
    // Pivot (0, 1) puts the centre half a width right of the origin and half a height below it.
    for (eng::Node* n : {mc_rim.m_spRen ? &mc_rim.m_spRen->node() : nullptr,
                         mc_plate.m_spRen ? &mc_plate.m_spRen->node() : nullptr, &caption->node()})
        if (n) n->setLocalPosition({center.x, center.y, n->localPosition().z});
}

} // namespace zanu
