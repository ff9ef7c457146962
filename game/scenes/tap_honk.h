#pragma once
// A tap on the free screen of the road levels: the car honks (or fires) and smiles.
namespace game {

class Car_General;

/// Nothing when there is no car or it is not active.
void TapHonk(Car_General* car);

} // namespace game
