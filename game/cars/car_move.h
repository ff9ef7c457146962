#pragma once
// The car's travel: driving in, out or through the screen with turning
// wheels, a bouncing body, dust and an engine sound whose volume follows the
// trip; or driving on the spot.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/tween/easing.h"
#include "game/audio/audio_types.h"

namespace game {

class Car_General;
class Car_Shake;
class Car_Trail;
class Car_Whell;
class objectSizeGetter;

class Car_Move : public eng::Component {
public:
    using CarCallback = std::function<void(Car_General*)>;
    /// The volume key of the engine sound that follows the trip.
    static constexpr const char* kVolumeKey = "move_update";

    CarCallback OnCarMove_MoveUpdate, OnCarMove_ShowComplete, OnCarMove_HideComplete;

    eng::Ref<eng::Node> _transform; ///< the moving root
    eng::Ref<Car_General> carGeneral;
    eng::Ref<Car_Shake> script_Shake;
    eng::Ref<objectSizeGetter> script_objectSizeGetter;
    std::vector<eng::Ref<Car_Whell>> list_Whell;
    std::vector<eng::Ref<eng::Node>> dustContaniers;
    eng::Ref<Car_Trail> script_Trail;
    SOUND_TYPE _moveSound = SOUND_TYPE::car_move;
    std::string dustPrefab; ///< template path of the dust particles ("" = no dust)
    std::vector<eng::Ref<eng::ParticleSystem>> dustEffects;

    bool isMove = false;
    float whellSpeed = 0; ///< 0: the wheels follow the travel
    float startPosX = 0, endPosX = 0;

    bool IsMove() const { return isMove; }
    /// Drives in from side `dirrection` (-1 left, +1 right) to the centre.
    void Show(float dirrection, float speed, float delay, eng::Ease easeType, float whellSpeed);
    /// Drives out to side `dirrection`.
    void Hide(float dirrection, float speed, float delay);
    /// Enters on side `dirrection` and leaves on the other side.
    void DriveThroughScreen(float dirrection, float speed, float delay, eng::Ease easeType, float whellSpeed);
    /// Drives on the spot: no trail, wheels turning, body bouncing.
    void ShowBg(float whellSpeed);
    /// Centred, without travel.
    void SetCenterPos();
    void SetWhellRotationSpeed(float speed);
    void Init();
    void Stop();
    /// The engine volume now (0 at the start of a trip, 1 at its end).
    float EngineVolume() const;
    int SoundInstanceID() const;
    /// Dust on (made on first use, one per anchor) or let go to finish where it is.
    void DustEffect(bool flag);

private:
    eng::Node& Root();
    float LocalDistanceX(float pivotX);
    float OutsideX(float dirrection);
    void StartEngine(float fadeTime);
    void MoveStart(float to, float speed, float delay, eng::Ease ease, std::function<void()> oncomplete,
                   std::function<void()> onstart);
    void OnMove_Update(float posx);
    void UpdateVolume();
    void OnShow_Complete();
    void OnHide_Complete();
    std::uint64_t moveTween = 0;
};

} // namespace game
