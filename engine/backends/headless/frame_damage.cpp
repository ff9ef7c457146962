#include "engine/backends/headless/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/std_compat.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

using u64 = std::uint64_t;

/// A bijective 64-bit mixer: folding values one after another with it gives an ordered hash.
inline u64 mix(u64 h, u64 value) {
    u64 x = h ^ (value + 0x9E3779B97F4A7C15ull);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

inline u64 bits(float f) { return eng::bitCast<std::uint32_t>(f); }

/// Everything about an operation that decides its pixels, except the texture's pixels (those are
/// followed through the texture's revision).
u64 operationHash(const FrameOp& op) {
    if (op.isClear) return mix(1, eng::bitCast<std::uint32_t>(op.clearColour));
    const DrawCommand& cmd = op.command;
    u64 h = 2;
    if (const Texture* t = cmd.texture) {
        h = mix(h, t->handle());
        h = mix(h, (static_cast<u64>(t->width()) << 32) | static_cast<std::uint32_t>(t->height()));
        h = mix(h, t->filterMode() == FilterMode::Bilinear ? 1 : 2);
    }
    for (const Vec2& p : cmd.corners) h = mix(h, (bits(p.x) << 32) | bits(p.y));
    h = mix(h, (bits(cmd.uv.x) << 32) | bits(cmd.uv.y));
    h = mix(h, (bits(cmd.uv.w) << 32) | bits(cmd.uv.h));
    return mix(h, eng::bitCast<std::uint32_t>(cmd.tint));
}

int clampedFloor(double v, int hi) { return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(hi))); }
int clampedCeil(double v, int hi) { return static_cast<int>(std::clamp(std::ceil(v), 0.0, static_cast<double>(hi))); }

} // namespace

bool drawsSomething(const DrawCommand& cmd) {
    if (cmd.tint.a == 0) return false;
    for (const Vec2& p : cmd.corners)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return std::isfinite(cmd.uv.x) && std::isfinite(cmd.uv.y) && std::isfinite(cmd.uv.w) && std::isfinite(cmd.uv.h);
}

bool isParallelogram(const DrawCommand& cmd) {
    const auto& c = cmd.corners;
    const Vec2 expected = c[1] + c[3] - c[0];
    const float scale = std::max({std::fabs(c[1].x - c[0].x), std::fabs(c[1].y - c[0].y), std::fabs(c[3].x - c[0].x),
                                  std::fabs(c[3].y - c[0].y), 1.0f});
    return Vec2::distance(expected, c[2]) <= 1e-4f * scale;
}

PixelRect quadBounds(const DrawCommand& cmd, int width, int height) {
    double xMin = cmd.corners[0].x, xMax = xMin, yMin = cmd.corners[0].y, yMax = yMin;
    for (const Vec2& p : cmd.corners) {
        xMin = std::min<double>(xMin, p.x);
        xMax = std::max<double>(xMax, p.x);
        yMin = std::min<double>(yMin, p.y);
        yMax = std::max<double>(yMax, p.y);
    }
    // Pixel centres inside the quad lie within these bounds; one more pixel on each side spares
    // any thought about rounding.
    const int x0 = clampedFloor(xMin - 1, width), x1 = clampedCeil(xMax + 1, width);
    const int y0 = clampedFloor(yMin - 1, height), y1 = clampedCeil(yMax + 1, height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

/// Texel coordinates along one axis of a quad (from `t0` at its first edge to `t1` at its other)
/// at which a pixel may read one of the texels first..last of the `size` texels, as fractions of
/// the way across: false when no pixel does. A bilinear pixel at t reads texels floor(t − ½) and
/// the one after, a point one floor(t); the sampler clamps to the uv rect's texels, so texels at
/// its edges reach the quad's edges.
bool reachAlong(double t0, double t1, int size, int first, int last, double& from, double& to) {
    const double tMin = std::min(t0, t1), tMax = std::max(t0, t1);
    constexpr double kFar = std::numeric_limits<double>::infinity();
    const int firstTexel = std::clamp(static_cast<int>(std::floor(tMin)), 0, size - 1);
    const int lastTexel = std::clamp(static_cast<int>(std::ceil(tMax)) - 1, 0, size - 1);
    const double lo = first <= firstTexel + 1 ? -kFar : first - 1.0;
    const double hi = last >= lastTexel - 1 ? kFar : last + 2.0;
    if (hi < tMin || lo > tMax) return false;
    if (t1 == t0) {
        from = 0, to = 1;
        return true;
    }
    from = (std::max(lo, tMin) - t0) / (t1 - t0);
    to = (std::min(hi, tMax) - t0) / (t1 - t0);
    if (from > to) std::swap(from, to);
    return true;
}

/// Screen to texel coordinates of a textured parallelogram quad, to ask which texels a part of
/// the screen may read.
class TexelFootprint {
public:
    explicit TexelFootprint(const DrawCommand& cmd) {
        const Texture& t = *cmd.texture;
        const auto& c = cmd.corners;
        // (s, t) in 0..1 across the quad from corner 0: s towards corner 1, t towards corner 3.
        const double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, ux = c[3].x - c[0].x, uy = c[3].y - c[0].y;
        const double det = ax * uy - ay * ux;
        originX_ = c[0].x, originY_ = c[0].y;
        sx_ = uy / det, sy_ = -ux / det, tx_ = -ay / det, ty_ = ax / det;
        u0_ = cmd.uv.x * static_cast<double>(t.width()), v0_ = cmd.uv.y * static_cast<double>(t.height());
        du_ = (cmd.uv.xMax() - cmd.uv.x) * static_cast<double>(t.width());
        dv_ = (cmd.uv.yMax() - cmd.uv.y) * static_cast<double>(t.height());
        valid_ = std::fabs(det) > 1e-9 && std::isfinite(sx_) && std::isfinite(sy_) && std::isfinite(tx_) &&
                 std::isfinite(ty_) && std::isfinite(du_) && std::isfinite(dv_);
        texelRange(cmd.uv.x, cmd.uv.xMax(), t.width(), minX_, maxX_);
        texelRange(cmd.uv.y, cmd.uv.yMax(), t.height(), minY_, maxY_);
    }
    bool valid() const { return valid_; }

    /// The texels the pixels of `r` may read: bilinear neighbours included, clamped like the sampler.
    TexelBounds of(const PixelRect& r) const {
        double sMin = HUGE_VAL, sMax = -HUGE_VAL, tMin = HUGE_VAL, tMax = -HUGE_VAL;
        corners(r, 0.5, sMin, sMax, tMin, tMax);
        const double ua = u0_ + sMin * du_, ub = u0_ + sMax * du_, va = v0_ + tMin * dv_, vb = v0_ + tMax * dv_;
        // A bilinear pixel at u reads floor(u − ½) and the texel after, a point one floor(u).
        auto clampTo = [](double x, int lo, int hi) {
            return static_cast<int>(std::clamp(x, static_cast<double>(lo), static_cast<double>(hi)));
        };
        return {clampTo(std::floor(std::min(ua, ub)) - 1, minX_, maxX_), clampTo(std::floor(std::min(va, vb)) - 1, minY_, maxY_),
                clampTo(std::floor(std::max(ua, ub)) + 1, minX_, maxX_), clampTo(std::floor(std::max(va, vb)) + 1, minY_, maxY_)};
    }
    /// Whether the quad holds every pixel of `r`, with a pixel to spare all round.
    bool covers(const PixelRect& r) const {
        double sMin = HUGE_VAL, sMax = -HUGE_VAL, tMin = HUGE_VAL, tMax = -HUGE_VAL;
        corners(r, 1.0, sMin, sMax, tMin, tMax);
        return sMin >= 0 && sMax <= 1 && tMin >= 0 && tMax <= 1;
    }

private:
    /// The range of (s, t) over the corners of `r` widened by `margin` pixels.
    void corners(const PixelRect& r, double margin, double& sMin, double& sMax, double& tMin, double& tMax) const {
        for (const double x : {r.x - margin, r.xMax() + margin})
            for (const double y : {r.y - margin, r.yMax() + margin}) {
                const double s = sx_ * (x - originX_) + sy_ * (y - originY_);
                const double t = tx_ * (x - originX_) + ty_ * (y - originY_);
                sMin = std::min(sMin, s), sMax = std::max(sMax, s);
                tMin = std::min(tMin, t), tMax = std::max(tMax, t);
            }
    }

    bool valid_ = false;
    double originX_ = 0, originY_ = 0, sx_ = 0, sy_ = 0, tx_ = 0, ty_ = 0, u0_ = 0, v0_ = 0, du_ = 0, dv_ = 0;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

} // namespace

void texelRange(float a, float b, int size, int& lo, int& hi) {
    const double mn = std::min(a, b) * static_cast<double>(size), mx = std::max(a, b) * static_cast<double>(size);
    lo = static_cast<int>(std::clamp(std::floor(mn + 1e-3), 0.0, size - 1.0));
    hi = static_cast<int>(std::clamp(std::ceil(mx - 1e-3) - 1, 0.0, size - 1.0));
    if (hi < lo) hi = lo;
}

PixelRect texelsOnScreen(const DrawCommand& cmd, const TexelBounds& texels, int width, int height) {
    if (texels.empty()) return {};
    const Texture& t = *cmd.texture;
    double sa = 0, sb = 1, ta = 0, tb = 1;
    if (!reachAlong(cmd.uv.x * static_cast<double>(t.width()), cmd.uv.xMax() * static_cast<double>(t.width()),
                    t.width(), texels.x0, texels.x1, sa, sb) ||
        !reachAlong(cmd.uv.y * static_cast<double>(t.height()), cmd.uv.yMax() * static_cast<double>(t.height()),
                    t.height(), texels.y0, texels.y1, ta, tb))
        return {};
    const auto& c = cmd.corners;
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    auto at = [&](double s, double t) { return c[0] + across * static_cast<float>(s) + up * static_cast<float>(t); };
    DrawCommand part = cmd;
    part.corners = {at(sa, ta), at(sb, ta), at(sb, tb), at(sa, tb)};
    return quadBounds(part, width, height);
}

PixelRect FrameDamage::tileRect(int tile) const {
    const int x = tile % tilesX_ * kTile, y = tile / tilesX_ * kTile;
    return {x, y, std::min(kTile, width_ - x), std::min(kTile, height_ - y)};
}

void FrameDamage::update(std::span<const FrameOp> ops, int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        tilesX_ = (width + kTile - 1) / kTile;
        tilesY_ = (height + kTile - 1) / kTile;
        valid_ = false;
        lastOpTiles_.clear();
    }
    std::swap(previousHashes_, tileHashes_);
    std::swap(previousTiles_, tiles_);
    hashTiles(ops);
    // A frame that does not clear first draws over the last picture: drawn whole, as it asks.
    const auto first = std::find_if(ops.begin(), ops.end(),
                                    [](const FrameOp& op) { return op.isClear || drawsSomething(op.command); });
    const bool startsWithClear = first != ops.end() && first->isClear;
    full_ = !valid_ || !startsWithClear;
    if (!full_) {
        changed_.assign(tileHashes_.size(), false);
        for (std::size_t i = 0; i < tileHashes_.size(); ++i) changed_[i] = tileHashes_[i] != previousHashes_[i];
        damageChangedTextures(ops);
        const auto count = static_cast<std::size_t>(std::count(changed_.begin(), changed_.end(), true));
        full_ = count * 5 > changed_.size() * 4;  // nearly all of it: one region is simpler
    }
    // Remember what each texture looked like in this frame.
    nextRevisions_.clear();
    for (const FrameOp& op : ops) {
        if (op.isClear || !op.command.texture) continue;
        nextRevisions_[op.command.texture->handle()] = op.command.texture->revision();
        op.command.texture->clearDirty();
    }
    visible_.endFrame();
    std::swap(seenRevisions_, nextRevisions_);
    findUnchangedPrefixes();
    valid_ = true;

    regions_.clear();
    if (full_) regions_.push_back({0, 0, width_, height_});
    else mergeChangedTiles();
}

void FrameDamage::hashTiles(std::span<const FrameOp> ops) {
    const auto tiles = static_cast<std::size_t>(tilesX_) * tilesY_;
    tileHashes_.assign(tiles, 0);
    tiles_.resize(tiles);
    for (TileOps& t : tiles_) {
        t.ops.clear();
        t.keys.clear();
    }
    coverage_.assign(ops.size(), PixelRect{});
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const FrameOp& op = ops[i];
        if (!op.isClear && !drawsSomething(op.command)) continue;
        const u64 h = operationHash(op);
        // The key adds what the texture holds now (its pixels are in the kept tiles).
        const u64 key = op.isClear || !op.command.texture ? h : mix(h, op.command.texture->revision());
        const OpTiles& reached = tilesReached(op, key);
        coverage_[i] = reached.bounds;
        for (const std::uint32_t entry : reached.tiles) {
            const std::size_t t = entry & ~OpTiles::kHides;
            if (entry & OpTiles::kHides) {  // what was drawn there before cannot show
                tileHashes_[t] = 0;
                tiles_[t].ops.clear();
                tiles_[t].keys.clear();
            }
            tileHashes_[t] = mix(tileHashes_[t], h);
            tiles_[t].ops.push_back(static_cast<std::uint32_t>(i));
            tiles_[t].keys.push_back(key);
        }
    }
    std::swap(lastOpTiles_, opTiles_);
    opTiles_.clear();
}

const FrameDamage::OpTiles& FrameDamage::tilesReached(const FrameOp& op, u64 key) {
    // An operation the same as in the last frame (its texture too) reaches the same tiles.
    if (const auto found = opTiles_.find(key); found != opTiles_.end()) return found->second;
    if (auto node = lastOpTiles_.extract(key); !node.empty()) return opTiles_.insert(std::move(node)).position->second;
    OpTiles& reached = opTiles_[key];
    // A textured parallelogram changes pixels only where it samples visible texels.
    const bool textured = !op.isClear && op.command.texture && isParallelogram(op.command);
    const TextureVisibility* visible = textured ? &visible_.of(*op.command.texture) : nullptr;
    const PixelRect r = op.isClear  ? PixelRect{0, 0, width_, height_}
                        : textured ? texelsOnScreen(op.command, visible->bounds, width_, height_)
                                   : quadBounds(op.command, width_, height_);
    reached.bounds = r;
    if (r.empty()) return reached;
    const std::optional<TexelFootprint> footprint = textured ? std::optional<TexelFootprint>(op.command) : std::nullopt;
    for (int ty = r.y / kTile; ty <= (r.yMax() - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.xMax() - 1) / kTile; ++tx) {
            auto t = static_cast<std::uint32_t>(ty * tilesX_ + tx);
            if (footprint && footprint->valid()) {
                const PixelRect tile = tileRect(static_cast<int>(t));
                const TexelBounds texels = footprint->of(tile);
                if (!visible->anyVisible(texels)) continue;
                // Opaque over all of the tile: it writes every pixel there whatever lay under it.
                if (op.command.tint.a == 255 && footprint->covers(tile) && visible->allOpaque(texels))
                    t |= OpTiles::kHides;
            }
            reached.tiles.push_back(t);
        }
    return reached;
}

void FrameDamage::findUnchangedPrefixes() {
    unchangedPrefix_.assign(tiles_.size(), 0);
    if (!valid_ || previousTiles_.size() != tiles_.size()) return;
    for (std::size_t t = 0; t < tiles_.size(); ++t) {
        const auto& now = tiles_[t].keys;
        const auto& before = previousTiles_[t].keys;
        const auto n = std::min(now.size(), before.size());
        unchangedPrefix_[t] = static_cast<int>(std::mismatch(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(n),
                                                             before.begin()).first -
                                               now.begin());
    }
}

void FrameDamage::damageChangedTextures(std::span<const FrameOp> ops) {
    for (const FrameOp& op : ops) {
        const Texture* texture = op.isClear ? nullptr : op.command.texture;
        if (!texture || !drawsSomething(op.command)) continue;
        const auto seen = seenRevisions_.find(texture->handle());
        // A texture the last frame did not draw is in new operations: their tiles changed already.
        if (seen == seenRevisions_.end() || seen->second == texture->revision()) continue;
        const auto rows = texture->dirtyRowsSince(seen->second);
        markTiles(rows && isParallelogram(op.command)
                      ? texelsOnScreen(op.command, {0, rows->first, texture->width() - 1, rows->last}, width_, height_)
                      : quadBounds(op.command, width_, height_));
    }
}

void FrameDamage::markTiles(const PixelRect& r) {
    if (r.empty()) return;
    for (int ty = r.y / kTile; ty <= (r.yMax() - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.xMax() - 1) / kTile; ++tx)
            changed_[static_cast<std::size_t>(ty) * tilesX_ + tx] = true;
}

void FrameDamage::mergeChangedTiles() {
    // Runs of changed tiles along each tile row; a run exactly under one of the row before
    // extends that rectangle upwards.
    struct Run {
        int first, last;  // tile columns, inclusive
        std::size_t region;
    };
    std::vector<Run> previous, current;
    for (int ty = 0; ty < tilesY_; ++ty) {
        current.clear();
        const int y0 = ty * kTile, y1 = std::min(height_, y0 + kTile);
        for (int tx = 0; tx < tilesX_;) {
            if (!changed_[static_cast<std::size_t>(ty) * tilesX_ + tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < tilesX_ && changed_[static_cast<std::size_t>(ty) * tilesX_ + tx]) ++tx;
            const int last = tx - 1;
            const auto below = std::find_if(previous.begin(), previous.end(),
                                            [&](const Run& r) { return r.first == first && r.last == last; });
            if (below != previous.end()) {
                regions_[below->region].h = y1 - regions_[below->region].y;
                current.push_back({first, last, below->region});
            } else {
                const int x0 = first * kTile, x1 = std::min(width_, (last + 1) * kTile);
                regions_.push_back({x0, y0, x1 - x0, y1 - y0});
                current.push_back({first, last, regions_.size() - 1});
            }
        }
        std::swap(previous, current);
    }
}

} // namespace eng
