#pragma once
// A shake of the object's local scale.
#include "game/toolkit/shake_main.h"

namespace game {

class Shake_Scale : public Shake_Main {
public:
    eng::Vec3 _koeffValue = eng::Vec3(-1, 1, 0);
    eng::Vec3 _startLocalValue;
    void SetKoeffValue(eng::Vec3 koeffValue) override { _koeffValue = koeffValue; }
    void Init_Virtual() override;

protected:
    void ApplyStep(float k) override;
};

} // namespace game
