/*
 * Connects the Mixer to SDL's audio thread: open() registers a static callback with this object as
 * its userdata, and each call fills SDL's buffer through Mixer::mix. A nonzero device_ marks the
 * open state, and each successful subsystem init is matched by one quit, in close() or on the
 * failure path of open().
 */
#include "engine/audio/sdl_audio_device.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <SDL.h>

namespace eng {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open() {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning("Audio: no sound driver (", SDL_GetError(), ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(Mixer::kChannels);
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::warning("Audio: cannot open an output device (", SDL_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    Log::info("Audio: playing through '", SDL_GetCurrentAudioDriver(), "' at ", have.freq, " Hz");
    // SDL opens devices paused; the callback runs only from here on, after device_ is set.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0) return;
    // Closing waits for a running callback, so the mixer is free afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // One frame spans all channels: with 2-byte samples in stereo, a 4096-byte buffer is 1024
    // frames.
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * Mixer::kChannels;
    device->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

} // namespace eng
