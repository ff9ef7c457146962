// fuzz-libs: engine_audio
// fuzz-max-len: 262144
// OGG Vorbis decoding of any bytes: a clip or an error, and a clip's sizes agree.
#include "engine/audio/ogg_decoder.h"
#include "engine/core/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    eng::PcmData pcm;
    std::string error;
    const bool ok = eng::decodeOgg(std::span<const std::uint8_t>(data, size), pcm, error);
    if (!ok) return 0;
    if ((pcm.channels != 1 && pcm.channels != 2) || pcm.frequency <= 0 || pcm.samples.size() % pcm.channels != 0)
        std::abort();
    return 0;
}
