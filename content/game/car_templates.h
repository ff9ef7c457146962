#pragma once
// The car templates ("Cars/Car_<id>", ids 1..N from Data/cars.json) and the
// dust template, and the catalogue's list of them. Every car is a tree of
// parts placed from the anchors in Data/cars.json; the images come from the
// catalogue once loaded.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {
class World;
}

namespace content {

class CarTemplates {
public:
    static constexpr const char* kDustPath = "Effects/CarDust";

    /// Registers every car of Data/cars.json and the dust; returns their paths in id order.
    static std::vector<std::string> Register(eng::World& world);
    /// Registers the templates of `cars` (as CarCatalogue reads them) painted from `palette`, and
    /// the dust; returns their paths in id order.
    static std::vector<std::string> RegisterCars(eng::World& world, const std::vector<nlohmann::json>& cars,
                                                 const std::vector<eng::Color>& palette);
    static std::string PathOf(int carId) { return "Cars/Car_" + std::to_string(carId); }
};

} // namespace content
