#include "engine/backends/headless/software_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/texture.h"

namespace eng {

namespace {

using i64 = std::int64_t;
constexpr double kFixedOne = 65536.0;

/// Exact round(x / 255) for 0 <= x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// Screen position to texel coordinates, an affine map.
struct TexelMap {
    double originU, originV;  // texel coordinates at screen (0, 0)
    double dudx, dvdx, dudy, dvdy;
};

/// The map through three screen points and their texel coordinates; false when degenerate.
bool solveMap(const Vec2 p[3], const double t[3][2], TexelMap& map) {
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const double e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return false;
    const double f1u = t[1][0] - t[0][0], f1v = t[1][1] - t[0][1];
    const double f2u = t[2][0] - t[0][0], f2v = t[2][1] - t[0][1];
    map.dudx = (f1u * e2y - f2u * e1y) / det;
    map.dvdx = (f1v * e2y - f2v * e1y) / det;
    map.dudy = (f2u * e1x - f1u * e2x) / det;
    map.dvdy = (f2v * e1x - f1v * e2x) / det;
    map.originU = t[0][0] - map.dudx * p[0].x - map.dudy * p[0].y;
    map.originV = t[0][1] - map.dvdx * p[0].x - map.dvdy * p[0].y;
    return std::isfinite(map.dudx) && std::isfinite(map.dvdx) && std::isfinite(map.dudy) &&
           std::isfinite(map.dvdy) && std::isfinite(map.originU) && std::isfinite(map.originV);
}

/// What a span reads from: texels plus the clamp window, or a flat colour.
struct Source {
    const Color32* texels = nullptr;
    int stride = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Color32 tint;
};

// Pixels travel as one 32-bit word (bytes R, G, B, A in memory); channel pairs R+B and G+A are
// worked on together in the 16-bit halves of a word.
constexpr std::uint32_t kLowPair = 0x00FF00FFu;

inline std::uint32_t load(const Color32& c) { return std::bit_cast<std::uint32_t>(c); }
inline void store(Color32& c, std::uint32_t w) { c = std::bit_cast<Color32>(w); }

inline std::uint32_t alphaOf(std::uint32_t w) { return w >> 24; }

#if !defined(__SSE2__)
/// Per channel (a·(256 − f) + b·f) / 256, f in 0..256.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t lo = (((a & kLowPair) * g + (b & kLowPair) * f) >> 8) & kLowPair;
    const std::uint32_t hi = (((a >> 8) & kLowPair) * g + ((b >> 8) & kLowPair) * f) & ~kLowPair;
    return lo | hi;
}
#endif

/// Texel times tint, channel by channel.
inline std::uint32_t modulate(std::uint32_t texel, Color32 tint) {
    const std::uint32_t r = div255((texel & 255) * tint.r), g = div255(((texel >> 8) & 255) * tint.g);
    const std::uint32_t b = div255(((texel >> 16) & 255) * tint.b), a = div255((texel >> 24) * tint.a);
    return r | (g << 8) | (b << 16) | (a << 24);
}

/// "Source over" with straight alpha: rgb = s·a + d·(1 − a), alpha = a + d·(1 − a).
inline std::uint32_t blendOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = alphaOf(src), ia = 255 - a;
    // With the source alpha byte set to 255, the alpha lane computes a + d·(1 − a) exactly.
    const std::uint32_t s = src | 0xFF000000u;
    std::uint32_t lo = (s & kLowPair) * a + (dst & kLowPair) * ia + 0x00800080u;
    lo = ((lo + ((lo >> 8) & kLowPair)) >> 8) & kLowPair;
    std::uint32_t hi = ((s >> 8) & kLowPair) * a + ((dst >> 8) & kLowPair) * ia + 0x00800080u;
    hi = (hi + ((hi >> 8) & kLowPair)) & ~kLowPair;
    return lo | hi;
}

struct FlatSampler {
    static std::uint32_t at(const Source& s, i64, i64) { return load(s.tint); }
};

struct NearestSampler {
    static std::uint32_t at(const Source& s, i64 u, i64 v) {
        const int x = static_cast<int>(std::clamp<i64>(u >> 16, s.minX, s.maxX));
        const int y = static_cast<int>(std::clamp<i64>(v >> 16, s.minY, s.maxY));
        return load(s.texels[y * s.stride + x]);
    }
};

struct BilinearSampler {
    static std::uint32_t at(const Source& s, i64 u, i64 v) {
        // Texel centres sit half a texel in.
        u -= 32768;
        v -= 32768;
        const i64 ux = u >> 16, vy = v >> 16;
        const std::uint32_t fx = static_cast<std::uint32_t>((u >> 8) & 255);
        const std::uint32_t fy = static_cast<std::uint32_t>((v >> 8) & 255);
        const int x0 = static_cast<int>(std::clamp<i64>(ux, s.minX, s.maxX));
        const int x1 = static_cast<int>(std::clamp<i64>(ux + 1, s.minX, s.maxX));
        const Color32* row0 = s.texels + static_cast<int>(std::clamp<i64>(vy, s.minY, s.maxY)) * s.stride;
        const Color32* row1 = s.texels + static_cast<int>(std::clamp<i64>(vy + 1, s.minY, s.maxY)) * s.stride;
#if defined(__SSE2__)
        // 16-bit lanes: the two texels of a row side by side; lerp the rows, then the halves.
        const __m128i zero = _mm_setzero_si128();
        const __m128i bottom = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(load(row0[x1])), static_cast<int>(load(row0[x0]))), zero);
        const __m128i top = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(load(row1[x1])), static_cast<int>(load(row1[x0]))), zero);
        const __m128i wy = _mm_set1_epi16(static_cast<short>(fy));
        const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy));
        const __m128i column = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(bottom, wy0), _mm_mullo_epi16(top, wy)), 8);
        const short gx = static_cast<short>(fx), gx0 = static_cast<short>(256 - fx);
        const __m128i weighted = _mm_mullo_epi16(column, _mm_set_epi16(gx, gx, gx, gx, gx0, gx0, gx0, gx0));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
        const std::uint32_t bottom = lerpPixel(load(row0[x0]), load(row0[x1]), fx);
        const std::uint32_t top = lerpPixel(load(row1[x0]), load(row1[x1]), fx);
        return lerpPixel(bottom, top, fy);
#endif
    }
};

/// Blends `count` source pixels over the destination row ("source over", straight alpha).
/// Exact for alpha 0 and 255 as well, so no per-pixel branches are needed.
void blendRow(Color32* dst, const std::uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, channels widened to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto blendPair = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i ia = _mm_sub_epi16(all255, a);
        s = _mm_or_si128(s, alphaLanes);  // alpha lane becomes a + d·(1 − a)
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blendPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) store(dst[i], blendOver(src[i], load(dst[i])));
}

template <class Sampler, bool Tinted>
void drawSpan(Color32* dst, int count, i64 u, i64 v, i64 du, i64 dv, const Source& src) {
    // Sample a chunk into a small buffer, then blend the chunk in one pass.
    constexpr int kChunk = 256;
    std::uint32_t texels[kChunk];
    for (int start = 0; start < count; start += kChunk) {
        const int n = std::min(kChunk, count - start);
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            std::uint32_t texel = Sampler::at(src, u, v);
            if constexpr (Tinted) texel = modulate(texel, src.tint);
            texels[i] = texel;
        }
        blendRow(dst + start, texels, n);
    }
}

using SpanFn = void (*)(Color32*, int, i64, i64, i64, i64, const Source&);

SpanFn pickSpan(const DrawCommand& cmd) {
    const bool tinted = !(cmd.tint == Color32(255, 255, 255, 255));
    if (!cmd.texture) return &drawSpan<FlatSampler, false>;
    if (cmd.texture->filterMode() == FilterMode::Point) {
        return tinted ? &drawSpan<NearestSampler, true> : &drawSpan<NearestSampler, false>;
    }
    return tinted ? &drawSpan<BilinearSampler, true> : &drawSpan<BilinearSampler, false>;
}

/// Fills a convex polygon, one span per row, pixel centres inside half-open edges.
void fillConvex(const Vec2* pts, int n, const TexelMap& map, const Source& src, SpanFn span, Color32* frame,
                int width, int height) {
    double yMin = pts[0].y, yMax = pts[0].y;
    for (int i = 1; i < n; ++i) {
        yMin = std::min<double>(yMin, pts[i].y);
        yMax = std::max<double>(yMax, pts[i].y);
    }
    const int rowBegin = static_cast<int>(std::clamp(std::ceil(yMin - 0.5), 0.0, static_cast<double>(height)));
    const int rowEnd = static_cast<int>(std::clamp(std::ceil(yMax - 0.5), 0.0, static_cast<double>(height)));
    for (int y = rowBegin; y < rowEnd; ++y) {
        const double yc = y + 0.5;
        double xl = HUGE_VAL, xr = -HUGE_VAL;
        for (int i = 0; i < n; ++i) {
            // Always from the lower end, so an edge shared by two quads gives both the same x.
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            if (yc < a.y || yc >= b.y) continue;
            const double x = a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (!(xl < xr)) continue;
        const int x0 = static_cast<int>(std::clamp(std::ceil(xl - 0.5), 0.0, static_cast<double>(width)));
        const int x1 = static_cast<int>(std::clamp(std::ceil(xr - 0.5), 0.0, static_cast<double>(width)));
        if (x0 >= x1) continue;
        const double xc = x0 + 0.5;
        const double u = map.originU + map.dudx * xc + map.dudy * yc;
        const double v = map.originV + map.dvdx * xc + map.dvdy * yc;
        span(frame + static_cast<std::size_t>(y) * width + x0, x1 - x0, std::llround(u * kFixedOne),
             std::llround(v * kFixedOne), std::llround(map.dudx * kFixedOne), std::llround(map.dvdx * kFixedOne), src);
    }
}

bool finite(const DrawCommand& cmd) {
    for (const Vec2& p : cmd.corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    return std::isfinite(cmd.uv.x) && std::isfinite(cmd.uv.y) && std::isfinite(cmd.uv.w) && std::isfinite(cmd.uv.h);
}

/// Texel index range covered by [a, b] of a normalised axis of `size` texels.
void texelRange(float a, float b, int size, int& lo, int& hi) {
    const double mn = std::min(a, b) * static_cast<double>(size), mx = std::max(a, b) * static_cast<double>(size);
    lo = static_cast<int>(std::clamp(std::floor(mn + 1e-3), 0.0, size - 1.0));
    hi = static_cast<int>(std::clamp(std::ceil(mx - 1e-3) - 1, 0.0, size - 1.0));
    if (hi < lo) hi = lo;
}

} // namespace

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) : width_(0), height_(0) { resize(width, height); }

void SoftwareRenderBackend::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    frame_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
}

void SoftwareRenderBackend::clear(Color color) { std::fill(frame_.begin(), frame_.end(), Color32::from(color)); }

void SoftwareRenderBackend::draw(std::span<const DrawCommand> commands) {
    for (const DrawCommand& cmd : commands) {
        if (cmd.tint.a == 0 || !finite(cmd)) continue;
        drawQuad(cmd);
    }
}

void SoftwareRenderBackend::drawQuad(const DrawCommand& cmd) {
    Source src;
    src.tint = cmd.tint;
    int texW = 1, texH = 1;
    if (cmd.texture) {
        texW = cmd.texture->width();
        texH = cmd.texture->height();
        src.texels = cmd.texture->pixels().data();
        src.stride = texW;
        texelRange(cmd.uv.x, cmd.uv.xMax(), texW, src.minX, src.maxX);
        texelRange(cmd.uv.y, cmd.uv.yMax(), texH, src.minY, src.maxY);
    }
    const double u0 = cmd.uv.x * static_cast<double>(texW), u1 = cmd.uv.xMax() * static_cast<double>(texW);
    const double v0 = cmd.uv.y * static_cast<double>(texH), v1 = cmd.uv.yMax() * static_cast<double>(texH);
    const double texel[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const SpanFn span = pickSpan(cmd);
    const auto& c = cmd.corners;

    // A parallelogram (every affine image of a rectangle) is one polygon with one texture map;
    // any other quad is split into two triangles along the 0-2 diagonal.
    const Vec2 expected = c[1] + c[3] - c[0];
    const float scale = std::max({std::fabs(c[1].x - c[0].x), std::fabs(c[1].y - c[0].y),
                                  std::fabs(c[3].x - c[0].x), std::fabs(c[3].y - c[0].y), 1.0f});
    if (Vec2::distance(expected, c[2]) <= 1e-4f * scale) {
        const Vec2 pts[3] = {c[0], c[1], c[3]};
        const double tex[3][2] = {{texel[0][0], texel[0][1]}, {texel[1][0], texel[1][1]}, {texel[3][0], texel[3][1]}};
        TexelMap map;
        if (solveMap(pts, tex, map)) fillConvex(c.data(), 4, map, src, span, frame_.data(), width_, height_);
        return;
    }
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : triangles) {
        const Vec2 pts[3] = {c[tri[0]], c[tri[1]], c[tri[2]]};
        const double tex[3][2] = {{texel[tri[0]][0], texel[tri[0]][1]},
                                  {texel[tri[1]][0], texel[tri[1]][1]},
                                  {texel[tri[2]][0], texel[tri[2]][1]}};
        TexelMap map;
        if (solveMap(pts, tex, map)) fillConvex(pts, 3, map, src, span, frame_.data(), width_, height_);
    }
}

bool SoftwareRenderBackend::readPixels(std::vector<Color32>& out) {
    out = frame_;
    return true;
}

Color32 SoftwareRenderBackend::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return frame_[static_cast<std::size_t>(y) * width_ + x];
}

} // namespace eng
