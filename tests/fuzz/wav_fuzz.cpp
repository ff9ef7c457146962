// fuzz-libs: engine_audio
// WAV parser under random bytes: decoding must return a clip or an error, and
// a clip it returns (with whatever loop points the bytes carry) must mix safely.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    std::span<const std::uint8_t> bytes(data, size);
    eng::PcmData pcm;
    std::string error;
    if (!eng::decodeWav(bytes, pcm, error)) return 0;
    auto clip = eng::AudioClip::fromPcm(std::move(pcm), "fuzz");
    if (!clip) return 0;
    eng::Mixer mixer;
    auto voice = std::make_shared<eng::AudioVoice>(clip);
    voice->setLoop(size % 2 == 0);
    voice->setPitch(0.5f + static_cast<float>(size % 7));
    mixer.add(voice);
    voice->play();
    std::int16_t out[512 * 2];
    mixer.mix(out, 512);
    return 0;
}
