#include "sdk/core/fps.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/font_locator.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"

namespace zanu {

namespace {
// The camera that draws last among those that see `layer`.
eng::Camera* overlayCamera(eng::World& world, int layer) {
    eng::Camera* best = nullptr;
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        for (eng::Camera* c : world.root(i)->getAllInChildren<eng::Camera>())
            if (c->isActiveAndEnabled() && c->seesLayer(layer) && (!best || c->depth >= best->depth)) best = c;
    return best;
}
} // namespace

void FPS::start() {
    m_timeleft = updateInterval;
    m_boxTop = 0.1f * static_cast<float>(eng::Device::instance().screenHeight());
    eng::Node* textNode = node().createChild("FPS Text");
    auto* text = textNode->add<eng::TextMesh>();
    const std::string assets = eng::Resources::current().root().string();
    const std::string bold = eng::FontLocator::find("Comfortaa-Bold.ttf", assets);
    text->font = bold.empty() ? eng::FontLocator::loadDefaultChain(assets) : eng::Font::load(bold);
    text->fontSize = static_cast<int>(kFontSize);
    text->color = TextColor();
    text->anchor = eng::TextAnchor::UpperLeft;
    m_display = eng::Ref<eng::TextMesh>(text);
}

eng::TextMesh* FPS::_display() const { return m_display.get(); }

void FPS::lateUpdate() {
    eng::TextMesh* text = m_display.get();
    if (!text) return;
    text->text = m_text;
    eng::Camera* camera = overlayCamera(node().world(), text->node().layer());
    if (!camera || eng::Screen::height() <= 0) return;
    // kFontSize pixels of screen height per line, whatever the camera's size.
    const float unitsPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(eng::Screen::height());
    const eng::Vec3 scale = node().lossyScale();
    text->characterSize = unitsPerPixel * kFontSize / (kFontSize * 0.1f * (scale.y != 0 ? scale.y : 1.0f));
    const float screenY = static_cast<float>(eng::Screen::height()) - m_boxTop;
    eng::Vec3 at = camera->screenToWorld({kBoxX, screenY, 0});
    at.z = camera->node().position().z + 0.5f; // nearest the camera: drawn over everything
    text->node().setPosition(at);
}

void FPS::update() {
    const eng::Time& t = eng::Time::current();
    m_timeleft -= t.deltaTime;
    if (t.deltaTime > 0) m_accum += t.timeScale / t.deltaTime;
    ++m_frames;
    if (m_timeleft > 0) return;
    m_value = m_frames > 0 ? m_accum / static_cast<float>(m_frames) : 0.0f;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f FPS", static_cast<double>(m_value));
    m_text = buffer;
    if (mDL_onText) mDL_onText(m_text);
    m_timeleft = updateInterval;
    m_accum = 0;
    m_frames = 0;
}

} // namespace zanu
