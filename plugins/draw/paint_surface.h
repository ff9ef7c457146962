#pragma once
// One texture the drawing engine draws into: the car body's canvas or a
// wheel's private copy. It keeps what lies on it as planes of coverage — mud,
// dust, foam and water, each showing its own tiled image — over the paint and
// the picture under them (the body colour, or the wheel itself), all clipped
// to the shape's alpha, and writes only the changed spans back into the
// texture. Inside the shape the result is opaque where the picture is, so the
// canvas covers the body layer exactly and needs no division per pixel.
//
// A dab changes one plane, so the surface keeps what lies under the plane last
// erased (picture, paint and the planes below it, premultiplied) and composes
// a dab's spans from there; the kept rows are rebuilt, span by span, only when
// something under that plane changes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "plugins/draw/dab_stamp.h"
#include "plugins/draw/layer_rows.h"
#include "plugins/draw/tile_pattern.h"

namespace drawplugin {

enum class Layer : int { mud = 0, dust = 1, foam = 2, water = 3 };

class PaintSurface {
public:
    /// `picture`: what lies under paint and dirt; `shape` (its alpha) clips them
    /// (null: the picture's own alpha). A wheel takes no paint.
    PaintSurface(eng::Texture::Handle texture, const eng::Image& picture, const eng::Image* shape, bool isWheel);

    eng::Texture::Handle texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isWheel() const { return isWheel_; }
    /// Bottom-left corner in plug-in units.
    int x = 0, y = 0;

    void setPattern(Layer layer, std::shared_ptr<const TilePattern> pattern);
    const TilePattern* pattern(Layer layer) const { return patterns_[static_cast<std::size_t>(layer)].get(); }
    /// Lets go of the layer's pattern when nothing lies on the layer, so the picture stays as it is
    /// (a clean car being painted needs none of its dirt); false when something does.
    bool releasePatternIfBare(Layer layer);
    /// Covers the whole shape with a layer (the dirt a car comes in with).
    void fill(Layer layer, std::uint8_t value);
    const A8Plane& plane(Layer layer) const { return planes_[static_cast<int>(layer)]; }
    const A8Plane& shape() const { return shape_; }
    /// The sum of a plane's values, kept up to date by every change (no scan of the canvas).
    std::uint64_t amount(Layer layer) const { return amounts_[static_cast<std::size_t>(layer)]; }
    /// The dirt that is left: mud and dust together.
    std::uint64_t dirtLeft() const { return amount(Layer::mud) + amount(Layer::dust); }

    /// Removes a layer under a stroke from (x0, y0) to (x1, y1) in surface pixels (a weaker tip
    /// takes its share of it per dab: the wisp loosening dirt).
    void eraseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1, bool withStart);
    /// The sprayer's water under a stroke, dab by dab: mud and dust come off by `mudBase` and
    /// `dustBase` / 255 a dab, in full where foam lies; the foam thins by `foamBase` / 255 a dab
    /// (so the dabs after the soft edge still find it), and water stays.
    void rinseStroke(unsigned mudBase, unsigned dustBase, unsigned foamBase, const DabStamp& tip, float x0, float y0, float x1, float y1,
                     bool withStart);
    /// Lays a layer down under a stroke, inside the shape.
    void raiseStroke(Layer layer, const DabStamp& tip, float x0, float y0, float x1, float y1, bool withStart);
    /// Paints a colour under a stroke, inside the shape (body only).
    void paintStroke(eng::Color32 color, const DabStamp& tip, float x0, float y0, float x1, float y1, bool withStart);
    /// A picture centred at (cx, cy), inside the shape (body only).
    void stamp(const eng::Image& picture, int cx, int cy);
    /// Rows from `row` up: soaped by the front running ahead of the water line (foam on).
    void foamFrom(int row);
    /// Rows from `row` up: the water line rinses them (dirt and foam off, water on).
    void rinseFrom(int row);
    /// Rows from `row` up: dried (water off).
    void dryFrom(int row);

    /// Writes the changed spans into the texture (if it still exists) and marks their rows.
    void flush();

private:
    LayerRow inputs(int row) const;
    void compose(eng::Color32* out, int row, int x0, int x1);
    /// Paint is coming: its plane, empty until now (washing never needs it), is made.
    void startPaint();
    void anyChange() { foamedFrom_ = rinsedFrom_ = driedFrom_ = height_; }
    /// The sum of a plane's rows y0..y1 (the water line's changes are counted this way).
    std::uint64_t rowsAmount(int layer, int y0, int y1) const;
    /// Rows y0..y1 of what lies under `layer` changed: the kept rows there are stale.
    void changedUnder(int layer, int y0, int y1);
    /// Keeps what lies under `layer` from now on (a different layer drops all kept rows).
    void keepUnder(int layer);
    /// Rows y0..y1 of `layer` may now hold coverage.
    void markUsed(int layer, int y0, int y1);

    eng::Texture::Handle texture_;
    int width_, height_;
    bool isWheel_;
    A8Plane shape_;
    std::vector<int> insideFrom_, insideTo_; ///< per row, the longest run where the shape is opaque
    std::vector<eng::Color32> picture_; ///< premultiplied
    std::vector<eng::Color32> paint_;   ///< premultiplied; body only, made by the first paint
    bool painted_ = false;
    std::array<A8Plane, kLayerCount> planes_;
    std::array<std::vector<std::uint8_t>, kLayerCount> rowUsed_; ///< per row: the plane may hold coverage there
    std::array<std::shared_ptr<const TilePattern>, kLayerCount> patterns_; ///< shared with the other surfaces
    DirtySpans spans_;
    const LayerKernels& kernels_ = bestLayerKernels();
    int keptLayer_ = 0;                ///< the plane `kept_` lies under
    std::vector<eng::Color32> kept_;   ///< premultiplied: picture, paint, planes under keptLayer_
    std::vector<int> keptLo_, keptHi_; ///< per row, the columns of kept_ that are up to date
    int foamedFrom_, rinsedFrom_, driedFrom_; ///< lowest row the auto wash's fronts have already handled
    std::array<std::uint64_t, kLayerCount> amounts_{};
};

} // namespace drawplugin
