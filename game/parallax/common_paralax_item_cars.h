#pragma once
// A passing background car: one of the car models whose images are loaded,
// driving on the spot and facing its direction of travel.
#include <vector>

#include "engine/core/ref.h"
#include "game/parallax/paralax_item.h"

namespace game {

class Car_General;

class Common_ParalaxItem_Cars : public ParalaxItem {
public:
    std::vector<eng::Ref<Car_General>> list_Cars; ///< one background car object per car id
    int carID = 0;                                 ///< the car shown (0: none)
    bool initTransform = false;                    ///< facing already set

    void SetImg() override;
    void SetShift(float _shift, DIRECTION_MODE dMode, ITEM_MOVE_DIRECTION_MODE imdMode) override;
    void OnHide() override;

    Car_General* ShownCar() const;
};

} // namespace game
