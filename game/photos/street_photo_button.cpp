/*
 * Turns a click on the camera button into a saved photo, with a shutter sound and a flash as the
 * sign that it worked. The picture is rendered and saved first; a failure there ends the attempt
 * without sound or flash. The flash routine also holds the flag that blocks further clicks until
 * it has faded.
 */
#include "game/photos/street_photo_button.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_controller.h"
#include "game/photos/photo_album.h"
#include "game/photos/photo_shot.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"

namespace game {

void Street_PhotoButton::start() {
    if (eng::SpriteRenderer* f = flash.get()) f->color.a = 0;
    ButtonGeneral* button = button_Camera.get();
    if (!button) return;
    eng::Ref<Street_PhotoButton> self(this);
    // The flag is checked in the click handler, so a direct call of TakePhoto still goes through
    // during a flash.
    button->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
        if (self && !self->flashing_) self->TakePhoto();
    };
    button->Init();
    button->Show();
}

bool Street_PhotoButton::TakePhoto() {
    PhotoAlbum* album = PhotoAlbum::current();
    CameraController* cameras = CameraController::instance.get();
    eng::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    if (!album || !camera) return false;
    const auto photo = game::TakePhoto(node().world(), *camera);
    std::string why = "the screen has no size";
    const auto path = photo ? album->Save(*photo, why) : std::nullopt;
    if (!path) {
        eng::Log::error("Street_PhotoButton: no photo: ", why);
        return false;
    }
    eng::Log::info("Street_PhotoButton: photo ", path->string());
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::camera_shutter);
    startRoutine(Flash());
    return true;
}

eng::Routine Street_PhotoButton::Flash() {
    flashing_ = true;
    // The opacity is 0.85 at once and 0.425 after 0.2 of the 0.4 seconds.
    for (float t = 0; t < kFlashSeconds; t += node().world().time().deltaTime) {
        // Bright at once, then fading out: the child sees the picture was taken.
        if (eng::SpriteRenderer* f = flash.get()) f->color.a = 0.85f * (1 - t / kFlashSeconds);
        co_await eng::nextFrame();
    }
    // The last pass ran with t still under the limit and left a trace of white, so it is cleared
    // here.
    if (eng::SpriteRenderer* f = flash.get()) f->color.a = 0;
    flashing_ = false;
}

} // namespace game
