#pragma once
// One row span of a quad: sample the texture along the row, tint, blend onto the frame.
//
// Two families give the same pixels:
//   - the reference spans sample pixel by pixel (clamp, fetch the 2 × 2 texels, weigh);
//   - the fast spans work on whole rows with the SIMD row kernels. Where a row keeps one
//     texture row pair (no rotation) they lerp the two texture rows once, then weigh
//     neighbours along the row; unscaled rows whose weights are zero copy the texels straight
//     from the texture; rotated rows fall back to per-pixel sampling.
// Both use 16.16 fixed-point texel coordinates and 8-bit weights (bilinear: rows first, then
// columns, each step truncating), so they agree bit for bit.
#include <cstdint>

#include "engine/backends/headless/raster_kernels.h"
#include "engine/render/color32.h"

namespace eng::raster {

/// What a span reads from: texels plus the clamp window, or a flat colour.
struct Source {
    const Color32* texels = nullptr;
    int stride = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Color32 tint;
    bool bilinear = true;
    /// Row kernels of the fast spans.
    const RowKernels* kernels = nullptr;
};

/// Draws `count` pixels from `dst` on; texel coordinates (16.16) start at (u, v) and step by
/// (du, dv) per pixel.
using SpanFn = void (*)(Color32* dst, int count, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                        const Source& src);

/// The span function for a source; `fast` picks the row-kernel family.
SpanFn pickSpan(const Source& src, bool fast);

} // namespace eng::raster
