// fuzz-libs: game_content engine_platform engine_base
// The game's own catalogue loaders on any bytes: the same text read as the car catalogue and as
// the painting palette, and every car accepted built from its template. A catalogue is empty or
// has the ids 1..N (never more than its limit); a palette never has more colours than its limit.
#include "content/game/car_catalogue.h"
#include "content/game/car_palette.h"
#include "content/game/car_templates.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/platform/content_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Quiet: every car asks for images that a run without assets does not have.
    eng::Log::setPrintLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
    const auto file = eng::ContentFile::parse("Data/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const auto cars = content::CarCatalogue::Read(file);
    if (cars.size() > static_cast<std::size_t>(content::CarCatalogue::kMaxCars)) std::abort();
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (!cars[i].is_object() || cars[i]["id"] != static_cast<int>(i) + 1) std::abort();
    const auto palette = content::CarPalette::Read(file);
    if (palette.size() > static_cast<std::size_t>(content::CarPalette::kMaxColours)) std::abort();
    eng::World world;
    for (const std::string& path : content::CarTemplates::RegisterCars(world, cars, palette))
        if (eng::Node* car = world.instantiate(path)) car->destroy();
    world.endFrame();
    return 0;
}
