#include "plugins/draw/paint_surface.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drawplugin {
namespace {

inline unsigned Mul255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

eng::Color32 Premultiply(eng::Color32 c) {
    return {static_cast<std::uint8_t>(Mul255(c.r, c.a)), static_cast<std::uint8_t>(Mul255(c.g, c.a)),
            static_cast<std::uint8_t>(Mul255(c.b, c.a)), c.a};
}

// Premultiplied `s` at coverage k over premultiplied `d`.
inline eng::Color32 Over(eng::Color32 d, eng::Color32 s, unsigned k) {
    const unsigned sa = Mul255(s.a, k), inv = 255 - sa;
    return {static_cast<std::uint8_t>(Mul255(s.r, k) + Mul255(d.r, inv)),
            static_cast<std::uint8_t>(Mul255(s.g, k) + Mul255(d.g, inv)),
            static_cast<std::uint8_t>(Mul255(s.b, k) + Mul255(d.b, inv)),
            static_cast<std::uint8_t>(sa + Mul255(d.a, inv))};
}

inline eng::Color32 Straight(eng::Color32 p) {
    if (p.a == 255 || p.a == 0) return p.a ? p : eng::Color32{0, 0, 0, 0};
    auto c = [&](unsigned v) { return static_cast<std::uint8_t>(std::min(255u, (v * 255 + p.a / 2) / p.a)); };
    return {c(p.r), c(p.g), c(p.b), p.a};
}

// Water without its picture yet shows as a light blue film (premultiplied).
const eng::Color32 kWaterFilm = Premultiply({0x7F, 0xD1, 0xFF, 110});

} // namespace

PaintSurface::PaintSurface(eng::Texture::Handle texture, const eng::Image& picture, const eng::Image* shape,
                           bool isWheel)
    : texture_(texture), width_(std::max(1, picture.width)), height_(std::max(1, picture.height)), isWheel_(isWheel) {
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    const eng::Image& clip = shape && shape->width == width_ && shape->height == height_ ? *shape : picture;
    shape_.reset(width_, height_, 0);
    for (std::size_t i = 0; i < clip.pixels.size() && i < n; ++i) shape_.values[i] = clip.pixels[i].a;
    picture_.assign(n, eng::Color32{0, 0, 0, 0});
    for (std::size_t i = 0; i < picture.pixels.size() && i < n; ++i) picture_[i] = Premultiply(picture.pixels[i]);
    if (!isWheel_) paint_.assign(n, eng::Color32{0, 0, 0, 0});
    for (auto& p : planes_) p.reset(width_, height_, 0);
    spans_.reset(width_, height_);
    rinsedFrom_ = driedFrom_ = height_;
}

void PaintSurface::setPattern(Layer layer, std::shared_ptr<const eng::Image> pattern) {
    const int l = static_cast<int>(layer);
    if (patterns_[l] == pattern) return;
    patterns_[l] = std::move(pattern);
    premulPatterns_[l].clear();
    patternW_[l] = patternH_[l] = 0;
    if (const eng::Image* p = patterns_[l].get(); p && p->width > 0 && p->height > 0 &&
                                                  p->pixels.size() == static_cast<std::size_t>(p->width) * p->height) {
        patternW_[l] = p->width;
        patternH_[l] = p->height;
        premulPatterns_[l].reserve(p->pixels.size());
        for (const auto& c : p->pixels) premulPatterns_[l].push_back(Premultiply(c));
    }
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
    painted_ = true;
    const eng::Color32 premul = Premultiply(color);
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart))
        tip.forEachRow(width_, height_, cx, cy, [&](int row, int a, int b, const std::uint8_t* cov) {
            eng::Color32* paint = paint_.data() + static_cast<std::size_t>(row) * width_;
            const std::uint8_t* shape = shape_.row(row);
            for (int x = a; x < b; ++x)
                if (const unsigned k = Mul255(cov[x - a], shape[x])) paint[x] = Over(paint[x], premul, k);
            spans_.add(row, a, b);
        });
}

void PaintSurface::stamp(const eng::Image& picture, int cx, int cy) {
    if (isWheel_ || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return;
    painted_ = true;
    const int left = cx - picture.width / 2, bottom = cy - picture.height / 2;
    for (int py = 0; py < picture.height; ++py) {
        const int row = bottom + py;
        if (row < 0 || row >= height_) continue;
        const int a = std::max(0, left), b = std::min(width_, left + picture.width);
        if (a >= b) continue;
        eng::Color32* paint = paint_.data() + static_cast<std::size_t>(row) * width_;
        const std::uint8_t* shape = shape_.row(row);
        for (int x = a; x < b; ++x) {
            const eng::Color32 s = picture.pixels[static_cast<std::size_t>(py) * picture.width + (x - left)];
            if (s.a && shape[x]) paint[x] = Over(paint[x], Premultiply(s), shape[x]);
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

#if defined(__SSE2__)
namespace {
// a * b / 255 in 16-bit lanes holding 0..255.
inline __m128i MulDiv255x(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i AlphaLanes(__m128i px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); }
// Premultiplied src over acc, two pixels in 16-bit lanes.
inline __m128i OverX(__m128i acc, __m128i src) {
    return _mm_add_epi16(src, MulDiv255x(acc, _mm_sub_epi16(_mm_set1_epi16(255), AlphaLanes(src))));
}
} // namespace
#endif

void PaintSurface::compose(eng::Color32* out, int row, int x0, int x1) const {
    const std::size_t at = static_cast<std::size_t>(row) * width_;
    const std::uint8_t* shape = shape_.row(row);
    const eng::Color32* picture = picture_.data() + at;
    const eng::Color32* paint = painted_ ? paint_.data() + at : nullptr;
    // Per layer: its coverage row and the pattern row it tiles with.
    const std::uint8_t* masks[kLayerCount];
    const eng::Color32* patternRow[kLayerCount];
    for (int l = 0; l < kLayerCount; ++l) {
        masks[l] = planes_[l].row(row);
        patternRow[l] = patternW_[l] ? premulPatterns_[l].data() + static_cast<std::size_t>(row % patternH_[l]) * patternW_[l]
                                     : nullptr;
    }
    auto one = [&](int x) {
        const unsigned s = shape[x];
        if (s == 0) {
            out[x] = {0, 0, 0, 0};
            return;
        }
        eng::Color32 acc = picture[x];
        if (paint && paint[x].a) acc = Over(acc, paint[x], 255);
        for (int l = 0; l < kLayerCount; ++l) {
            const unsigned m = masks[l][x];
            if (m == 0) continue;
            const unsigned k = s == 255 ? m : Mul255(m, s);
            if (patternRow[l]) acc = Over(acc, patternRow[l][x % patternW_[l]], k);
            else if (l == static_cast<int>(Layer::water)) acc = Over(acc, kWaterFilm, k);
        }
        out[x] = Straight(acc);
    };
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time inside the shape; edges, pattern seams and the film go one by one.
    const __m128i zero = _mm_setzero_si128();
    auto load4 = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto word = [](const std::uint8_t* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    // Where each pattern is at x, advanced without a division per group.
    int offset[kLayerCount];
    for (int l = 0; l < kLayerCount; ++l) offset[l] = patternW_[l] ? x % patternW_[l] : 0;
    auto advance = [&] {
        for (int l = 0; l < kLayerCount; ++l)
            if (patternW_[l] && (offset[l] += 4) >= patternW_[l]) offset[l] -= patternW_[l];
    };
    for (; x + 4 <= x1; x += 4, advance()) {
        bool simple = word(shape + x) == 0xFFFFFFFFu;
        for (int l = 0; simple && l < kLayerCount; ++l)
            if (word(masks[l] + x) != 0) simple = patternRow[l] && offset[l] + 4 <= patternW_[l];
        if (!simple) {
            for (int i = 0; i < 4; ++i) one(x + i);
            continue;
        }
        const __m128i pic = load4(picture + x);
        __m128i lo = _mm_unpacklo_epi8(pic, zero), hi = _mm_unpackhi_epi8(pic, zero);
        if (paint) {
            const __m128i p = load4(paint + x);
            lo = OverX(lo, _mm_unpacklo_epi8(p, zero));
            hi = OverX(hi, _mm_unpackhi_epi8(p, zero));
        }
        for (int l = 0; l < kLayerCount; ++l) {
            const std::uint32_t m4 = word(masks[l] + x);
            if (m4 == 0) continue;
            const __m128i w = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(m4)), zero);
            const __m128i t = _mm_unpacklo_epi16(w, w);
            const __m128i covLo = _mm_unpacklo_epi32(t, t), covHi = _mm_unpackhi_epi32(t, t);
            const __m128i pat = load4(patternRow[l] + offset[l]);
            lo = OverX(lo, MulDiv255x(_mm_unpacklo_epi8(pat, zero), covLo));
            hi = OverX(hi, MulDiv255x(_mm_unpackhi_epi8(pat, zero), covHi));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        for (int i = 0; i < 4; ++i)
            if (out[x + i].a != 255) out[x + i] = Straight(out[x + i]);
    }
#endif
    for (; x < x1; ++x) one(x);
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
