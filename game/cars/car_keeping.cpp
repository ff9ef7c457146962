/*
 * Copies the canvas pixels and the wheel disk of a car into the KeptCars store under its carID,
 * and writes them back into another object of the same car. Both directions reach the pixels
 * through the canvas renderer of Car_PaintSprites, so the canvas must exist before Restore is
 * called. Without a store or a canvas, Keep and Restore change nothing.
 */
#include "game/cars/car_keeping.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/car_whell.h"
#include "game/cars/kept_cars.h"

namespace game {
namespace {

eng::SpriteRenderer* CanvasOf(Car_General& car) {
    Car_PaintSprites* sprites = car.script_PaintSprites.get();
    return sprites ? sprites->canvas_SR.get() : nullptr;
}

eng::Texture* TextureOf(eng::SpriteRenderer* renderer) {
    return renderer && renderer->sprite ? renderer->sprite->texture.get() : nullptr;
}

// The first live wheel answers for the whole car, since one number is kept per car; -1 means its
// own disk, or no wheels.
int DiskOf(Car_General& car) {
    Car_Move* move = car.script_Move.get();
    if (!move) return -1;
    for (const auto& wheel : move->list_Whell)
        if (wheel) return wheel->diskId;
    return -1;
}

} // namespace

void CarKeeping::Keep(Car_General& car) {
    KeptCars* store = KeptCars::current();
    eng::Texture* canvas = TextureOf(CanvasOf(car));
    if (!store || !canvas) return;
    store->Keep(car.carID, canvas->width(), canvas->height(), canvas->pixels(), DiskOf(car));
}

void CarKeeping::Restore(Car_General& car) {
    KeptCars* store = KeptCars::current();
    const KeptCanvas* kept = store ? store->Find(car.carID) : nullptr;
    eng::SpriteRenderer* renderer = CanvasOf(car);
    eng::Texture* canvas = TextureOf(renderer);
    if (!kept || !canvas) return;
    // The sizes are compared before setPixels runs: 512 x 256 and 256 x 512 hold equally many
    // pixels, but the rows would not line up.
    if (canvas->width() != kept->width || canvas->height() != kept->height || !canvas->setPixels(kept->pixels)) {
        eng::Log::warning("KeptCars: car ", car.carID, "'s kept canvas is ", kept->width, " x ", kept->height,
                          ", the car's ", canvas->width(), " x ", canvas->height(), "; the car starts clean");
        return;
    }
    renderer->setEnabled(true); // over the body from now on, in every level
    if (Car_Move* move = car.script_Move.get())
        for (const auto& wheel : move->list_Whell)
            if (wheel && kept->disk >= 0) wheel->SetWhell(kept->disk);
}

bool CarKeeping::IsKept(const Car_General& car) {
    KeptCars* store = KeptCars::current();
    return store && store->Has(car.carID);
}

// Clearing the canvas does not depend on the store, so a car that was never kept is wiped too.
void CarKeeping::StartAgain(Car_General& car) {
    if (KeptCars* store = KeptCars::current()) store->Forget(car.carID);
    eng::SpriteRenderer* renderer = CanvasOf(car);
    if (eng::Texture* canvas = TextureOf(renderer)) canvas->fill({0, 0, 0, 0});
    if (renderer) renderer->setEnabled(false);
    if (Car_Move* move = car.script_Move.get())
        for (const auto& wheel : move->list_Whell)
            if (wheel) wheel->ResetWhell();
}

} // namespace game

