/*
 * Carries the car's present paint colour over to the brush: ToolUpdate tints the tip sprite, and
 * SetToolWork_Virtual, reached from the base class's SetToolWork, tints the particles while the
 * brush is working.
 */
#include "game/workshop/workshop_tool_paint_brush.h"

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/cars/car_general.h"
#include "game/cars/car_paint.h"

namespace game {

namespace {
float DistanceSquared(eng::Color a, eng::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
} // namespace

void Workshop_Tool_PaintBrush::ToolUpdate() {
    Car_General* car = carGeneral.get();
    if (!car) return;
    if (eng::SpriteRenderer* tip = _liquidSR.get()) tip->color = car->script_Paint->GetPaintColor();
}

void Workshop_Tool_PaintBrush::SetToolWork_Virtual(bool flag, bool) {
    if (!flag) return;
    Car_General* car = carGeneral.get();
    eng::ParticleSystem* particles = toolParticleSystem.get();
    if (!car || !particles) return;
    const eng::Color color = car->script_Paint->GetPaintColor();
    // The limit is on the squared distance, so it stands for a difference of 1e-5. An unchanged
    // colour therefore does not rewrite the particle setting on each move.
    if (DistanceSquared(particles->startColor, color) >= 1e-10f) particles->startColor = color;
}

} // namespace game
