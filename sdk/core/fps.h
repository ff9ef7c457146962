#pragma once
// Optional frame-rate overlay for debugging: the frames shown per real second
// over each `updateInterval`, as "NN.NN FPS", drawn in bold yellow with a dark
// outline at the top left of the screen, through the camera that draws last
// (on top of the game and its buttons).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class FPS : public eng::Component {
public:
    float updateInterval = 0.5f;

    // Style of the overlay.
    static constexpr bool kBold = true;
    static constexpr float kFontSize = 100;
    static constexpr float kBoxWidth = 300, kBoxHeight = 250, kBoxX = 5;
    static eng::Color TextColor() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    /// The outline that keeps the text readable on light clouds and dark roads alike.
    static eng::Color OutlineColor() { return {0.1f, 0.1f, 0.14f, 1.0f}; }
    static constexpr float kOutlinePixels = 3;
    /// Distance of the box from the top: 50 until started, then 10 % of the screen height.
    float m_boxTop = 50;

    const std::string& _text() const { return m_text; }
    float _value() const { return m_value; }
    /// Receives the text whenever it changes.
    std::function<void(const std::string&)> mDL_onText;

    eng::TextMesh* _display() const;

protected:
    void start() override;
    void update() override;
    /// Keeps the text at the box's place on screen, whatever the camera does.
    void lateUpdate() override;

private:
    float m_accum = 0; ///< real seconds of the frames counted
    int m_frames = 0;
    float m_timeleft = 0;
    float m_value = 0;
    std::string m_text;
    eng::Ref<eng::TextMesh> m_display;
    std::vector<eng::Ref<eng::TextMesh>> m_outline; ///< copies behind the text, shifted each way
};

} // namespace zanu
