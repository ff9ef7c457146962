#pragma once
// A scene that shows what the engine draws: sprites from the asset folder,
// shaped text in several scripts, and particles. `carwash --demo=media`.
namespace eng {

class World;

void buildMediaDemo(World& world);

} // namespace eng
