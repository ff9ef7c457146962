/*
 * Builds the pixels of one car part from a picture, the paint over it and four coverage planes,
 * clipped to a shape. The stroke and front methods change planes or paint and keep the records in
 * step: amounts_ (the sum of each plane), spans_ (the columns to redraw) and the flags of rows in
 * use. Nothing shows until flush() recomposes the marked columns into the texture. To save work,
 * kept_ holds rows composed up to keptLayer_, so a change below that layer must drop them through
 * changedUnder(), or flush() would draw stale pixels.
 */
#include "plugins/draw/paint_surface.h"

#include <algorithm>

namespace drawplugin {
namespace {

// Picture and paint lie under every plane.
constexpr int kUnderAllLayers = -1;

} // namespace

// Sizes are raised to at least 1, so an empty picture still gives planes with a valid row. The
// copies below stop at the shorter of the pixel list and the surface, and whatever is left stays
// transparent.
PaintSurface::PaintSurface(eng::Texture::Handle texture, const eng::Image& picture, const eng::Image* shape,
                           bool isWheel)
    : texture_(texture), width_(std::max(1, picture.width)), height_(std::max(1, picture.height)), isWheel_(isWheel) {
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    // A shape of another size cannot be indexed like the picture, so the picture's own alpha then
    // serves as the clip, as it does when no shape is given.
    const eng::Image& clip = shape && shape->width == width_ && shape->height == height_ ? *shape : picture;
    shape_.reset(width_, height_, 0);
    for (std::size_t i = 0; i < clip.pixels.size() && i < n; ++i) shape_.values[i] = clip.pixels[i].a;
    picture_.assign(n, eng::Color32{0, 0, 0, 0});
    for (std::size_t i = 0; i < picture.pixels.size() && i < n; ++i) picture_[i] = Premultiply(picture.pixels[i]);
    for (auto& p : planes_) p.reset(width_, height_, 0);
    for (auto& used : rowUsed_) used.assign(static_cast<std::size_t>(height_), 0);
    insideFrom_.assign(static_cast<std::size_t>(height_), 0);
    insideTo_.assign(static_cast<std::size_t>(height_), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = shape_.row(y);
        for (int x = 0; x < width_;) {
            if (row[x] != 255) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width_ && row[x] == 255) ++x;
            // Keeps the longest wholly opaque run of the row. For alphas 255 255 0 255 255 255 the
            // run [0, 2) is replaced by [3, 6), as 3 is more than 2. Equal runs keep the first,
            // and a row without any stays at the empty [0, 0).
            if (x - from > insideTo_[static_cast<std::size_t>(y)] - insideFrom_[static_cast<std::size_t>(y)]) {
                insideFrom_[static_cast<std::size_t>(y)] = from;
                insideTo_[static_cast<std::size_t>(y)] = x;
            }
        }
    }
    spans_.reset(width_, height_);
    // Each front stands at the lowest row it has reached, and the rows from there up have been
    // treated. Starting at height_ means that no row has been.
    foamedFrom_ = rinsedFrom_ = driedFrom_ = height_;
    kept_.assign(n, eng::Color32{0, 0, 0, 0});
    keptLo_.assign(static_cast<std::size_t>(height_), 0);
    keptHi_.assign(static_cast<std::size_t>(height_), 0);
}

// kept_ contains only the layers below keptLayer_, so a change at that layer or above leaves it
// valid. Otherwise rows y0 to y1, both included, are marked empty by lo = hi = 0 and composed
// again when next needed.
void PaintSurface::changedUnder(int layer, int y0, int y1) {
    if (layer >= keptLayer_) return;
    for (int y = std::max(0, y0); y <= y1 && y < height_; ++y)
        keptLo_[static_cast<std::size_t>(y)] = keptHi_[static_cast<std::size_t>(y)] = 0;
}

// inputs() passes no mask for a row that is not flagged, so coverage added without this call would
// not be drawn. A flag stays set when the plane empties again; an all-zero mask changes no pixel.
void PaintSurface::markUsed(int layer, int y0, int y1) {
    std::vector<std::uint8_t>& used = rowUsed_[static_cast<std::size_t>(layer)];
    for (int y = std::max(0, y0); y <= y1 && y < height_; ++y) used[static_cast<std::size_t>(y)] = 1;
}

// Chooses the depth at which rows are kept. A new depth makes every kept row wrong, so all are
// dropped; with the same depth, strokes that follow one another go on using them.
void PaintSurface::keepUnder(int layer) {
    if (layer == keptLayer_) return;
    keptLayer_ = layer;
    std::fill(keptLo_.begin(), keptLo_.end(), 0);
    std::fill(keptHi_.begin(), keptHi_.end(), 0);
}

void PaintSurface::setPattern(Layer layer, std::shared_ptr<const TilePattern> pattern) {
    const int l = static_cast<int>(layer);
    // A pattern made for smaller surfaces would be read past its texels: not taken.
    if (pattern && !pattern->covers(width_, height_)) pattern = nullptr;
    // DrawWater() hands over the same pattern on every call; without this test each one would
    // redraw the whole surface.
    if (patterns_[l] == pattern) return;
    patterns_[l] = std::move(pattern);
    spans_.addRows(0, height_ - 1);
    changedUnder(l, 0, height_ - 1);
}

// Relies on amounts_ being exact: a sum that had drifted to 0 would take the pattern from a layer
// that still shows.
bool PaintSurface::releasePatternIfBare(Layer layer) {
    if (amount(layer) != 0) return false;
    // A bare plane adds nothing to any pixel, with or without its pattern: nothing to redraw.
    patterns_[static_cast<std::size_t>(layer)].reset();
    return true;
}

std::uint64_t PaintSurface::rowsAmount(int layer, int y0, int y1) const {
    std::uint64_t sum = 0;
    const A8Plane& p = planes_[static_cast<std::size_t>(layer)];
    for (int y = std::max(0, y0); y <= y1 && y < height_; ++y) {
        const std::uint8_t* row = p.row(y);
        // One row is summed in 32 bits, which hold over 16 million columns of 255, and then added
        // to the 64-bit total. Rows y0 and y1 are both included.
        unsigned rowSum = 0;
        for (int x = 0; x < width_; ++x) rowSum += row[x];
        sum += rowSum;
    }
    return sum;
}

void PaintSurface::fill(Layer layer, std::uint8_t value) {
    A8Plane& p = planes_[static_cast<int>(layer)];
    // Any pixel with some alpha in the shape gets the full value, even at a soft edge; the shape's
    // own alpha is applied when the row is composed.
    for (std::size_t i = 0; i < p.values.size(); ++i) p.values[i] = shape_.values[i] ? value : 0;
    amounts_[static_cast<std::size_t>(layer)] = rowsAmount(static_cast<int>(layer), 0, height_ - 1);
    spans_.addRows(0, height_ - 1);
    changedUnder(static_cast<int>(layer), 0, height_ - 1);
    if (value) markUsed(static_cast<int>(layer), 0, height_ - 1);
    anyChange();
}

void PaintSurface::eraseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    // Keeps what lies under the plane being erased. The stroke changes nothing below it, so the
    // kept rows stay valid and flush() only composes from this layer up.
    keepUnder(static_cast<int>(layer));
    A8Plane& p = planes_[static_cast<int>(layer)];
    std::uint64_t& amount = amounts_[static_cast<std::size_t>(layer)];
    // Dabs are set a quarter of the radius apart, every 10 units for a radius of 40. Each returns
    // how much coverage it took, and subtracting that keeps the sum exact without adding up the
    // plane again.
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart))
        amount -= tip.erase(p, cx, cy, &spans_);
}

void PaintSurface::rinseStroke(unsigned mudBase, unsigned dustBase, unsigned foamBase, const DabStamp& tip, float x0, float y0, float x1,
                               float y1, bool withStart) {
    // Every plane it changes lies over the mud: what lies under the mud stays valid throughout.
    keepUnder(static_cast<int>(Layer::mud));
    auto& mud = planes_[static_cast<int>(Layer::mud)];
    auto& dust = planes_[static_cast<int>(Layer::dust)];
    auto& foam = planes_[static_cast<int>(Layer::foam)];
    auto& water = planes_[kWaterLayer];
    // Dab by dab, so each dab's dirt comes off under the foam that was there before that dab's water.
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart)) {
        amounts_[static_cast<int>(Layer::mud)] -= tip.loosen(mud, &foam, mudBase, cx, cy, &spans_);
        amounts_[static_cast<int>(Layer::dust)] -= tip.loosen(dust, &foam, dustBase, cx, cy, &spans_);
        amounts_[static_cast<int>(Layer::foam)] -= tip.loosen(foam, nullptr, foamBase, cx, cy, &spans_);
        // The water is clipped to the shape and may reach rows that had none, so they are flagged.
        // The other three planes only lose coverage here and need no new flags.
        amounts_[kWaterLayer] += tip.raise(water, &shape_, cx, cy, &spans_);
        markUsed(kWaterLayer, cy - tip.size() / 2, cy + tip.size() / 2);
    }
    anyChange();
}

void PaintSurface::raiseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    A8Plane& p = planes_[static_cast<int>(layer)];
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart)) {
        amounts_[static_cast<std::size_t>(layer)] += tip.raise(p, &shape_, cx, cy, &spans_);
        // Unlike the erasing strokes, this one leaves the kept depth alone. If the kept rows
        // already include this layer, those under the dab must be dropped.
        changedUnder(static_cast<int>(layer), cy - tip.size() / 2, cy + tip.size() / 2);
        markUsed(static_cast<int>(layer), cy - tip.size() / 2, cy + tip.size() / 2);
    }
    anyChange();
}

// The paint plane takes four bytes a pixel, so it is made only with the first stroke or sticker.
// Later calls return early, which lets new paint build on what is there.
void PaintSurface::startPaint() {
    if (painted_) return;
    painted_ = true;
    paint_.assign(static_cast<std::size_t>(width_) * height_, eng::Color32{0, 0, 0, 0});
}

void PaintSurface::paintStroke(eng::Color32 color, const DabStamp& tip, float x0, float y0, float x1, float y1,
                               bool withStart) {
    if (isWheel_) return;
    startPaint();
    const eng::Color32 premul = Premultiply(color);
    for (auto [cx, cy] : StrokePoints(x0, y0, x1, y1, tip.radius() * 0.25f, withStart))
        tip.forEachRow(width_, height_, cx, cy, [&](int row, int a, int b, const std::uint8_t* cov) {
            eng::Color32* paint = paint_.data() + static_cast<std::size_t>(row) * width_;
            const std::uint8_t* shape = shape_.row(row);
            // Coverage and shape are multiplied, so a half-covered pixel on a half-transparent
            // edge, 128 and 128, gets a strength of 64. Dabs overlap, so a translucent colour
            // grows denser along the stroke.
            for (int x = a; x < b; ++x)
                if (const unsigned k = Mul255(cov[x - a], shape[x])) paint[x] = Over(paint[x], premul, k);
            spans_.add(row, a, b);
            // Paint lies below every plane, so its layer number of -1 is under any kept depth and
            // the row is dropped.
            changedUnder(kUnderAllLayers, row, row);
        });
}

void PaintSurface::stamp(const eng::Image& picture, int cx, int cy) {
    // The loop below indexes the pixels by width and height, so a picture whose pixel count does
    // not match them is refused. Wheels take neither stickers nor paint.
    if (isWheel_ || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return;
    startPaint();
    // The given point is the sticker's centre: a width of 5 at cx 10 covers columns 8 to 12. Parts
    // beyond the surface are cut off row by row.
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
        changedUnder(kUnderAllLayers, row, row);
    }
}

void PaintSurface::foamFrom(int row) {
    row = std::clamp(row, 0, height_);
    // Only rows the water has not reached yet: rinsed rows stay clean.
    const int to = std::min(foamedFrom_, rinsedFrom_);
    // The front only moves down. With foam at row 400 and the rinse at 500, a call for row 300
    // covers rows 300 to 399, and one for row 450 does nothing.
    if (row >= to) return;
    constexpr int foam = static_cast<int>(Layer::foam);
    // The old sum of these rows is taken off before they are overwritten and the new one added
    // after, because hand washing may already have left foam there.
    amounts_[foam] -= rowsAmount(foam, row, to - 1);
    for (int y = row; y < to; ++y) std::copy_n(shape_.row(y), width_, planes_[foam].row(y));
    amounts_[foam] += rowsAmount(foam, row, to - 1);
    spans_.addRows(row, to - 1);
    changedUnder(foam, row, to - 1);
    markUsed(foam, row, to - 1);
    foamedFrom_ = row;
}

void PaintSurface::rinseFrom(int row) {
    row = std::clamp(row, 0, height_);
    // Rows already rinsed are not gone over again: after a rinse down to row 400 of 600, a call
    // for row 450 returns here, and one for row 300 treats only rows 300 to 399.
    if (row >= rinsedFrom_) return;
    // The sums of all four planes are taken off, but only the water's is added back below, since
    // mud, dust and foam are zero in these rows afterwards.
    for (int l = 0; l < kLayerCount; ++l) amounts_[static_cast<std::size_t>(l)] -= rowsAmount(l, row, rinsedFrom_ - 1);
    for (int y = row; y < rinsedFrom_; ++y) {
        for (Layer l : {Layer::mud, Layer::dust, Layer::foam}) std::fill_n(planes_[static_cast<int>(l)].row(y), width_, 0);
        std::copy_n(shape_.row(y), width_, planes_[static_cast<int>(Layer::water)].row(y));
    }
    amounts_[kWaterLayer] += rowsAmount(kWaterLayer, row, rinsedFrom_ - 1);
    spans_.addRows(row, rinsedFrom_ - 1);
    // Mud is the lowest plane changed, so naming it also covers the dust, foam and water above it.
    changedUnder(static_cast<int>(Layer::mud), row, rinsedFrom_ - 1);
    markUsed(static_cast<int>(Layer::water), row, rinsedFrom_ - 1);
    rinsedFrom_ = row;
    driedFrom_ = height_; // the rinsed rows are wet again
}

void PaintSurface::dryFrom(int row) {
    row = std::clamp(row, 0, height_);
    // Like the other fronts this one only moves down, until a further rinse sets it back to the
    // top. Rows that were dry already are then cleared once more, which takes nothing off the sum.
    if (row >= driedFrom_) return;
    amounts_[kWaterLayer] -= rowsAmount(kWaterLayer, row, driedFrom_ - 1);
    for (int y = row; y < driedFrom_; ++y) std::fill_n(planes_[static_cast<int>(Layer::water)].row(y), width_, 0);
    spans_.addRows(row, driedFrom_ - 1);
    changedUnder(static_cast<int>(Layer::water), row, driedFrom_ - 1);
    driedFrom_ = row;
}

// Gathers pointers into this surface's own storage, so the result is good only while that storage
// stays in place. A null paint, mask or pattern tells the kernels that the row has none.
LayerRow PaintSurface::inputs(int row) const {
    const std::size_t at = static_cast<std::size_t>(row) * width_;
    LayerRow in;
    in.shape = shape_.row(row);
    in.insideFrom = insideFrom_[static_cast<std::size_t>(row)];
    in.insideTo = insideTo_[static_cast<std::size_t>(row)];
    in.picture = picture_.data() + at;
    in.paint = painted_ ? paint_.data() + at : nullptr;
    for (int l = 0; l < kLayerCount; ++l) {
        if (rowUsed_[static_cast<std::size_t>(l)][static_cast<std::size_t>(row)]) in.masks[l] = planes_[l].row(row);
        if (const TilePattern* pattern = patterns_[l].get()) {
            in.patterns[l] = pattern->row(row);
            in.patternWidth[l] = pattern->width;
        }
    }
    return in;
}

// Works in two steps: the layers below keptLayer_ are brought up to date in kept_, then the
// remaining ones are laid over them. A stroke on an upper layer thus repeats only the second step.
void PaintSurface::compose(eng::Color32* out, int row, int x0, int x1) {
    const LayerRow in = inputs(row);
    eng::Color32* kept = kept_.data() + static_cast<std::size_t>(row) * width_;
    int& lo = keptLo_[static_cast<std::size_t>(row)];
    int& hi = keptHi_[static_cast<std::size_t>(row)];
    auto keep = [&](int a, int b) {
        if (a < b) kernels_.compose(in, nullptr, 0, keptLayer_, false, kept, a, b);
    };
    // Bring the kept columns up to date over [x0, x1): only what is missing, one run per row.
    if (lo >= hi || x1 < lo || x0 > hi) {
        keep(x0, x1);
        lo = x0;
        hi = x1;
    } else {
        keep(x0, lo);
        keep(hi, x1);
        lo = std::min(lo, x0);
        hi = std::max(hi, x1);
    }
    kernels_.compose(in, kept, keptLayer_, kLayerCount, true, out, x0, x1);
}

void PaintSurface::flush() {
    if (spans_.empty()) return;
    eng::Texture* texture = eng::Texture::find(texture_);
    // Pixels are addressed by this surface's width, so a texture that is gone or has another size
    // is not written to.
    if (texture && texture->width() == width_ && texture->height() == height_) {
        std::span<eng::Color32> pixels = texture->mutablePixels();
        // Spans widen to whole groups of eight columns: recomposing a few unchanged pixels is
        // cheaper than composing the ragged ends one by one.
        auto span = [&](int y) {
            const int a = spans_.lo[static_cast<std::size_t>(y)], b = spans_.hi[static_cast<std::size_t>(y)];
            // Columns 13 to 21 widen to 8 to 24, or to the surface's width if that is less. An
            // empty row must stay at 0, 0, or it would be composed for nothing.
            return a < b ? std::pair{a & ~7, std::min(width_, (b + 7) & ~7)} : std::pair{0, 0};
        };
        for (int y = spans_.firstRow; y <= spans_.lastRow; ++y) {
            // Asks for the memory of a later row early, so it can arrive while the rows before it
            // are composed. This is only a hint and affects no pixel.
            if (const int ahead = y + kPrefetchRows; ahead <= spans_.lastRow) {
                const auto [a, b] = span(ahead);
                const std::size_t at = static_cast<std::size_t>(ahead) * width_ + a, bytes = (b - a) * sizeof(eng::Color32);
                if (a < b) {
                    PrefetchRun(pixels.data() + at, bytes);
                    PrefetchRun(kept_.data() + at, bytes);
                }
            }
            const auto [a, b] = span(y);
            if (a < b) compose(pixels.data() + static_cast<std::size_t>(y) * width_, y, a, b);
        }
        texture->markRowsDirty(spans_.firstRow, spans_.lastRow);
    }
    spans_.clear();
}

} // namespace drawplugin
