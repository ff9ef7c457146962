#pragma once
// Software mixer: sums every registered voice (times its volume and the master
// volume) into float, then clamps to 16-bit stereo at 44100 Hz. The device
// pulls mix() on its own thread while the main thread adds, removes and
// controls voices; the voice list lock is held only while mixing one block.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class AudioVoice;

class Mixer {
public:
    static constexpr int kSampleRate = 44100; ///< output frames per second
    static constexpr int kChannels = 2;       ///< interleaved left, right

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Registers a voice; adding one twice keeps one entry.
    void add(std::shared_ptr<AudioVoice> voice);
    /// Unregisters a voice; it is never mixed again once this returns.
    void remove(const std::shared_ptr<AudioVoice>& voice);
    bool contains(const std::shared_ptr<AudioVoice>& voice) const;
    std::size_t voiceCount() const;

    /// Gain applied to the sum of all voices, clamped to 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const;

    /// Writes `frames` stereo frames (2 × frames values) and advances every
    /// playing voice by that much. Allocates nothing; safe on the audio thread.
    void mix(std::int16_t* out, int frames);

private:
    static constexpr int kBlockFrames = 1024;
    /// The mix never peaks above this (-1.4 dBFS): a louder block is turned down to it at once,
    /// and the gain comes back by kGainRecoveryPerBlock a block (about half a second to full).
    static constexpr float kCeiling = 0.85f;
    static constexpr float kGainRecoveryPerBlock = 0.05f;
    /// Applies the limiter's gain to the first `values` samples of the scratch buffer.
    void limit(std::size_t values);
    float gain_ = 1.0f; ///< the limiter's gain at the end of the last block; guarded by mutex_

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> voices_;
    std::atomic<float> masterVolume_{1.0f};
    std::array<float, kBlockFrames * kChannels> scratch_{}; ///< guarded by mutex_
};

} // namespace eng
