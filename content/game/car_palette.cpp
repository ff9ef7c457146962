/*
 * Turns palette entries into a colour list indexed by id, in two passes: usable entries go into
 * optional slots, then a gap becomes white so later ids keep their index.
 */
#include "content/game/car_palette.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/content_file.h"

namespace content {

std::vector<eng::Color> CarPalette::Read() { return Read(eng::ContentFile::read(kPath)); }

std::vector<eng::Color> CarPalette::Read(const eng::ContentFile& file) {
    std::vector<std::optional<eng::Color>> slots;
    for (const eng::ContentEntry& colour : file.entries()) {
        const int id = colour.integer("id");
        const auto rgba = colour.requiredNumbers("rgba", 4);
        if (!colour.usable()) continue;
        if (id < 0 || id >= kMaxColours) {
            eng::Log::error(file.path(), ": ", colour.name(), ": field \"id\" must be 0..", kMaxColours - 1,
                            "; the entry is skipped");
            continue;
        }
        // Grows just to the highest id seen: ids 0 and 3 give four slots, with 1 and 2 left empty.
        if (slots.size() <= static_cast<std::size_t>(id)) slots.resize(id + 1);
        // The first entry with an id wins.
        if (slots[id]) {
            eng::Log::error(file.path(), ": ", colour.name(), ": field \"id\" repeats an earlier colour; the entry is skipped");
            continue;
        }
        const std::vector<float>& c = *rgba;
        slots[id] = eng::Color(c[0], c[1], c[2], c[3]);
    }
    std::vector<eng::Color> colours;
    // With no usable entries there are no slots, so the result is empty.
    for (std::size_t id = 0; id < slots.size(); ++id) {
        if (!slots[id]) eng::Log::warning(file.path(), ": no usable colour with id ", id, "; its swatch paints white");
        colours.push_back(slots[id].value_or(eng::Color::white()));
    }
    return colours;
}

} // namespace content
