#pragma once
// The cheer when the painted car leaves the workshop: stars and confetti fly up from the car and
// a short happy tune plays (1.6 s). Nothing waits for it: the car drives off at once.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
struct Sprite;
}

namespace game {

class Workshop_Cheer : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> starSprite, confettiSprite;

    /// Stars and confetti from `at` (world), and the cheer's tune.
    void Play(eng::Vec3 at);
};

} // namespace game
