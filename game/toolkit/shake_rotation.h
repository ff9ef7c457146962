#pragma once
// A shake of the object's local rotation.
#include "game/toolkit/shake_main.h"

namespace game {

class Shake_Rotation : public Shake_Main {
public:
    eng::Vec3 _koeffValue = eng::Vec3(0, 0, 1);
    eng::Vec3 _startLocalValue;
    void SetKoeffValue(eng::Vec3 koeffValue) override { _koeffValue = koeffValue; }
    void Init_Virtual() override;

protected:
    void ApplyStep(float k) override;
};

} // namespace game
