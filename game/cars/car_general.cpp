/*
 * Passes requests for a car on to its parts, each of which may be absent and is then skipped. Init
 * prepares the parts in one of two roles, a playable car or a background one. The drawing set-up
 * is separate, in InitPaint, because it depends on the current level. Touches travel the other
 * way, from the touch object out through OnCarGeneral_TouchDown.
 */
#include "game/cars/car_general.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_fire.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/car_shake.h"
#include "game/cars/car_whell.h"
#include "game/flow/game_main_class.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"

namespace game {

void Car_General::Init(bool isBg) {
    // A background car's cannon is left unprepared.
    if (!isBg)
        if (Car_Fire* fire = script_Fire.get()) fire->Init();
    if (Car_PaintSprites* ps = script_PaintSprites.get()) ps->Init(carID, isBg);
    if (Car_Face* face = script_Face.get()) face->SetFace(0, Car_Face::FACE_TYPE::sad);
    if (Car_Move* move = script_Move.get()) move->Init();
    // A playable car keeps the sad face set above and accepts touches; a background car gets a
    // lasting happy face instead.
    if (!isBg) SetTouchActive();
    else SetFace(0, Car_Face::FACE_TYPE::happy);
    // Paint is handed the sprites part, so that part is initialised first, with the same carID.
    if (Car_Paint* paint = script_Paint.get()) paint->Init(carID, script_PaintSprites.get());
}

void Car_General::SetTouchActive() {
    TouchObject* touch = script_TouchObject.get();
    if (!touch) return;
    touch->Init();
    // Without a touch controller the object is prepared but not registered.
    if (TouchController* tc = TouchController::instance.get()) tc->AddObject(touch);
}

void Car_General::Stop() {
    if (Car_Fire* fire = script_Fire.get()) fire->Stop();
    node().world().tweens().stop(&node(), true);
    if (Car_Move* move = script_Move.get()) move->Stop();
}

void Car_General::SetBeep() {
    if (Car_Fire* fire = script_Fire.get()) {
        // The cannon plays its own shot sound, so the horn is left out. A press during a running
        // shot therefore gives no sound.
        fire->Play();
        return;
    }
    if (AudioController* a = AudioController::Instance()) a->PlaySound(SOUND_TYPE::beep);
}

void Car_General::SetFace(float setTime, Car_Face::FACE_TYPE faceType) {
    if (Car_Face* face = script_Face.get()) face->SetFace(setTime, faceType);
}

void Car_General::SetEyeHide(bool flag) {
    if (Car_Face* face = script_Face.get()) face->SetEyeHide(flag);
}

void Car_General::SetWhellRnd() {
    Car_Move* move = script_Move.get();
    if (!move || move->list_Whell.empty() || !move->list_Whell.front()) return;
    // The first wheel alone sets the range of the draw, so the wheels are expected to have equally
    // many disks.
    const int count = static_cast<int>(move->list_Whell.front()->list_Sprites.size());
    if (count == 0) return;
    const int id = node().world().random().range(0, count);
    // The id is drawn once, outside the loop, to keep all wheels alike; unlike SetWhell, this
    // shows no effect and makes no jump.
    for (auto& w : move->list_Whell)
        if (w) w->SetWhell(id);
}

void Car_General::SetWhell(int whellID) {
    Car_Move* move = script_Move.get();
    if (!move) return;
    for (auto& w : move->list_Whell)
        if (w) {
            w->SetWhell(whellID);
            w->ShowEffect();
        }
    // The jump comes once for the car, not once per wheel.
    if (Car_Shake* shake = move->script_Shake.get()) shake->Jump();
}

void Car_General::UpdateBodyPosition() {
    if (Car_Paint* paint = script_Paint.get()) paint->UpdateBodyPosition();
}

void Car_General::InitPaint() {
    if (GameMainClass* level = GameMainClass::instance.get()) {
        const LEVEL_TYPE l = level->curentLevel;
        // With no level object at all, the set-up goes ahead.
        if (l == LEVEL_TYPE::Exit || l == LEVEL_TYPE::Menu || l == LEVEL_TYPE::CarSelect) return;
    }
    if (Car_Paint* paint = script_Paint.get()) paint->InitDraw();
}

bool Car_General::CheckTouchTool(eng::Vec3 touchPos, WORKSHOP_TOOL_TYPE toolType) {
    Car_Paint* paint = script_Paint.get();
    return paint && paint->CheckTouchTool(touchPos, toolType);
}

void Car_General::OnTouch_Down(TouchObject&, const TouchList&) {
    if (OnCarGeneral_TouchDown) OnCarGeneral_TouchDown(this);
}

} // namespace game
