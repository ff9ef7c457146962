#pragma once
// Silent output: mixes (and discards, or records) as much sound as the game time
// handed to advance(), so voices move, end and loop exactly as they would when heard.
#include "engine/audio/audio_device.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class Mixer;

class NullAudioDevice final : public IAudioDevice {
public:
    /// The mixer must outlive the device.
    explicit NullAudioDevice(Mixer& mixer);
    ~NullAudioDevice() override;
    NullAudioDevice(const NullAudioDevice&) = delete;
    NullAudioDevice& operator=(const NullAudioDevice&) = delete;

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    /// Mixes the frames that fall within the time passed so far. The running
    /// total is kept in seconds, so sixty steps of 1/60 s mix exactly 44100 frames.
    void advance(double seconds) override;
    const char* name() const override { return "null"; }

    /// Output frames mixed since open().
    std::int64_t framesMixed() const { return framesMixed_; }
    /// Writes everything mixed from now on to `path` as raw 16-bit signed stereo
    /// at 44100 Hz (what a headless run would have played); false when it cannot be opened.
    bool recordTo(const std::string& path);

private:
    static constexpr int kBlockFrames = 1024;

    Mixer& mixer_;
    bool open_ = false;
    double secondsPassed_ = 0.0;
    std::int64_t framesMixed_ = 0;
    std::array<std::int16_t, kBlockFrames * 2> discard_{};
    std::FILE* record_ = nullptr;
};

} // namespace eng
