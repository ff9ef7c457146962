#pragma once
// Between a car object and the kept cars: what the child made of the car is kept when it
// leaves the workshop, and shown again on every new object of that car (the canvas over the
// body, the chosen disk on the wheels) until the child washes and paints it again.
namespace game {

class Car_General;

namespace CarKeeping {

/// Keeps the car as it looks now (the run's store; nothing without one).
void Keep(Car_General& car);
/// A new car object shows the car as it was kept (nothing when it was never kept, or when the
/// kept canvas has another size than the car's).
void Restore(Car_General& car);
/// Whether the car's state is kept (the run's store holds it).
bool IsKept(const Car_General& car);
/// The car starts clean again: nothing kept, the canvas cleared and hidden, its own disks back.
void StartAgain(Car_General& car);

} // namespace CarKeeping
} // namespace game
