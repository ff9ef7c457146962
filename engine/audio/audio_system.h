#pragma once
// The process's one mixer and output device. The app opens the device;
// AudioSource components register their voices with the mixer.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace eng {

class AudioSystem {
public:
    static Mixer& mixer();
    /// Opens the sound card when asked and available, else the null device.
    static void open(bool wantSoundCard);
    static void close();
    /// The open device, or null before open().
    static IAudioDevice* device();
    /// Called once a frame with the real time that passed.
    static void advance(double seconds);
    /// With the null device open: keeps what it mixes in `path` (raw 16-bit stereo,
    /// 44100 Hz). False when another device is open or the file cannot be written.
    static bool recordTo(const std::string& path);
};

} // namespace eng
