/*
 * Serves the device's request in blocks of at most 1024 frames. For each block the scratch buffer
 * is cleared, every registered voice adds itself, the limiter scales the sum, and the result is
 * converted to 16 bits. One mutex guards the voice list, the scratch buffer and the limiter's
 * gain, and is released between blocks so that add and remove can get in. Voices lock their own
 * mutex inside it, so code holding a voice's lock must not call into the mixer.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// 0.5 becomes 16384, while 1.0 scales to 32768 and is held at 32767.
std::int16_t toInt16(float value) {
    // Clamp in float so a loud sum saturates instead of wrapping around.
    const float scaled = std::clamp(value * 32768.0f, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(std::lrint(scaled));
}
} // namespace

Mixer::Mixer() { voices_.reserve(32); }

void Mixer::add(std::shared_ptr<AudioVoice> voice) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    // A voice listed twice would be mixed twice per block, and so advance at double speed.
    if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) voices_.push_back(std::move(voice));
}

void Mixer::remove(const std::shared_ptr<AudioVoice>& voice) {
    std::shared_ptr<AudioVoice> released; // destroyed after the lock, off the audio path
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(voices_.begin(), voices_.end(), voice);
        if (it == voices_.end()) return;
        released = std::move(*it);
        voices_.erase(it);
    }
}

bool Mixer::contains(const std::shared_ptr<AudioVoice>& voice) const {
    std::lock_guard lock(mutex_);
    return std::find(voices_.begin(), voices_.end(), voice) != voices_.end();
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::setMasterVolume(float volume) {
    masterVolume_.store(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
}

float Mixer::masterVolume() const { return masterVolume_.load(); }

// A peak of 1.7 gives a target of 0.85 / 1.7 = 0.5, and the whole block plays at 0.5. If the next
// block is quiet, its gain climbs from 0.5 to 0.55.
void Mixer::limit(std::size_t values) {
    float peak = 0;
    for (std::size_t i = 0; i < values; ++i) peak = std::max(peak, std::fabs(scratch_[i]));
    const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Down at once (this block would clip), back up slowly (no pumping), never above the target.
    const float from = std::min(gain_, target), to = std::min(target, from + kGainRecoveryPerBlock);
    gain_ = to;
    if (from == 1.0f && to == 1.0f) return;
    const std::size_t frames = values / kChannels;
    for (std::size_t f = 0; f < frames; ++f) {
        // The ramp reaches `to` exactly on the last frame, where the next block's ramp begins, so
        // the gain does not jump at the boundary when it recovers.
        const float g = from + (to - from) * static_cast<float>(f + 1) / static_cast<float>(frames);
        for (int c = 0; c < kChannels; ++c) scratch_[f * kChannels + static_cast<std::size_t>(c)] *= g;
    }
}

void Mixer::mix(std::int16_t* out, int frames) {
    const float master = masterVolume_.load();
    while (frames > 0) {
        // 2500 frames run as 1024, 1024 and 452. The short block still counts as a full step of
        // the limiter's recovery.
        const int block = std::min(frames, kBlockFrames);
        const std::size_t values = static_cast<std::size_t>(block) * kChannels;
        {
            // The lock also covers the scratch buffer, so two callers cannot mix at once.
            std::lock_guard lock(mutex_);
            std::fill_n(scratch_.begin(), values, 0.0f);
            for (const auto& voice : voices_) voice->mixInto(scratch_.data(), block, master, kSampleRate);
            limit(values);
            for (std::size_t i = 0; i < values; ++i) out[i] = toInt16(scratch_[i]);
        }
        out += values;
        frames -= block;
    }
}

} // namespace eng
