/*
 * Measures the frame rate and draws it as outlined text over the scene. On each frame update
 * counts frames and rewrites the text once per interval, while lateUpdate places that text for the
 * camera in use at that moment. start has to create the text objects first; without the main one
 * lateUpdate does nothing.
 */
#include "sdk/core/fps.h"

#include <cstdio>
#include <iterator>
#include <memory>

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
// The camera that draws last: the overlay is drawn over everything the others drew.
eng::Camera* overlayCamera(eng::World& world) {
    // Cameras that are disabled or have an empty culling mask are passed over. On equal depth the
    // one found last wins, because of the >= test. Null means no camera qualified.
    eng::Camera* best = nullptr;
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        for (eng::Camera* c : world.root(i)->getAllInChildren<eng::Camera>())
            if (c->isActiveAndEnabled() && c->cullingMask != 0 && (!best || c->depth >= best->depth)) best = c;
    return best;
}

int firstLayerSeenBy(const eng::Camera& camera) {
    for (int layer = 0; layer < 32; ++layer)
        if (camera.seesLayer(layer)) return layer;
    return 0;
}

eng::TextMesh* makeText(eng::Node& parent, const char* name, const std::shared_ptr<eng::Font>& font,
                        eng::Color color) {
    auto* text = parent.createChild(name)->add<eng::TextMesh>();
    text->font = font;
    text->fontSize = static_cast<int>(FPS::kFontSize);
    text->color = color;
    text->anchor = eng::TextAnchor::UpperLeft;
    return text;
}
} // namespace

void FPS::start() {
    m_timeleft = updateInterval;
    // A tenth of the screen height down from the top: 192 pixels on a 1920 pixel screen.
    m_boxTop = 0.1f * static_cast<float>(eng::Device::instance().screenHeight());
    const std::string assets = eng::Resources::current().root().string();
    const std::string bold = eng::FontLocator::find("Comfortaa-Bold.ttf", assets);
    const auto font = bold.empty() ? eng::FontLocator::loadDefaultChain(assets) : eng::Font::load(bold);
    for (int i = 0; i < 8; ++i) m_outline.emplace_back(makeText(node(), "FPS Outline", font, OutlineColor()));
    m_display = eng::Ref<eng::TextMesh>(makeText(node(), "FPS Text", font, TextColor()));
}

eng::TextMesh* FPS::_display() const { return m_display.get(); }

void FPS::lateUpdate() {
    eng::TextMesh* text = m_display.get();
    if (!text) return;
    eng::Camera* camera = overlayCamera(node().world());
    if (!camera || eng::Screen::height() <= 0) return;
    // kFontSize pixels of screen height per line, whatever the camera's size.
    const float unitsPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(eng::Screen::height());
    const eng::Vec3 scale = node().lossyScale();
    // kFontSize cancels out, leaving ten times unitsPerPixel divided by the node's vertical scale.
    // With a half height of 5 and 1000 pixels, unitsPerPixel is 0.01 and the result 0.1, or 0.05
    // at scale 2. A zero scale counts as 1 to avoid dividing by it.
    const float characterSize = unitsPerPixel * kFontSize / (kFontSize * 0.1f * (scale.y != 0 ? scale.y : 1.0f));
    // Turns the distance from the top edge into a height above the bottom one.
    const float screenY = static_cast<float>(eng::Screen::height()) - m_boxTop;
    eng::Vec3 at = camera->screenToWorld({kBoxX, screenY, 0});
    at.z = camera->node().position().z + 0.5f; // nearest the camera: drawn over everything
    // The text keeps its own layer if the camera sees it; otherwise it moves to the lowest visible
    // one, or it would not be drawn.
    const int layer = camera->seesLayer(text->node().layer()) ? text->node().layer() : firstLayerSeenBy(*camera);
    auto place = [&](eng::TextMesh& mesh, eng::Vec3 position) {
        mesh.text = m_text;
        mesh.characterSize = characterSize;
        mesh.node().setLayer(layer);
        mesh.node().setPosition(position);
    };
    place(*text, at);
    // The outline: the same text a few pixels off in eight directions, just behind it.
    const float d = kOutlinePixels * unitsPerPixel;
    const eng::Vec2 offsets[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {-d, d}, {d, -d}, {d, d}};
    for (std::size_t i = 0; i < m_outline.size() && i < std::size(offsets); ++i)
        if (eng::TextMesh* copy = m_outline[i].get())
            place(*copy, {at.x + offsets[i].x, at.y + offsets[i].y, at.z + 0.01f});
}

void FPS::update() {
    // Frames per real second over the interval: a mean of 1 / frame time would let one
    // near-zero frame (the first after loading) read as thousands.
    const eng::Time& t = eng::Time::current();
    // Unscaled time keeps the reading right when the game is slowed or paused.
    m_timeleft -= t.unscaledDeltaTime;
    m_accum += t.unscaledDeltaTime;
    ++m_frames;
    if (m_timeleft > 0) return;
    // Divides by the time that really passed, since the last frame usually overruns the interval:
    // 26 frames in 0.52 seconds give 50.00.
    m_value = m_accum > 0 ? static_cast<float>(m_frames) / m_accum : 0.0f;
    // Large enough for the longest finite float in this format: 39 digits, ".00", " FPS" and the
    // terminator take 47 bytes.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f FPS", static_cast<double>(m_value));
    m_text = buffer;
    if (mDL_onText) mDL_onText(m_text);
    m_timeleft = updateInterval;
    m_accum = 0;
    m_frames = 0;
}

} // namespace zanu
