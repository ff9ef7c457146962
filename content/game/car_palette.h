#pragma once
// The painting palette (Data/palette.json): a list of {"id", "rgba": [r, g, b, a]}. A colour's
// id is its swatch and its index in the brush colours, so colours are placed by id, not by
// position: a bad entry (logged with file, entry and field) leaves its own slot white instead of
// shifting every colour after it onto the wrong swatch.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class ContentFile;
}

namespace content {

class CarPalette {
public:
    static constexpr const char* kPath = "Data/palette.json";
    /// Ids past this are refused: the boards show a dozen swatches.
    static constexpr int kMaxColours = 256;

    /// The palette of the current resources.
    static std::vector<eng::Color> Read();
    static std::vector<eng::Color> Read(const eng::ContentFile& file);
};

} // namespace content
