/*
 * Turns image paths and car ids into child nodes with sprite renderers. The car list is read from
 * Data/cars.json on the first car request and kept from then on. Car looks its id up in that list
 * and stacks the layers through Sprite, the same call Row uses for its tiles.
 */
#include "content/game/demo_art.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/content_file.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

// Images/ files carry their own extension; every other image is a PNG resource.
std::string ImageFile(const std::string& path) {
    // With start position 0, rfind can match only at the beginning, so this is a prefix test:
    // "Images/Common/wheel.bytes" stays as it is, "Game/Scenery/sky" becomes
    // "Game/Scenery/sky.png".
    return path.rfind("Images/", 0) == 0 ? path : path + ".png";
}

// One car's layers as Data/cars.json gives them.
struct CarArt {
    int id = 0;
    std::string back, front;
    std::vector<std::pair<eng::Vec2, std::string>> wheels; ///< position, image
    eng::Vec2 eyes, mouth;
};

// Absent numbers give a default Vec2. A present vector must hold at least two, since both are
// indexed directly; the callers ask for 2.
eng::Vec2 Pair(const std::optional<std::vector<float>>& values) {
    return values ? eng::Vec2{(*values)[0], (*values)[1]} : eng::Vec2{};
}

// The cars that read whole; a car with a bad field is logged and left out.
const std::vector<CarArt>& Cars() {
    // The lambda runs once, on the first call, so later changes to the file are not picked up
    // while the program runs. The list is const afterwards, which keeps pointers into it valid.
    static const std::vector<CarArt> cars = [] {
        std::vector<CarArt> out;
        const auto file = eng::ContentFile::read("Data/cars.json");
        for (const eng::ContentEntry& entry : file.entries()) {
            CarArt car;
            car.id = entry.integer("id");
            car.back = entry.text("back", "");
            car.front = entry.text("front", "");
            bool wheelsUsable = true;
            for (const eng::ContentEntry& wheel : entry.children("wheels")) {
                car.wheels.emplace_back(Pair(wheel.numbers("pos", 2)), wheel.text("image", "Images/Common/wheel.bytes"));
                // One unusable wheel keeps the flag false for the rest of the loop.
                wheelsUsable = wheel.usable() && wheelsUsable;
            }
            car.eyes = Pair(entry.numbers("eyes", 2));
            car.mouth = Pair(entry.numbers("mouth", 2));
            // Wheels are entries of their own, so their result is joined with the car's here: one
            // bad wheel drops the whole car.
            if (entry.usable() && wheelsUsable) out.push_back(std::move(car));
        }
        return out;
    }();
    return cars;
}

const CarArt* FindCar(int carId) {
    // If an id occurs twice, the first entry wins.
    for (const auto& car : Cars())
        if (car.id == carId) return &car;
    return nullptr;
}

} // namespace

eng::SpriteRenderer* DemoArt::Sprite(eng::Node& parent, const std::string& name, const std::string& path,
                                     eng::Vec3 position, eng::Vec2 pivot) {
    eng::Node* node = parent.createChild(name);
    node->setLocalPosition(position);
    auto* display = node->add<eng::SpriteRenderer>();
    auto texture = eng::Resources::current().load<eng::Texture>(ImageFile(path));
    // Node and renderer exist by now, so the caller gets a renderer to work with even when the
    // image is missing.
    if (!texture) {
        eng::Log::error("DemoArt: no image at '", path, "'");
        return display;
    }
    texture->setFilterMode(eng::FilterMode::Bilinear);
    display->sprite = eng::Sprite::create(texture, pivot, kPixelsPerUnit);
    return display;
}

void DemoArt::Row(eng::Node& parent, const std::string& path, float width, int count, eng::Vec3 position,
                  eng::Vec2 pivot) {
    // Centre of the first tile. With x = 0, width 2 and count 3 it is 0 - 2 * 2 / 2 = -2, and the
    // tiles stand at -2, 0 and 2.
    const float first = position.x - width * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        Sprite(parent, "tile_" + std::to_string(i), path,
               {first + width * static_cast<float>(i), position.y, position.z}, pivot);
}

eng::Node* DemoArt::Car(eng::Node& parent, int carId, eng::Vec3 position) {
    // Looked up before any node is created, so an unknown id leaves nothing behind in the parent.
    const CarArt* car = FindCar(carId);
    if (!car) {
        eng::Log::error("DemoArt: car ", carId, " is not in Data/cars.json (or was skipped as unreadable); it is not shown");
        return nullptr;
    }
    eng::Node* root = parent.createChild("Car_" + std::to_string(carId));
    root->setLocalPosition(position);
    // Back to front: body colour, outline and glass, wheels, face.
    Sprite(*root, "v_back", car->back, {0, 0, 0}, {0.5f, 0});
    // Smaller z is nearer the camera, hence the steps of 0.01 per layer. The two body layers pivot
    // at bottom centre, which puts the root on the road line; wheels and face pivot at their own
    // centres.
    Sprite(*root, "v_front", car->front, {0, 0, -0.01f}, {0.5f, 0});
    for (const auto& [at, image] : car->wheels) Sprite(*root, "wheel", image, {at.x, at.y, -0.02f});
    Sprite(*root, "eyes", "Game/Cars/Face/eyes_open", {car->eyes.x, car->eyes.y, -0.03f});
    Sprite(*root, "mouth", "Game/Cars/Face/mouth_happy", {car->mouth.x, car->mouth.y, -0.03f});
    return root;
}

} // namespace content
