/*
 * Drives a car into, out of or across the view by tweening its x, with engine sound, wheels,
 * shake, trail and dust following. whellSpeed selects the mode: at 0 the wheels and shake follow
 * the distance covered in each update, otherwise the wheels turn at that fixed speed. startPosX
 * and endPosX mark the silent and the loud end of the path for the engine volume. Each drive
 * therefore sets them before the first UpdateVolume and before MoveStart. The completion handlers
 * settle the parts first and tell the listener last.
 */
#include "game/cars/car_move.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/cars/car_shake.h"
#include "game/cars/car_trail.h"
#include "game/cars/car_whell.h"
#include "game/flow/game_main_class.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/useful_features.h"

namespace game {
namespace {

// Without a level the answer is no.
bool TrailLevel() {
    GameMainClass* level = GameMainClass::instance.get();
    return level && (level->curentLevel == LEVEL_TYPE::Street || level->curentLevel == LEVEL_TYPE::Introduction);
}

} // namespace

eng::Node& Car_Move::Root() { return _transform ? *_transform : node(); }

// The node's index tells this car's engine apart from other cars playing the same sound.
int Car_Move::SoundInstanceID() const { return static_cast<int>(node().id().index); }

float Car_Move::LocalDistanceX(float pivotX) {
    objectSizeGetter* size = script_objectSizeGetter.get();
    // Without a size getter the car counts as a point, with no extent on either side.
    return size ? size->GetLocalDistance(pivotX, 0).x : 0;
}

float Car_Move::OutsideX(float dirrection) {
    const float w = UsefulFeatures::CameraSize().x;
    // The absolute value makes the sign of the edge distance irrelevant: with a view 10 wide and a
    // distance of 2, direction 1 gives 7 and -1 gives -7. This is measured from x 0, not from the
    // camera.
    return (w * 0.5f + std::fabs(LocalDistanceX(-dirrection))) * dirrection;
}

void Car_Move::Init() {
    const bool facingRight = Root().lossyScale().x > 0;
    for (auto& anchor : dustContaniers) {
        if (!anchor) continue;
        const float z = anchor->localEuler().z;
        // Mirrors the dust for a car facing left, so 30 becomes -30; the x and y angles are set to
        // 0.
        anchor->setLocalEuler({0, 0, facingRight ? z : -z});
    }
    if (Car_Shake* shake = script_Shake.get()) shake->Init();
}

void Car_Move::StartEngine(float fadeTime) {
    if (AudioController* a = AudioController::Instance())
        a->PlaySoundLoop(_moveSound, fadeTime, 0, SoundInstanceID(), &Root());
}

void Car_Move::Show(float dirrection, float speed, float delay, eng::Ease easeType, float whellSpeed_) {
    // The trail is prepared before MoveStart, which already updates it.
    if (Car_Trail* trail = script_Trail.get()) trail->Init(TrailLevel());
    whellSpeed = whellSpeed_;
    eng::Node& root = Root();
    const float x = OutsideX(dirrection);
    const eng::Vec3 parent = root.parent() ? root.parent()->position() : eng::Vec3{};
    root.setPosition({x, parent.y, parent.z});
    // Taken after the car has been placed outside, so the volume starts from 0.
    startPosX = root.localPosition().x;
    // The resting place is the one SetCenterPos uses.
    endPosX = LocalDistanceX(0);
    StartEngine(0.25f);
    UpdateVolume();
    // The tween's callbacks can outlive the car, so they check this reference instead of using a
    // bare pointer.
    eng::Ref<Car_Move> self(this);
    MoveStart(
        endPosX, speed, delay, easeType, [self] { if (self) self->OnShow_Complete(); },
        [self] { if (self) self->DustEffect(true); });
    // At a fixed wheel speed the looping shake runs from the start; at 0, MoveStart and each
    // update drive it.
    if (whellSpeed != 0) {
        SetWhellRotationSpeed(whellSpeed);
        if (Car_Shake* shake = script_Shake.get()) shake->MoveLoop();
    }
}

void Car_Move::Hide(float dirrection, float speed, float delay) {
    const float w = UsefulFeatures::CameraSize().x;
    const float target = dirrection * 0.1f + w * dirrection * 0.5f + LocalDistanceX(-dirrection);
    // The ends are swapped compared with Show: the target is the silent end and the present place
    // the loud one, so the engine fades as the car leaves.
    startPosX = target;
    endPosX = Root().localPosition().x;
    AudioController* a = AudioController::Instance();
    // A Show with wheel speed 0 stops the engine on arrival, so it may need starting again; a
    // running one is left alone.
    if (a && !a->IsSoundPlay(_moveSound, SoundInstanceID())) StartEngine(0);
    UpdateVolume();
    eng::Ref<Car_Move> self(this);
    MoveStart(
        target, speed, delay, eng::Ease::InOutSine, [self] { if (self) self->OnHide_Complete(); },
        [self] { if (self) self->DustEffect(true); });
}

void Car_Move::DriveThroughScreen(float dirrection, float speed, float delay, eng::Ease easeType,
                                  float whellSpeed_) {
    whellSpeed = whellSpeed_;
    eng::Node& root = Root();
    const float x = OutsideX(dirrection);
    const eng::Vec3 parent = root.parent() ? root.parent()->position() : eng::Vec3{};
    root.setPosition({x, parent.y, parent.z});
    startPosX = root.localPosition().x;
    const float w = UsefulFeatures::CameraSize().x;
    // The car enters on the side of dirrection and leaves on the opposite one: with 1 it drives
    // from right to left. The far side is the loud end, so the engine grows louder all the way.
    endPosX = w * -dirrection * 0.5f + LocalDistanceX(dirrection);
    StartEngine(0.25f);
    UpdateVolume();
    eng::Ref<Car_Move> self(this);
    // The drive ends out of view, so it finishes as a Hide does.
    MoveStart(
        endPosX, speed, delay, easeType, [self] { if (self) self->OnHide_Complete(); },
        [self] { if (self) self->DustEffect(true); });
    SetWhellRotationSpeed(whellSpeed);
    if (Car_Shake* shake = script_Shake.get()) shake->MoveLoop();
}

// Sets wheels and shake going without a tween or engine sound; the car's own position is not
// touched.
void Car_Move::ShowBg(float whellSpeed_) {
    if (Car_Trail* trail = script_Trail.get()) trail->Init(false);
    whellSpeed = whellSpeed_;
    SetWhellRotationSpeed(whellSpeed);
    if (Car_Shake* shake = script_Shake.get()) shake->MoveLoop();
}

void Car_Move::SetCenterPos() {
    eng::Node& root = Root();
    const eng::Vec3 p = root.position();
    root.setPosition({LocalDistanceX(0), p.y, p.z});
}

void Car_Move::SetWhellRotationSpeed(float speed) {
    for (auto& w : list_Whell)
        if (w) w->SetRotationSpeed(speed);
}

void Car_Move::MoveStart(float to, float speed, float delay, eng::Ease ease, std::function<void()> oncomplete,
                         std::function<void()> onstart) {
    isMove = true;
    // whellSpeed must already be set by the caller, as it decides which part of the code drives
    // the shake.
    if (whellSpeed == 0)
        if (Car_Shake* shake = script_Shake.get()) shake->MoveStart();
    if (Car_Trail* trail = script_Trail.get()) trail->OnMove_Update();
    eng::Tweens& tweens = node().world().tweens();
    // Two tweens would both write the car's x, so the earlier move is ended first.
    if (moveTween) tweens.stop(moveTween);
    eng::Ref<Car_Move> self(this);
    // The duration is passed as 0 and the pace comes from setSpeed, so a longer way takes longer.
    eng::Tween& t = tweens.value(&Root(), Root().position().x, to, 0)
                        .setSpeed(speed)
                        .setDelay(delay)
                        .setEase(ease)
                        .setOnStart(std::move(onstart))
                        .setOnUpdate([self](float x) {
                            if (self) self->OnMove_Update(x);
                        })
                        .setOnComplete(std::move(oncomplete));
    moveTween = t.id();
}

void Car_Move::OnMove_Update(float posx) {
    eng::Node& root = Root();
    eng::Vec3 p = root.position();
    if (whellSpeed == 0) {
        // Must be read before the new position is written, or the step would be 0. Going from 3.0
        // to 3.2 gives the wheels 0.2; going back gives them a negative speed, while the shake
        // gets the size alone.
        const float step = posx - p.x;
        SetWhellRotationSpeed(step);
        if (Car_Shake* shake = script_Shake.get()) shake->MoveUpdate(std::fabs(step));
    }
    p.x = posx;
    root.setPosition(p);
    UpdateVolume();
    if (Car_Trail* trail = script_Trail.get()) trail->OnMove_Update();
    if (OnCarMove_MoveUpdate) OnCarMove_MoveUpdate(carGeneral.get());
}

float Car_Move::EngineVolume() const {
    const float x = _transform ? _transform->localPosition().x : node().localPosition().x;
    const float span = endPosX - startPosX;
    // Works in both directions, since the signs cancel: from 8 to 0 at x 4, -4 / -8 is 0.5, which
    // OutSine raises to about 0.71. Without a distance the volume is 0, and positions beyond the
    // ends are clamped.
    const float t = span == 0 ? 0 : std::clamp((x - startPosX) / span, 0.0f, 1.0f);
    return eng::ease(eng::Ease::OutSine, t);
}

void Car_Move::UpdateVolume() {
    if (AudioController* a = AudioController::Instance())
        a->SetSoundVolume(_moveSound, kVolumeKey, EngineVolume(), SoundInstanceID());
}

void Car_Move::OnShow_Complete() {
    AudioController* a = AudioController::Instance();
    // Only a car that really comes to rest fades its engine and plays the arrival sound; with a
    // fixed wheel speed, engine, wheels and dust go on.
    if (whellSpeed == 0 && a) {
        a->StopSound(_moveSound, 0.5f, SoundInstanceID());
        a->PlaySound(SOUND_TYPE::car_show_complete);
    }
    isMove = false;
    if (whellSpeed == 0) {
        SetWhellRotationSpeed(0);
        if (Car_Shake* shake = script_Shake.get()) shake->ShowComplete();
        DustEffect(false);
    }
    // Called last, so that a listener may start the next move without isMove or the wheels being
    // reset afterwards.
    if (OnCarMove_ShowComplete) OnCarMove_ShowComplete(carGeneral.get());
}

void Car_Move::OnHide_Complete() {
    // The car is at the silent end of its path, so the sound is stopped without a fade, whatever
    // the wheel speed.
    if (AudioController* a = AudioController::Instance()) a->StopSound(_moveSound, 0, SoundInstanceID());
    DustEffect(false);
    if (Car_Shake* shake = script_Shake.get()) shake->HideComplete();
    isMove = false;
    SetWhellRotationSpeed(0);
    if (OnCarMove_HideComplete) OnCarMove_HideComplete(carGeneral.get());
}

void Car_Move::Stop() {
    isMove = false;
    // Returns to the mode in which wheels follow the movement, which a later Hide then uses.
    whellSpeed = 0;
    if (moveTween) node().world().tweens().stop(moveTween);
    moveTween = 0;
    if (Car_Shake* shake = script_Shake.get()) shake->HideComplete();
    SetWhellRotationSpeed(0);
    DustEffect(false);
}

void Car_Move::DustEffect(bool flag) {
    if (dustPrefab.empty()) return;
    eng::World& world = node().world();
    if (flag) {
        // Systems are created on the first start and used again until they are let go.
        if (dustEffects.empty())
            for (auto& anchor : dustContaniers) {
                if (!anchor) continue;
                eng::Node* n = world.instantiate(dustPrefab, anchor.get());
                if (!n) continue;
                // Clears the local pose so that the effect takes that of its anchor, including the
                // mirrored angle from Init.
                n->setLocalPosition({});
                n->setLocalEuler({});
                n->setLocalScale({1, 1, 1});
                // An instance without a particle system is not recorded, so later switching passes
                // it by.
                if (auto* ps = n->getInChildren<eng::ParticleSystem>(true))
                    dustEffects.push_back(eng::Ref<eng::ParticleSystem>(ps));
            }
        for (auto& ps : dustEffects)
            if (ps) {
                ps->emissionEnabled = true;
                if (!ps->isPlaying()) ps->play();
            }
        return;
    }
    // Let go: the particles finish where they are, under the level, and the system goes.
    GameMainClass* level = GameMainClass::instance.get();
    for (auto& ref : dustEffects) {
        eng::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        eng::Node& n = ps->node();
        n.setParent(level ? &level->node() : nullptr, true);
        const eng::Vec3 s = n.localScale();
        // Leaving a mirrored car can put the mirroring into the local scale as a negative value,
        // which is removed here.
        n.setLocalScale({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        ps->emissionEnabled = false;
        // A looping system would not end, and its stop action would not come.
        ps->looping = false;
        ps->stopAction = eng::ParticleStopAction::Destroy;
    }
    // The list gives up the released systems, so the next start creates new ones.
    dustEffects.clear();
}

} // namespace game
