#include "game/parallax/common_paralax_item_cars.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/cars_textures.h"
#include "game/toolkit/object_size_getter.h"

namespace game {

Car_General* Common_ParalaxItem_Cars::ShownCar() const {
    // An id of 0 means no car, so an entry whose own id is 0 is never returned.
    for (const auto& c : list_Cars)
        if (c && c->carID == carID && carID != 0) return c.get();
    return nullptr;
}

void Common_ParalaxItem_Cars::SetImg() {
    initTransform = false;
    std::vector<int> loaded;
    if (Cars_Textures* t = Cars_Textures::instance.get()) loaded = t->GetLoadingCars();
    carID = loaded.empty() ? 0 : loaded[static_cast<std::size_t>(
                                          node().world().random().range(0, static_cast<int>(loaded.size())))];
    for (const auto& c : list_Cars) {
        if (!c) continue;
        const bool shown = c->carID == carID && carID != 0;
        c->node().setActive(shown);
        // The car this item showed before lets go of its body, so its pictures go unless another
        // item shows that car too (they decode again from their file bytes when it comes back).
        if (!shown)
            if (Car_PaintSprites* sprites = c->script_PaintSprites.get()) sprites->ReleaseBodyImages();
    }
    if (Cars_Textures* t = Cars_Textures::instance.get()) t->ReleaseUnshownCars();
    Car_General* car = ShownCar();
    if (!car) return;
    car->Init(true);
    car->SetWhellRnd();
    if (Car_Move* move = car->script_Move.get()) {
        move->ShowBg(0.02f);
        for (auto& anchor : move->dustContaniers)
            if (anchor) anchor->setActive(false);
        script_objectSizeGetter = move->script_objectSizeGetter;
    }
}

void Common_ParalaxItem_Cars::SetShift(float _shift, DIRECTION_MODE dMode, ITEM_MOVE_DIRECTION_MODE imdMode) {
    // The layer sends a shift of 0 right after placing the item; that has no direction, so the
    // facing waits.
    if (!initTransform && _shift != 0) {
        initTransform = true;
        if (Car_General* car = ShownCar()) {
            // The car art faces right: a car travelling left is mirrored.
            eng::Vec3 s = car->node().localScale();
            // Taking fabs first makes the result independent of an earlier mirroring: -0.8 becomes
            // 0.8 for a shift of 2.
            s.x = _shift >= 0 ? std::fabs(s.x) : -std::fabs(s.x);
            car->node().setLocalScale(s);
        }
    }
    ParalaxItem::SetShift(_shift, dMode, imdMode);
}

void Common_ParalaxItem_Cars::OnHide() {
    if (Car_General* car = ShownCar())
        if (Car_Move* move = car->script_Move.get()) move->DustEffect(false);
}

} // namespace game
