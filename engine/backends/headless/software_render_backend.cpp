#include "engine/backends/headless/software_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backends/headless/raster_spans.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

using raster::Source;
using raster::SpanFn;
using i64 = std::int64_t;
// One texel in the 16.16 fixed point the spans take.
constexpr double kFixedOne = 65536.0;

/// Screen position to texel coordinates, an affine map.
struct TexelMap {
    double originU, originV;  // texel coordinates at screen (0, 0)
    double dudx, dvdx, dudy, dvdy;
};

/// The map through three screen points and their texel coordinates; false when degenerate.
bool solveMap(const Vec2 p[3], const double t[3][2], TexelMap& map) {
    // Works with edges from p[0], which leaves two equations per texel axis; det is twice the
    // triangle's signed area, so either winding works.
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const double e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return false;
    const double f1u = t[1][0] - t[0][0], f1v = t[1][1] - t[0][1];
    const double f2u = t[2][0] - t[0][0], f2v = t[2][1] - t[0][1];
    // Cramer's rule. For points (0,0), (10,0), (0,10) with u = 0, 20, 0, det is 100 and dudx =
    // 20·10 / 100 = 2 texels per pixel, while dudy is 0.
    map.dudx = (f1u * e2y - f2u * e1y) / det;
    map.dvdx = (f1v * e2y - f2v * e1y) / det;
    map.dudy = (f2u * e1x - f1u * e2x) / det;
    map.dvdy = (f2v * e1x - f1v * e2x) / det;
    map.originU = t[0][0] - map.dudx * p[0].x - map.dudy * p[0].y;
    map.originV = t[0][1] - map.dvdx * p[0].x - map.dvdy * p[0].y;
    // Very large corners can overflow to infinity or NaN, which the det test lets through;
    // fillConvex must not round such values to integers.
    return std::isfinite(map.dudx) && std::isfinite(map.dvdx) && std::isfinite(map.dudy) &&
           std::isfinite(map.dvdy) && std::isfinite(map.originU) && std::isfinite(map.originV);
}

/// Fills a convex polygon, one span per row, pixel centres inside half-open edges; only the
/// pixels inside `clip` are written, each exactly as the unclipped fill would write it.
void fillConvex(const Vec2* pts, int n, const TexelMap& map, const Source& src, SpanFn span, Color32* frame,
                int width, int height, const PixelRect& clip) {
    double yMin = pts[0].y, yMax = pts[0].y;
    for (int i = 1; i < n; ++i) {
        yMin = std::min<double>(yMin, pts[i].y);
        yMax = std::max<double>(yMax, pts[i].y);
    }
    const int rowBegin = static_cast<int>(std::clamp(std::ceil(yMin - 0.5), 0.0, static_cast<double>(height)));
    const int rowEnd = static_cast<int>(std::clamp(std::ceil(yMax - 0.5), 0.0, static_cast<double>(height)));
    for (int y = std::max(rowBegin, clip.y); y < std::min(rowEnd, clip.yMax()); ++y) {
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
        const int first = std::max(x0, clip.x), end = std::min(x1, clip.xMax());
        if (first >= end) continue;
        const double xc = x0 + 0.5;
        const double u = map.originU + map.dudx * xc + map.dudy * yc;
        const double v = map.originV + map.dvdx * xc + map.dvdy * yc;
        // The span starts where the whole span would and steps on to the clip in whole pixels.
        const i64 du = std::llround(map.dudx * kFixedOne), dv = std::llround(map.dvdx * kFixedOne);
        const i64 skip = first - x0;
        span(frame + static_cast<std::size_t>(y) * width + first, end - first, std::llround(u * kFixedOne) + skip * du,
             std::llround(v * kFixedOne) + skip * dv, du, dv, src);
    }
}

} // namespace

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) : width_(0), height_(0) {
    resize(width, height);
    setRasterPath(RasterPath::Best);
}

void SoftwareRenderBackend::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    frame_.assign(static_cast<std::size_t>(width_) * height_);
    whole_ = {0, 0, width_, height_};
    damage_.forget();  // the picture was wiped
}

void SoftwareRenderBackend::beginFrame() {
    if (recording_) drawRecorded();  // a frame that was never ended still counts
    if (mode_ == RedrawMode::Full) tallyFrame();
}

void SoftwareRenderBackend::tallyFrame() {
    ++tally_.frames;
    tally_.fullFrames += lastFrameWasFull();
    tally_.framePixels += static_cast<double>(width_) * height_;
    for (const PixelRect& r : changedRegions()) tally_.pixels += static_cast<double>(r.w) * r.h;
}

void SoftwareRenderBackend::clear(Color color) {
    if (mode_ == RedrawMode::Changed) {
        recorded_.push_back({true, Color32::from(color), {}});
        recording_ = true;
    } else fill(Color32::from(color), whole_);
}

void SoftwareRenderBackend::draw(std::span<const DrawCommand> commands) {
    for (const DrawCommand& cmd : commands) {
        if (!drawsSomething(cmd)) continue;
        if (mode_ == RedrawMode::Changed) {
            recorded_.push_back({false, {}, cmd});
            recording_ = true;
        } else {
            drawQuad(cmd, whole_);
        }
    }
}

void SoftwareRenderBackend::endFrame() {
    if (recording_) drawRecorded();
}

void SoftwareRenderBackend::setRedrawMode(RedrawMode mode) {
    if (recording_) drawRecorded();
    if (mode != mode_) damage_.forget();  // Full mode draws without keeping track
    mode_ = mode;
}

std::span<const PixelRect> SoftwareRenderBackend::changedRegions() const {
    if (mode_ == RedrawMode::Full) return {&whole_, 1};
    return damage_.regions();
}

void SoftwareRenderBackend::drawRecorded() {
    damage_.update(recorded_, width_, height_);
    if (cachedSize_.w != width_ || cachedSize_.h != height_) {
        cachedSize_ = whole_;
        tileCache_.reset(width_, height_, damage_.tileCount());
    }
    tallyFrame();
    if (damage_.full()) {
        for (std::uint32_t op = 0; op < recorded_.size(); ++op) draw(recorded_[op], damage_.reach(op));
    } else {
        // Runs of changed tiles along each tile row, so spans stay long.
        const int across = damage_.tilesAcross();
        for (int row = 0; row * across < damage_.tileCount(); ++row)
            for (int x = 0; x < across;) {
                if (!damage_.tileChanged(row * across + x)) {
                    ++x;
                    continue;
                }
                const int first = row * across + x;
                while (x < across && damage_.tileChanged(row * across + x)) ++x;
                drawTileRun(first, row * across + x);
            }
    }
    recorded_.clear();
    recording_ = false;
}

void SoftwareRenderBackend::drawTileRun(int firstTile, int endTile) {
    // Each tile starts from its kept bottom layers where they are still what this frame draws
    // first, and keeps the layers that stayed the same since the last frame for the next one.
    // Then the operations go in drawing order, each clipped to the stretch of neighbouring tiles
    // that need it: a tile needs operation i from its first one not kept on (an operation that
    // does not reach a tile draws nothing there).
    const auto end = static_cast<std::uint32_t>(recorded_.size());
    plans_.clear();
    pendingOps_.clear();
    for (int tile = firstTile; tile < endTile; ++tile) {
        const auto ops = damage_.tileOps(tile);
        const auto start =
            static_cast<std::size_t>(tileCache_.restore(tile, damage_.tileKeys(tile), damage_.tileRect(tile), frame_));
        const auto keep = static_cast<std::size_t>(damage_.unchangedPrefix(tile));
        plans_.push_back({start < ops.size() ? ops[start] : kNoOp,
                          keep > start ? (keep < ops.size() ? ops[keep] : end) : kNoOp, keep});
        pendingOps_.insert(pendingOps_.end(), ops.begin() + static_cast<std::ptrdiff_t>(start), ops.end());
    }
    std::sort(pendingOps_.begin(), pendingOps_.end());
    pendingOps_.erase(std::unique(pendingOps_.begin(), pendingOps_.end()), pendingOps_.end());
    pendingOps_.push_back(end);  // past the last operation: the tiles kept whole

    auto plan = [&](int tile) -> const TilePlan& { return plans_[static_cast<std::size_t>(tile - firstTile)]; };
    // Whether the tile draws operation `op`: it reaches the tile, above what the tile kept.
    auto needs = [&](int tile, std::uint32_t op) {
        const auto ops = damage_.tileOps(tile);
        return plan(tile).firstOp <= op && std::binary_search(ops.begin(), ops.end(), op);
    };
    for (const std::uint32_t op : pendingOps_) {
        for (int tile = firstTile; tile < endTile; ++tile)
            if (plan(tile).keepBefore == op)
                tileCache_.store(tile, damage_.tileKeys(tile).first(plan(tile).keep), damage_.tileRect(tile), frame_);
        if (op == end) break;
        const FrameOp& operation = recorded_[op];
        const PixelRect& reach = damage_.reach(op);
        for (int tile = firstTile; tile < endTile;) {
            if (!needs(tile, op)) {
                ++tile;
                continue;
            }
            const PixelRect from = damage_.tileRect(tile);
            while (tile < endTile && needs(tile, op)) ++tile;
            const PixelRect stretch{from.x, from.y, damage_.tileRect(tile - 1).xMax() - from.x, from.h};
            if (stretch.overlaps(reach)) draw(operation, stretch.intersection(reach));
        }
    }
}

void SoftwareRenderBackend::draw(const FrameOp& op, const PixelRect& clip) {
    if (op.isClear) fill(op.clearColour, clip);
    else drawQuad(op.command, clip);
}

void SoftwareRenderBackend::fill(Color32 colour, const PixelRect& clip) {
    if (clip == whole_) {
        std::fill_n(frame_.data(), frame_.size(), colour);
        return;
    }
    for (int y = clip.y; y < clip.yMax(); ++y) {
        Color32* row = frame_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + clip.x, row + clip.xMax(), colour);
    }
}

void SoftwareRenderBackend::setRasterPath(RasterPath path) {
    path_ = path;
    // The reference path gets kernels too, though its spans do not use them; that is why
    // rasterPathName tests the path first.
    kernels_ = path == RasterPath::Sse2 || !raster::avx2Kernels() ? &raster::baseKernels() : raster::avx2Kernels();
}

const char* SoftwareRenderBackend::rasterPathName() const {
    return path_ == RasterPath::Reference ? "reference" : kernels_->name;
}

void SoftwareRenderBackend::drawQuad(const DrawCommand& cmd, const PixelRect& clip) {
    Source src;
    src.tint = cmd.tint;
    src.kernels = kernels_;
    int texW = 1, texH = 1;
    if (cmd.texture) {
        src.bilinear = cmd.texture->filterMode() == FilterMode::Bilinear;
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
    const SpanFn span = raster::pickSpan(src, path_ != RasterPath::Reference);
    const auto& c = cmd.corners;

    // A parallelogram (every affine image of a rectangle) is one polygon with one texture map;
    // any other quad is split into two triangles along the 0-2 diagonal.
    if (isParallelogram(cmd)) {
        const Vec2 pts[3] = {c[0], c[1], c[3]};
        const double tex[3][2] = {{texel[0][0], texel[0][1]}, {texel[1][0], texel[1][1]}, {texel[3][0], texel[3][1]}};
        TexelMap map;
        if (solveMap(pts, tex, map)) fillConvex(c.data(), 4, map, src, span, frame_.data(), width_, height_, clip);
        return;
    }
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : triangles) {
        const Vec2 pts[3] = {c[tri[0]], c[tri[1]], c[tri[2]]};
        const double tex[3][2] = {{texel[tri[0]][0], texel[tri[0]][1]},
                                  {texel[tri[1]][0], texel[tri[1]][1]},
                                  {texel[tri[2]][0], texel[tri[2]][1]}};
        TexelMap map;
        if (solveMap(pts, tex, map)) fillConvex(pts, 3, map, src, span, frame_.data(), width_, height_, clip);
    }
}

bool SoftwareRenderBackend::readPixels(std::vector<Color32>& out) {
    if (recording_) drawRecorded();
    out.assign(frame_.data(), frame_.data() + frame_.size());
    return true;
}

// Positions outside the frame give a default Color32, the same value resize fills with, so the two
// cannot be told apart.
Color32 SoftwareRenderBackend::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return frame_[static_cast<std::size_t>(y) * width_ + x];
}

} // namespace eng
