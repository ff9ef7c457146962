#pragma once
// Flips a sprite display through frame lists at a frame rate: once, looping or
// ping-pong. Deactivating the object pauses a running animation; reactivating
// resumes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"
#include "engine/render/sprite.h"
#include "game/toolkit/packed_frames.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

struct SpriteAnimatorStruct {
    enum class LOOP_TYPE : int { none = 0, loop = 1, pingpong = 2 };
    std::string name;
    LOOP_TYPE loopType = LOOP_TYPE::none;
    float fps = 10;
    std::vector<std::shared_ptr<eng::Sprite>> list_Img;
    /// Frames decoded only when shown, in place of list_Img (which then stays empty).
    std::shared_ptr<PackedFrames> packed;

    int FrameCount() const { return packed ? packed->Count() : static_cast<int>(list_Img.size()); }
};

class SpriteAnimator : public eng::Component {
public:
    enum class ANIMATION_STATE : int { play = 0, stop = 1, pause = 2, disable_pause = 3 };
    using Callback = std::function<void(const SpriteAnimatorStruct&)>;

    eng::Ref<eng::SpriteRenderer> selfSprite;
    std::vector<SpriteAnimatorStruct> list_SpriteAnimatorStruct;
    int playOnAwakeID = -1;
    int curAnimStruct = -1; ///< index into list_SpriteAnimatorStruct; -1 none
    int curImg = 0;
    ANIMATION_STATE animationState = ANIMATION_STATE::stop;
    Callback OnSpriteAnimatorComplete, OnSpriteAnimatorFrameUpdate;

    void Play(int _id);
    void Play(const std::string& name);
    void Play();
    void Stop();
    void Pause();
    void Resume();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Routine Animate();
    void StartRoutine();
    eng::RoutineHandle routine_;
    int direction_ = 1;
};

} // namespace game
