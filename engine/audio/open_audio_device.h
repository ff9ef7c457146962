#pragma once
// Picks the output for a run: the sound card when asked for and available,
// else the silent null device.
#include "engine/audio/audio_device.h"

#include <memory>

namespace eng {

class Mixer;

/// Returns an open device. With `wantSoundCard` it tries SDL first and falls
/// back to a NullAudioDevice (logging why) when no audio device opens.
std::unique_ptr<IAudioDevice> openAudioDevice(Mixer& mixer, bool wantSoundCard);

} // namespace eng
