/*
 * Shows expressions from a table and runs two independent routines, one for blinking and one that
 * ends a short expression. curFaceType holds the lasting face, to which the second routine
 * returns. Both hold the face by reference and check it after each wait, since it may be gone by
 * then.
 */
#include "game/cars/car_face.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"

namespace game {
namespace {

void ShowEyes(eng::SpriteRenderer* eyes, bool show) {
    if (!eyes) return;
    eyes->setEnabled(show);
    eyes->node().setActive(show);
}

// Each round draws a new pause, hides the eyes for kBlinkTime and shows them again.
eng::Routine Blink(eng::Ref<Car_Face> self) {
    while (self) {
        co_await eng::seconds(self->node().world().random().range(Car_Face::kBlinkMin, Car_Face::kBlinkMax));
        if (!self) co_return;
        ShowEyes(self->eyesSR.get(), false);
        co_await eng::seconds(Car_Face::kBlinkTime);
        if (!self) co_return;
        ShowEyes(self->eyesSR.get(), true);
    }
}

eng::Routine ResetFace(eng::Ref<Car_Face> self, float setTime) {
    co_await eng::seconds(setTime);
    // The lasting face is read after the wait, not when the short one began.
    if (self) self->UpdateFace(self->curFaceType);
}

} // namespace

void Car_Face::onEnable() {
    // Enabling the face opens the eyes and starts blinking, unless it sleeps.
    if (eyesOpen) StartBlink();
}

void Car_Face::StartBlink() {
    // The old routine goes first, so that two never blink the same eyes.
    stopRoutine(blinkRoutine);
    ShowEyes(eyesSR.get(), true);
    if (isActiveAndEnabled()) blinkRoutine = startRoutine(Blink(eng::Ref<Car_Face>(this)));
}

void Car_Face::Init() { SetFace(0, FACE_TYPE::sad); }

void Car_Face::SetFace(float setTime, FACE_TYPE faceType) {
    // Asking for the lasting face changes nothing, even while a short one shows; that one runs out
    // its time.
    if (faceType == curFaceType) return;
    // A pending return would otherwise cut the new face short.
    stopRoutine(resetRoutine);
    resetRoutine = {};
    UpdateFace(faceType);
    // Only a lasting face is recorded; a short one leaves curFaceType as the face to return to.
    if (setTime <= 0) curFaceType = faceType;
    else if (isActiveAndEnabled()) resetRoutine = startRoutine(ResetFace(eng::Ref<Car_Face>(this), setTime));
}

void Car_Face::SetEyeHide(bool flag) {
    eyesOpen = flag;
    if (flag) {
        StartBlink();
    } else {
        stopRoutine(blinkRoutine);
        blinkRoutine = {};
        ShowEyes(eyesSR.get(), false);
    }
}

void Car_Face::UpdateFace(FACE_TYPE faceType) {
    const Struct* entry = nullptr;
    for (const auto& s : list_FaceStruct)
        if (s.faceType == faceType) {
            entry = &s;
            break;
        }
    // A type without a table entry leaves the present face as it is.
    if (!entry) return;
    if (eyesSR) eyesSR->sprite = entry->eyesSprite;
    eng::SpriteRenderer* mouth = mouthSR.get();
    if (!mouth) return;
    mouth->setEnabled(entry->mouthSprite != nullptr);
    if (!entry->mouthSprite) return;
    // Values 0 to 50 are 51 of 100, so the main mouth comes up 51% of the time when alternatives
    // exist.
    if (entry->list_MouthSprite.empty() || node().world().random().rangeInclusive(0, 99) <= 50) {
        mouth->sprite = entry->mouthSprite;
    } else {
        const int i = node().world().random().range(0, static_cast<int>(entry->list_MouthSprite.size()));
        mouth->sprite = entry->list_MouthSprite[static_cast<std::size_t>(i)];
    }
}

} // namespace game
