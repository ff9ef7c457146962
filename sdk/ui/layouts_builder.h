#pragma once
// Builds the Layouts object of the SDK root: the UI camera, the fader in front of every panel,
// the touch blockers behind them, the dark background and the textures and font of the panels.
namespace eng {
class Node;
}

namespace zanu {

class Layouts;

class LayoutsBuilder {
public:
    /// Where the panel textures are found among the assets.
    static constexpr const char* kTextureFolder = "Zanu/UI/Textures/";
    /// The UI camera sits this far in front of the Layouts object; panels lie at camera z + their offset.
    static constexpr float kCameraZ = -10;
    static constexpr float kFaderZ = 1;
    static constexpr float kDarkBackgroundZ = 6;
    /// The banner background lies behind the banner (z 4) and in front of the dark background.
    static constexpr float kBannerFonZ = 5.5f;
    static constexpr float kBlockersZ = 9;
    /// Drawn after the game's cameras.
    static constexpr float kCameraDepth = 10;

    /// Adds a child "Layouts" to `_root` and returns its component (Init not yet run).
    static Layouts* Build(eng::Node& _root);
};

} // namespace zanu
