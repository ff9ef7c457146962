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
#include <span>
#include <vector>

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

class SoftwareRenderBackend final : public IRenderBackend {
public:
    SoftwareRenderBackend(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    /// Changes the frame size; the frame becomes transparent black.
    void resize(int width, int height);

    void beginFrame() override {}
    void clear(Color color) override;
    void draw(std::span<const DrawCommand> commands) override;
    void endFrame() override {}
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override;

    /// Picks the span path (Best unless a test or benchmark asks otherwise).
    void setRasterPath(RasterPath path);
    /// "reference", "sse2", "avx2" or "plain": what draws the spans now.
    const char* rasterPathName() const;

    std::span<const Color32> pixels() const { return frame_; }
    /// Pixel at (x, y), y from the bottom; transparent black outside the frame.
    Color32 pixel(int x, int y) const;

private:
    void drawQuad(const DrawCommand& cmd);

    int width_;
    int height_;
    std::vector<Color32> frame_;
    RasterPath path_ = RasterPath::Best;
    const raster::RowKernels* kernels_ = nullptr;
};

} // namespace eng
