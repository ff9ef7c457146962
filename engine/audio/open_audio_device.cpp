/*
 * Tries the sound card if asked; a device that fails to open is destroyed before the silent one is
 * built, so two outputs never share the mixer.
 */
#include "engine/audio/open_audio_device.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"

namespace eng {

std::unique_ptr<IAudioDevice> openAudioDevice(Mixer& mixer, bool wantSoundCard) {
    if (wantSoundCard) {
        auto sdl = std::make_unique<SdlAudioDevice>(mixer);
        if (sdl->open()) return sdl;
        Log::warning("Audio: continuing without sound");
    }
    auto silent = std::make_unique<NullAudioDevice>(mixer);
    (void)silent->open(); // the null device always opens
    return silent;
}

} // namespace eng
