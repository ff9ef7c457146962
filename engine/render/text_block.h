#pragma once
// A block of text wrapped to a width, with simple markup, drawn as one text object per run of a
// line (children of its node, placed from the node's origin downwards):
//   <b>bold</b>   <size=1.5>a factor of the block's size</size>   <color=#RRGGBB>colour</color>
//   <br> or a line break: a new line; an empty line between paragraphs stays.
// A tag that is not one of these is shown as text. Words wrap at spaces; a word wider than the
// block gets a line of its own. preferredHeight() is the height the wrapped text takes.
// Text beyond kMaxBytes is cut off (with an error line): the block is for packaged documents.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/text_rasterizer.h"

namespace eng {

class TextBlock : public Component {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    /// Pixels of the rasterised runs per line.
    static constexpr int kPixelsPerLine = 32;

    struct Style {
        bool bold = false;
        float size = 1; ///< factor of `fontSize`
        Color color = Color::white();
        bool operator==(const Style&) const = default;
    };
    struct Run {
        std::string text;
        Style style;
        float x = 0; ///< from the line's start, world units
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
        float height = 0;
    };

    std::string text;
    std::shared_ptr<Font> font;
    /// Used for <b>; the regular font when unset.
    std::shared_ptr<Font> boldFont;
    /// World height of one line at size 1.
    float fontSize = 0.05f;
    /// World width the words wrap to.
    float width = 1;
    float lineSpacing = 1.25f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;

    /// Lays out (when something changed) and returns the wrapped text's height in world units.
    float preferredHeight();
    const std::vector<Line>& lines();
    /// Lays out and makes the child text objects again when something changed.
    void refresh();

    /// The styled words of `markup` (spaces and breaks as their own tokens); for tests and fuzzing.
    struct Token {
        enum class Kind { Word, Space, Break } kind = Kind::Word;
        std::string text;
        Style style;
    };
    static std::vector<Token> Parse(std::string_view markup, Color baseColor);

protected:
    void lateUpdate() override { refresh(); }

private:
    void layout();
    float measure(const std::string& s, const Style& style) const;
    const Font* fontFor(const Style& style) const;

    std::vector<Line> lines_;
    float height_ = 0;
    std::string laidText_;
    const Font* laidFont_ = nullptr;
    float laidSize_ = -1, laidWidth_ = -1;
    Color laidColor_;
    TextAlignment laidAlignment_ = TextAlignment::Left;
    bool built_ = false;
};

} // namespace eng
