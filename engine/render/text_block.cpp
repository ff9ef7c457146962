/*
 * Turns marked-up text into wrapped lines of styled runs and builds one TextMesh child per run.
 * Parse makes word, space and break tokens, layout measures them into lines_ and height_, and
 * refresh redoes the layout and the children when a remembered input has changed. Both
 * preferredHeight and lines go through refresh, so merely asking for a height can replace the
 * child nodes.
 */
#include "engine/render/text_block.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/text_mesh.h"

namespace eng {
namespace {

bool ParseColor(std::string_view hex, Color& out) {
    if (hex.size() != 7 || hex[0] != '#') return false;
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(hex.data() + 1, hex.data() + 7, value, 16);
    // All six digits must be consumed, so "#12G456" is refused; out is written only on success.
    if (ec != std::errc() || ptr != hex.data() + 7) return false;
    out = Color::hex(value);
    return true;
}

bool ParseFactor(std::string_view text, float& out) {
    std::string s(text);
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // The end check refuses trailing characters such as "2x", and the negated range test refuses
    // NaN as well as values outside the limits.
    if (end != s.c_str() + s.size() || !(f > 0.1f && f <= 10.0f)) return false;
    out = f;
    return true;
}

} // namespace

std::vector<TextBlock::Token> TextBlock::Parse(std::string_view markup, Color baseColor) {
    std::vector<Token> tokens;
    // The base style at the bottom is never popped, so stack.back() stays valid and surplus
    // closing tags have no effect.
    std::vector<Style> stack{Style{false, 1, baseColor}};
    std::string word;
    auto flush = [&] {
        if (!word.empty()) tokens.push_back({Token::Kind::Word, std::move(word), stack.back()});
        // A moved-from string has an unspecified value, so it is cleared before more characters
        // are added.
        word.clear();
    };
    auto push = [&](Token::Kind kind) {
        flush();
        // A space counts only straight after a word, which collapses runs of blanks and drops
        // those at the start of the text or after a break.
        if (kind == Token::Kind::Space && (tokens.empty() || tokens.back().kind != Token::Kind::Word)) return;
        tokens.push_back({kind, kind == Token::Kind::Space ? " " : "", stack.back()});
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '\n') {
            push(Token::Kind::Break);
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            push(Token::Kind::Space);
            ++i;
            continue;
        }
        if (c == '<') {
            const std::size_t close = markup.find('>', i);
            // A '<' with no '>' within 32 characters, or with an unknown tag, falls through and is
            // kept as ordinary text.
            if (close != std::string_view::npos && close - i <= 32) {
                const std::string_view tag = markup.substr(i + 1, close - i - 1);
                // Tags edit a copy of the current style, so nested tags add to what is already in
                // force.
                Style next = stack.back();
                bool known = true, opens = true;
                if (tag == "b") next.bold = true;
                else if (tag.starts_with("size=") && ParseFactor(tag.substr(5), next.size)) {
                } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), next.color)) {
                } else if (tag == "br") {
                    push(Token::Kind::Break);
                    i = close + 1;
                    continue;
                } else if (tag == "/b" || tag == "/size" || tag == "/color") opens = false;
                else known = false;
                if (known) {
                    // Letters before the tag must keep their old style: "ab<b>c" becomes the two
                    // word tokens "ab" and "c" with no space between them.
                    flush();
                    if (opens) stack.push_back(next);
                    else if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        word.push_back(c);
        ++i;
    }
    flush();
    return tokens;
}

const Font* TextBlock::fontFor(const Style& style) const {
    if (style.bold && boldFont) return boldFont.get();
    return font.get();
}

float TextBlock::measure(const std::string& s, const Style& style) const {
    const Font* f = fontFor(style);
    if (!f || s.empty()) return 0;
    // Measured at a fixed pixel size and then scaled to world units: a string kPixelsPerLine
    // pixels wide, at fontSize 0.5 and style size 2, is 1 unit wide.
    return f->pick(s).measureWidth(s, kPixelsPerLine) * fontSize * style.size / kPixelsPerLine;
}

void TextBlock::layout() {
    lines_.clear();
    height_ = 0;
    std::string_view source = text;
    if (source.size() > kMaxBytes) {
        Log::error("TextBlock: text of ", source.size(), " bytes cut to ", kMaxBytes);
        source = source.substr(0, kMaxBytes);
    }
    if (!font) return;
    const std::vector<Token> tokens = Parse(source, color);
    Line line;
    float pendingSpace = 0; // width of a space waiting between two words
    Style spaceStyle;
    auto lineHeight = [this](const Line& l) {
        float h = 0;
        for (const Run& r : l.runs) h = std::max(h, r.style.size);
        // A line without runs gets factor 1, so consecutive breaks still leave blank lines of
        // normal height.
        return (h > 0 ? h : 1.0f) * fontSize * lineSpacing;
    };
    auto endLine = [&] {
        line.height = lineHeight(line);
        height_ += line.height;
        lines_.push_back(std::move(line));
        line = Line{};
        // A space still waiting when the line ends is dropped, so it does not widen the line and
        // upset centre or right alignment.
        pendingSpace = 0;
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Break) {
            endLine();
            continue;
        }
        if (t.kind == Token::Kind::Space) {
            if (!line.runs.empty()) {
                pendingSpace = measure(" ", t.style);
                spaceStyle = t.style;
            }
            continue;
        }
        const float w = measure(t.text, t.style);
        // With width 10, a line at 7, a space of 1 and a word of 3 need 11, so the word wraps. A
        // word on an empty line is placed even when it is too wide.
        if (!line.runs.empty() && line.width + pendingSpace + w > width) endLine();
        if (!line.runs.empty() && pendingSpace > 0) {
            Run& last = line.runs.back();
            if (last.style == spaceStyle) last.text += " ";
            else line.runs.push_back({" ", spaceStyle, line.width, 0});
            // This covers both branches above: a run made just for the space starts at width 0 and
            // gets its width here.
            line.runs.back().width += pendingSpace;
            line.width += pendingSpace;
        }
        pendingSpace = 0;
        // Joining neighbours of equal style keeps the number of child nodes down.
        if (!line.runs.empty() && line.runs.back().style == t.style) {
            line.runs.back().text += t.text;
            line.runs.back().width += w;
        } else {
            line.runs.push_back({t.text, t.style, line.width, w});
        }
        line.width += w;
    }
    // The last line usually has no break after it, so it is closed here.
    if (!line.runs.empty()) endLine();
}

float TextBlock::preferredHeight() {
    refresh();
    return height_;
}

const std::vector<TextBlock::Line>& TextBlock::lines() {
    refresh();
    return lines_;
}

void TextBlock::refresh() {
    if (built_ && laidText_ == text && laidFont_ == font.get() && laidSize_ == fontSize && laidWidth_ == width &&
        laidColor_ == color && laidAlignment_ == alignment)
        return;
    layout();
    laidText_ = text;
    laidFont_ = font.get();
    laidSize_ = fontSize;
    laidWidth_ = width;
    laidColor_ = color;
    laidAlignment_ = alignment;
    built_ = true;

    while (node().childCount() > 0) {
        Node* child = node().child(node().childCount() - 1);
        // Detaching first lowers childCount at once, so the loop ends even if destruction is
        // completed later. Every child is removed, not only the runs, so nothing else should be
        // parented here.
        child->setParent(nullptr, false);
        child->destroy();
    }
    float y = 0;
    for (const Line& l : lines_) {
        // With width 10 and a line of 6, centring shifts by 2 and right alignment by 4; a line
        // wider than the block gets a negative shift.
        const float shift = alignment == TextAlignment::Left     ? 0
                            : alignment == TextAlignment::Center ? (width - l.width) / 2
                                                                 : width - l.width;
        for (const Run& r : l.runs) {
            Node* n = node().createChild("run");
            // Lines go down along negative y, and a smaller run is centred in its line: a run 0.5
            // high in a line of 1 is lowered by 0.25.
            n->setLocalPosition({shift + r.x, -y - (l.height - r.style.size * fontSize) / 2, 0});
            auto* mesh = n->add<TextMesh>();
            mesh->text = r.text;
            mesh->font = r.style.bold && boldFont ? boldFont : font;
            mesh->fontSize = kPixelsPerLine;
            // The mesh's fontSize is fixed at the value measure uses, so the run's world size is
            // set through characterSize instead.
            mesh->characterSize = r.style.size * fontSize / (kPixelsPerLine * 0.1f);
            mesh->color = r.style.color;
            mesh->anchor = TextAnchor::UpperLeft;
        }
        y += l.height;
    }
}

} // namespace eng
