/*
 * Stands in for a sound card by mixing as many frames as the reported time calls for, on the
 * caller's thread. The output goes into a reused buffer and, while a recording is open, into a
 * file. Time counts only between open() and close().
 */
#include "engine/audio/null_audio_device.h"

#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

NullAudioDevice::NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}

NullAudioDevice::~NullAudioDevice() { close(); }

bool NullAudioDevice::recordTo(const std::string& path) {
    if (record_) std::fclose(record_);
    record_ = std::fopen(path.c_str(), "wb");
    return record_ != nullptr;
}

bool NullAudioDevice::open() {
    open_ = true;
    secondsPassed_ = 0.0;
    framesMixed_ = 0;
    return true;
}

void NullAudioDevice::close() {
    open_ = false;
    if (record_) std::fclose(record_);
    record_ = nullptr;
}

void NullAudioDevice::advance(double seconds) {
    // Written as !(seconds > 0.0) so that NaN is turned away along with zero and negative steps.
    if (!open_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    secondsPassed_ += seconds;
    // Rounding the running total (not each step) keeps the frame count exact.
    const auto target = static_cast<std::int64_t>(std::llround(secondsPassed_ * Mixer::kSampleRate));
    while (framesMixed_ < target) {
        const int block = static_cast<int>(std::min<std::int64_t>(target - framesMixed_, kBlockFrames));
        mixer_.mix(discard_.data(), block);
        if (record_) std::fwrite(discard_.data(), sizeof(std::int16_t) * 2, static_cast<std::size_t>(block), record_);
        framesMixed_ += block;
    }
}

} // namespace eng
