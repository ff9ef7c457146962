/*
 * Turns the catalogue file into a list of car JSON objects in which the car at index i has id i +
 * 1. Read passes each entry through Readable, sorts the survivors by id and gives up the whole
 * list if the numbering breaks. Current runs Read on the packaged path, turns to the built-in text
 * when that yields nothing, and keeps the result for the rest of the run.
 */
#include "content/game/car_catalogue.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/content_file.h"

namespace content {
namespace {

// True when every field the templates read has its type; a bad one is logged (file, car,
// field) and the car is left out, so one typo never breaks a scene.
bool Readable(const std::string& file, const eng::ContentEntry& car) {
    const int id = car.integer("id");
    for (const char* image : {"back", "front", "move_sound"}) car.text(image, "");
    for (const char* point : {"eyes", "mouth", "trail_point"}) car.numbers(point, 2);
    bool parts = true;
    for (const eng::ContentEntry& wheel : car.children("wheels")) {
        wheel.numbers("pos", 2);
        wheel.number("radius", 0.0f);
        wheel.text("textureName", "");
        wheel.text("image", "");
        // usable() stands left of && so that it is still asked of this wheel after an earlier one
        // has failed.
        parts = wheel.usable() && parts;
    }
    if (const auto cannon = car.child("cannon")) {
        cannon->text("barrel_image", "");
        cannon->numbers("barrel_pivot", 2);
        cannon->numbers("muzzle", 2);
        parts = cannon->usable() && parts;
    }
    if (!car.usable() || !parts) return false;
    if (id < 1 || id > CarCatalogue::kMaxCars) {
        eng::Log::error(file, ": ", car.name(), ": field \"id\" must be 1..", CarCatalogue::kMaxCars,
                        "; the entry is skipped");
        return false;
    }
    return true;
}

} // namespace

std::vector<nlohmann::json> CarCatalogue::Read(const eng::ContentFile& file) {
    std::vector<nlohmann::json> cars;
    for (const eng::ContentEntry& car : file.entries())
        if (Readable(file.path(), car)) cars.push_back(car.json());
    std::stable_sort(cars.begin(), cars.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) { return a["id"].get<int>() < b["id"].get<int>(); });
    // Ids 1, 2, 4 fail at index 2, where 3 is due. Ids 1, 2, 2 fail at the same place, so a
    // duplicate is refused just like a gap.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const int id = cars[i]["id"].get<int>();
        if (id != static_cast<int>(i) + 1) {
            eng::Log::error(file.path(), ": car ids are not 1..N without gaps (", id, " at ", i + 1,
                            "); the catalogue is not used");
            return {};
        }
    }
    return cars;
}

const std::vector<nlohmann::json>& CarCatalogue::Current() {
    static const std::vector<nlohmann::json> cars = [] {
        std::vector<nlohmann::json> read = Read(eng::ContentFile::read(kPath));
        if (!read.empty()) return read;
        eng::Log::error(kPath, " gives no usable car; the catalogue built into the program is used");
        // This text goes through the same checks, so the list can still end up empty if they
        // reject it.
        return Read(eng::ContentFile::parse("the built-in catalogue", BuiltIn()));
    }();
    return cars;
}

} // namespace content
