#include "content/game/demo_art.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace content {
namespace {

// Images/ files carry their own extension; every other image is a PNG resource.
std::string ImageFile(const std::string& path) {
    return path.rfind("Images/", 0) == 0 ? path : path + ".png";
}

eng::Vec2 ReadPair(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return {};
    return {j[0].get<float>(), j[1].get<float>()};
}

const nlohmann::json* FindCar(int carId) {
    static const nlohmann::json cars = [] {
        const auto text = eng::Resources::current().readText("Data/cars.json");
        nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        return j.is_array() ? j : nlohmann::json::array();
    }();
    for (const auto& car : cars)
        if (car.is_object() && car.value("id", 0) == carId) return &car;
    return nullptr;
}

} // namespace

eng::SpriteRenderer* DemoArt::Sprite(eng::Node& parent, const std::string& name, const std::string& path,
                                     eng::Vec3 position, eng::Vec2 pivot) {
    eng::Node* node = parent.createChild(name);
    node->setLocalPosition(position);
    auto* display = node->add<eng::SpriteRenderer>();
    auto texture = eng::Resources::current().load<eng::Texture>(ImageFile(path));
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
    const float first = position.x - width * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        Sprite(parent, "tile_" + std::to_string(i), path,
               {first + width * static_cast<float>(i), position.y, position.z}, pivot);
}

eng::Node* DemoArt::Car(eng::Node& parent, int carId, eng::Vec3 position) {
    const nlohmann::json* car = FindCar(carId);
    if (!car) {
        eng::Log::error("DemoArt: car ", carId, " is not in Data/cars.json");
        return nullptr;
    }
    eng::Node* root = parent.createChild("Car_" + std::to_string(carId));
    root->setLocalPosition(position);
    // Back to front: body colour, outline and glass, wheels, face.
    Sprite(*root, "v_back", car->value("back", ""), {0, 0, 0}, {0.5f, 0});
    Sprite(*root, "v_front", car->value("front", ""), {0, 0, -0.01f}, {0.5f, 0});
    if (const auto wheels = car->find("wheels"); wheels != car->end() && wheels->is_array())
        for (const auto& w : *wheels) {
            if (!w.is_object()) continue;
            const eng::Vec2 at = ReadPair(w.value("pos", nlohmann::json()));
            Sprite(*root, "wheel", w.value("image", "Images/Common/wheel.bytes"), {at.x, at.y, -0.02f});
        }
    const eng::Vec2 eyes = ReadPair(car->value("eyes", nlohmann::json()));
    const eng::Vec2 mouth = ReadPair(car->value("mouth", nlohmann::json()));
    Sprite(*root, "eyes", "Game/Cars/Face/eyes_open", {eyes.x, eyes.y, -0.03f});
    Sprite(*root, "mouth", "Game/Cars/Face/mouth_happy", {mouth.x, mouth.y, -0.03f});
    return root;
}

} // namespace content
