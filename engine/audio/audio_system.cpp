/*
 * Holds the process's mixer and at most one output device, and passes frame time on to that
 * device. The mixer exists apart from the device, so voices can register before open() and stay
 * registered when the device is changed.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/open_audio_device.h"

namespace eng {
namespace {
std::unique_ptr<IAudioDevice>& deviceSlot() {
    static std::unique_ptr<IAudioDevice> device;
    return device;
}
} // namespace

Mixer& AudioSystem::mixer() {
    static Mixer mixer;
    return mixer;
}

void AudioSystem::open(bool wantSoundCard) {
    // The old device is closed first, so that two devices do not pull from the same mixer.
    close();
    deviceSlot() = openAudioDevice(mixer(), wantSoundCard);
}

void AudioSystem::close() {
    if (deviceSlot()) deviceSlot()->close();
    deviceSlot().reset();
}

IAudioDevice* AudioSystem::device() { return deviceSlot().get(); }

void AudioSystem::advance(double seconds) {
    if (deviceSlot()) deviceSlot()->advance(seconds);
}

} // namespace eng

namespace eng {

bool AudioSystem::recordTo(const std::string& path) {
    // The cast gives null both for another kind of device and when none is open.
    auto* silent = dynamic_cast<NullAudioDevice*>(deviceSlot().get());
    return silent && silent->recordTo(path);
}

} // namespace eng
