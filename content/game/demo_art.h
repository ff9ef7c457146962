#pragma once
// Places the packaged art of the demo levels: single sprites, rows of tiles
// and whole cars assembled from their layers as Data/cars.json describes them.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Node;
class SpriteRenderer;
} // namespace eng

namespace content {

class DemoArt {
public:
    /// Game sprites are 400 pixels per world unit.
    static constexpr float kPixelsPerUnit = 400;

    /// A child of `parent` showing the image at `path` (a PNG resource, or an
    /// "Images/….bytes" file) with its pivot at `pivot`, placed at `position`.
    /// A missing image logs an error and leaves an empty display.
    static eng::SpriteRenderer* Sprite(eng::Node& parent, const std::string& name, const std::string& path,
                                       eng::Vec3 position, eng::Vec2 pivot = {0.5f, 0.5f});
    /// `count` copies of a tile side by side, centred on x = 0, `width` apart.
    static void Row(eng::Node& parent, const std::string& path, float width, int count, eng::Vec3 position,
                    eng::Vec2 pivot = {0.5f, 0.5f});
    /// Car `carId` standing with its road line at `position`; null (logged) when
    /// the car is not in the catalogue file.
    static eng::Node* Car(eng::Node& parent, int carId, eng::Vec3 position);
};

} // namespace content
