#include "plugins/draw/paint_surface.h"

#include <algorithm>

namespace drawplugin {
namespace {

inline unsigned Mul255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// src over dst, both premultiplied.
struct Premul {
    unsigned r = 0, g = 0, b = 0, a = 0;
    void over(unsigned sr, unsigned sg, unsigned sb, unsigned sa) {
        const unsigned k = 255 - sa;
        r = sr + Mul255(r, k);
        g = sg + Mul255(g, k);
        b = sb + Mul255(b, k);
        a = sa + Mul255(a, k);
    }
    eng::Color32 straight() const {
        if (a == 0) return {0, 0, 0, 0};
        auto c = [this](unsigned v) { return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a)); };
        return {c(r), c(g), c(b), static_cast<std::uint8_t>(a)};
    }
    // A straight-alpha colour at an extra coverage.
    void over(eng::Color32 c, unsigned coverage) {
        const unsigned a8 = Mul255(c.a, coverage);
        if (a8 == 0) return;
        over(Mul255(c.r, a8), Mul255(c.g, a8), Mul255(c.b, a8), a8);
    }
};

constexpr eng::Color32 kWaterFilm{0x7F, 0xD1, 0xFF, 110};

} // namespace

PaintSurface::PaintSurface(eng::Texture::Handle texture, const eng::Image& clip, bool isWheel)
    : texture_(texture), width_(std::max(1, clip.width)), height_(std::max(1, clip.height)), isWheel_(isWheel) {
    shape_.reset(width_, height_, 0);
    for (std::size_t i = 0; i < clip.pixels.size() && i < shape_.values.size(); ++i) shape_.values[i] = clip.pixels[i].a;
    base_.assign(static_cast<std::size_t>(width_) * height_, eng::Color32{0, 0, 0, 0});
    if (isWheel_) std::copy_n(clip.pixels.begin(), std::min(clip.pixels.size(), base_.size()), base_.begin());
    for (auto& p : planes_) p.reset(width_, height_, 0);
    spans_.reset(width_, height_);
    rinsedFrom_ = driedFrom_ = height_;
}

void PaintSurface::setPattern(Layer layer, std::shared_ptr<const eng::Image> pattern) {
    if (patterns_[static_cast<int>(layer)] == pattern) return;
    patterns_[static_cast<int>(layer)] = std::move(pattern);
    spans_.addRows(0, height_ - 1);
}

void PaintSurface::fill(Layer layer, std::uint8_t value) {
    A8Plane& p = planes_[static_cast<int>(layer)];
    for (std::size_t i = 0; i < p.values.size(); ++i) p.values[i] = shape_.values[i] ? value : 0;
    spans_.addRows(0, height_ - 1);
    anyChange();
}

void PaintSurface::eraseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    A8Plane& p = planes_[static_cast<int>(layer)];
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart)) tip.erase(p, cx, cy, &spans_);
}

void PaintSurface::raiseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    A8Plane& p = planes_[static_cast<int>(layer)];
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart))
        tip.raise(p, &shape_, cx, cy, &spans_);
    anyChange();
}

void PaintSurface::paintStroke(eng::Color32 color, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    if (isWheel_) return;
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart))
        tip.forEachRow(width_, height_, cx, cy, [&](int row, int a, int b, const std::uint8_t* cov) {
            eng::Color32* paint = base_.data() + static_cast<std::size_t>(row) * width_;
            const std::uint8_t* shape = shape_.row(row);
            for (int x = a; x < b; ++x) {
                const unsigned k = Mul255(cov[x - a], shape[x]);
                if (k == 0) continue;
                Premul acc;
                acc.over(paint[x], 255);
                acc.over(color, k);
                paint[x] = acc.straight();
            }
            spans_.add(row, a, b);
        });
}

void PaintSurface::stamp(const eng::Image& picture, int cx, int cy) {
    if (isWheel_ || picture.width <= 0 || picture.height <= 0) return;
    const int left = cx - picture.width / 2, bottom = cy - picture.height / 2;
    for (int py = 0; py < picture.height; ++py) {
        const int row = bottom + py;
        if (row < 0 || row >= height_) continue;
        const int a = std::max(0, left), b = std::min(width_, left + picture.width);
        if (a >= b) continue;
        eng::Color32* paint = base_.data() + static_cast<std::size_t>(row) * width_;
        const std::uint8_t* shape = shape_.row(row);
        for (int x = a; x < b; ++x) {
            const eng::Color32 s = picture.pixels[static_cast<std::size_t>(py) * picture.width + (x - left)];
            if (Mul255(s.a, shape[x]) == 0) continue;
            eng::Color32& d = paint[x];
            Premul acc;
            acc.over(d, 255);
            acc.over(s, shape[x]);
            d = acc.straight();
        }
        spans_.add(row, a, b);
    }
}

void PaintSurface::rinseFrom(int row) {
    row = std::clamp(row, 0, height_);
    if (row >= rinsedFrom_) return;
    for (int y = row; y < rinsedFrom_; ++y) {
        for (Layer l : {Layer::mud, Layer::dust, Layer::foam}) std::fill_n(planes_[static_cast<int>(l)].row(y), width_, 0);
        std::copy_n(shape_.row(y), width_, planes_[static_cast<int>(Layer::water)].row(y));
    }
    spans_.addRows(row, rinsedFrom_ - 1);
    rinsedFrom_ = row;
    driedFrom_ = height_; // the rinsed rows are wet again
}

void PaintSurface::dryFrom(int row) {
    row = std::clamp(row, 0, height_);
    if (row >= driedFrom_) return;
    for (int y = row; y < driedFrom_; ++y) std::fill_n(planes_[static_cast<int>(Layer::water)].row(y), width_, 0);
    spans_.addRows(row, driedFrom_ - 1);
    driedFrom_ = row;
}

void PaintSurface::compose(eng::Color32* out, int row, int x0, int x1) const {
    const std::uint8_t* shape = shape_.row(row);
    const eng::Color32* base = base_.data() + static_cast<std::size_t>(row) * width_;
    for (int x = x0; x < x1; ++x) {
        if (shape[x] == 0) {
            out[x] = isWheel_ ? base[x] : eng::Color32{0, 0, 0, 0};
            continue;
        }
        Premul acc;
        acc.over(base[x], 255);
        for (int l = 0; l < kLayerCount; ++l) {
            const std::uint8_t m = planes_[l].row(row)[x];
            if (m == 0) continue;
            const eng::Image* pattern = patterns_[l].get();
            if (!pattern || pattern->width <= 0 || pattern->height <= 0) {
                // Water without its picture yet shows as a light blue film.
                if (l == static_cast<int>(Layer::water)) acc.over(kWaterFilm, Mul255(m, shape[x]));
                continue;
            }
            const eng::Color32 p = pattern->pixels[static_cast<std::size_t>(row % pattern->height) * pattern->width +
                                                   static_cast<std::size_t>(x % pattern->width)];
            acc.over(p, Mul255(m, shape[x]));
        }
        out[x] = acc.straight();
    }
}

void PaintSurface::flush() {
    if (spans_.empty()) return;
    eng::Texture* texture = eng::Texture::find(texture_);
    if (texture && texture->width() == width_ && texture->height() == height_) {
        std::span<eng::Color32> pixels = texture->mutablePixels();
        for (int y = spans_.firstRow; y <= spans_.lastRow; ++y) {
            const int a = spans_.lo[static_cast<std::size_t>(y)], b = spans_.hi[static_cast<std::size_t>(y)];
            if (a < b) compose(pixels.data() + static_cast<std::size_t>(y) * width_, y, a, b);
        }
        texture->markRowsDirty(spans_.firstRow, spans_.lastRow);
    }
    spans_.clear();
}

} // namespace drawplugin
