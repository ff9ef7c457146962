#pragma once
// The row kernels that compose a paint surface: the picture, the paint over it and the coverage
// planes (mud, dust, foam, water), each tiling its pattern, over one another with "source over"
// in premultiplied 8-bit. A row can be composed from the picture up or from a cached row of
// what lies under some layer; both give the same bytes as one pass, because "over" is applied
// in the same order with the same integer formulas. SSE2 is the floor on x86-64; AVX2 is picked
// at run time where the CPU has it (other CPUs get plain C++); all variants agree bit for bit.
#include <cstdint>
#include <vector>

#include "engine/render/color32.h"

namespace drawplugin {

constexpr int kLayerCount = 4;
constexpr int kWaterLayer = 3;

/// Each pattern row carries this many columns more, repeating its first ones, so that a group
/// of pixels never straddles the seam where the pattern starts again.
constexpr int kPatternPad = 8;

/// One row of a surface's inputs; columns index all pointers alike.
struct LayerRow {
    const std::uint8_t* shape = nullptr;   ///< the clip (alpha of the body or wheel)
    int insideFrom = 0, insideTo = 0;      ///< columns where the shape is wholly opaque
    const eng::Color32* picture = nullptr; ///< premultiplied
    const eng::Color32* paint = nullptr;   ///< premultiplied, or null when nothing is painted
    const std::uint8_t* masks[kLayerCount] = {};    ///< null where the plane has nothing on this row
    const eng::Color32* patterns[kLayerCount] = {}; ///< the padded pattern row each layer tiles, or null
    int patternWidth[kLayerCount] = {};             ///< the period (without the padding)
};

/// round(a · b / 255) for a, b in 0..255.
inline unsigned Mul255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

/// Premultiplied `s` at coverage k over premultiplied `d`.
inline eng::Color32 Over(eng::Color32 d, eng::Color32 s, unsigned k) {
    const unsigned sa = Mul255(s.a, k), inv = 255 - sa;
    return {static_cast<std::uint8_t>(Mul255(s.r, k) + Mul255(d.r, inv)),
            static_cast<std::uint8_t>(Mul255(s.g, k) + Mul255(d.g, inv)),
            static_cast<std::uint8_t>(Mul255(s.b, k) + Mul255(d.b, inv)),
            static_cast<std::uint8_t>(sa + Mul255(d.a, inv))};
}

/// Water without its picture shows as a light blue film (premultiplied).
extern const eng::Color32 kWaterFilm;

struct LayerKernels {
    const char* name;
    /// out[x0, x1) = layers [from, to) over `start` (premultiplied; null: the picture with the
    /// paint over it), 0 outside the shape. `straight`: out in straight alpha, else premultiplied.
    void (*compose)(const LayerRow& row, const eng::Color32* start, int from, int to, bool straight,
                    eng::Color32* out, int x0, int x1);
};

/// The fastest kernels this CPU runs (chosen once).
const LayerKernels& bestLayerKernels();
/// The plain C++ kernels (the reference the others agree with).
const LayerKernels& plainLayerKernels();
/// Every variant this CPU runs, the plain one first.
std::vector<const LayerKernels*> layerKernelVariants();

} // namespace drawplugin
