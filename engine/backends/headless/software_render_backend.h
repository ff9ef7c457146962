#pragma once
// Software render backend: rasterises textured, tinted quads with any affine transform into an
// RGBA8 frame buffer (rows from the bottom), blending "source over" with straight alpha the way
// SDL's blend mode does. Needs no display; used by headless runs, tests and screenshots.
//
// Quads are filled by scanline spans with 16.16 fixed-point texture stepping. Pixel centres are
// sampled at (x + 0.5, y + 0.5); edges are half-open, so quads that share an edge (the cells of a
// sliced sprite) neither overlap nor leave gaps. Sampling is nearest or bilinear (the texture's
// filter mode) and clamps to the command's uv rectangle. Spans are drawn by the SIMD row kernels
// (raster_spans.h); the per-pixel reference path gives the same pixels and is kept for tests.
//
// Redrawing only what changed (RedrawMode::Changed, what a window uses): the frame's clears and
// quads are recorded between beginFrame() and endFrame() and drawn at endFrame() (or at
// readPixels(), whichever comes first), clipped to the regions FrameDamage finds changed since
// the last frame; the pixels elsewhere are the last frame's and stay. A clipped quad steps its
// texture coordinates from the same span start as the whole quad would, so every frame equals a
// full redraw byte for byte.
#include <span>
#include <vector>

#include "engine/backends/headless/frame_damage.h"
#include "engine/backends/headless/zeroed_pixels.h"
#include "engine/backends/headless/pixel_rect.h"
#include "engine/backends/headless/tile_cache.h"
#include "engine/render/render_backend.h"

namespace eng {

namespace raster {
struct RowKernels;
}

/// How spans are drawn. Every path gives the same pixels.
enum class RasterPath {
    Reference, ///< pixel by pixel, plain C++
    Sse2,      ///< row kernels, SSE2 (plain C++ off x86)
    Best,      ///< row kernels, AVX2 where the CPU has it, else SSE2
};

/// How much of each frame is drawn. Both give the same pictures.
enum class RedrawMode {
    Full,    ///< every clear and quad draws at once, over the whole frame
    Changed, ///< recorded, then drawn only where the frame changed (at endFrame or readPixels)
};

class SoftwareRenderBackend final : public IRenderBackend {
public:
    SoftwareRenderBackend(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    /// Changes the frame size; the frame becomes transparent black.
    void resize(int width, int height);

    void beginFrame() override;
    void clear(Color color) override;
    void draw(std::span<const DrawCommand> commands) override;
    /// In Changed mode draws the recorded frame (the textures it names must still be alive).
    void endFrame() override;
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override;

    /// Full unless asked otherwise; a change takes effect with the next frame.
    void setRedrawMode(RedrawMode mode);
    RedrawMode redrawMode() const { return mode_; }
    /// The rectangles the last drawn frame changed (disjoint, inside the frame, rows from the
    /// bottom), for a presenter that copies only those to the screen. Empty when nothing changed;
    /// the whole frame when lastFrameWasFull(). In Full mode every frame is full.
    std::span<const PixelRect> changedRegions() const;
    /// The last drawn frame was redrawn whole (Full mode, first frame, resize, most of it changed).
    bool lastFrameWasFull() const { return mode_ == RedrawMode::Full || damage_.full(); }
    /// Frames drawn so far and the pixels their changed regions held (Full mode: every pixel).
    struct RedrawTally {
        long frames = 0, fullFrames = 0;
        double pixels = 0, framePixels = 0;  ///< redrawn, and the frames' whole areas
    };
    const RedrawTally& tally() const { return tally_; }

    /// Picks the span path (Best unless a test or benchmark asks otherwise).
    void setRasterPath(RasterPath path);
    /// "reference", "sse2", "avx2" or "plain": what draws the spans now.
    const char* rasterPathName() const;

    /// The last drawn picture (in Changed mode: as of the last endFrame or readPixels).
    std::span<const Color32> pixels() const { return frame_; }
    /// Pixel at (x, y), y from the bottom; transparent black outside the frame.
    Color32 pixel(int x, int y) const;

private:
    void drawQuad(const DrawCommand& cmd, const PixelRect& clip);
    void fill(Color32 colour, const PixelRect& clip);
    /// Draws what Changed mode recorded, where it changed.
    void drawRecorded();
    /// Draws the changed tiles firstTile..endTile − 1, neighbours along one tile row.
    void drawTileRun(int firstTile, int endTile);
    void draw(const FrameOp& op, const PixelRect& clip);
    void tallyFrame();

    int width_;
    int height_;
    ZeroedPixels frame_;
    RedrawMode mode_ = RedrawMode::Full;
    std::vector<FrameOp> recorded_;
    bool recording_ = false;  ///< Changed mode has operations not drawn yet
    FrameDamage damage_;
    TileCache tileCache_;
    PixelRect cachedSize_;  ///< the frame size the tile cache was made for
    /// A tile of a run: the first operation it draws and the one before which it is kept
    /// (global indices, kNoOp: none), and how many of its operations that keeps.
    struct TilePlan {
        std::uint32_t firstOp, keepBefore;
        std::size_t keep;
    };
    static constexpr std::uint32_t kNoOp = 0xFFFFFFFFu;
    std::vector<TilePlan> plans_;  // drawTileRun's scratch, kept to spare allocations
    std::vector<std::uint32_t> pendingOps_;
    PixelRect whole_;
    RedrawTally tally_;
    RasterPath path_ = RasterPath::Best;
    const raster::RowKernels* kernels_ = nullptr;
};

} // namespace eng
