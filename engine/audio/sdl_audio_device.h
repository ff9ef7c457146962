#pragma once
// Sound card output through SDL: the device's callback pulls from the Mixer
// on SDL's audio thread. SDL itself is included only in the .cpp.
#include "engine/audio/audio_device.h"

#include <cstdint>

namespace eng {

class Mixer;

class SdlAudioDevice final : public IAudioDevice {
public:
    /// The mixer must outlive the device.
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output as 16-bit stereo at 44100 Hz (SDL converts if
    /// the hardware differs). Fails cleanly, with a warning, where there is no
    /// audio device (CI machines); the caller then uses a NullAudioDevice.
    bool open() override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }
    /// SDL pulls sound on its own clock; game time is not needed.
    void advance(double) override {}
    const char* name() const override { return "sdl"; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0; ///< SDL_AudioDeviceID, 0 when closed
};

} // namespace eng
