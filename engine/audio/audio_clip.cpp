/*
 * Builds clips along two routes. Decoded bytes or samples made in code pass through fromPcm, which
 * checks layout, rate and loop before it moves the samples into the clip. A streamed clip bypasses
 * fromPcm: the OGG stream is opened once to check it and read its layout, then only the encoded
 * bytes are kept. On either route a failure is logged under the clip's name and yields null.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/ogg_stream.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"

#include <cmath>

namespace eng {
namespace {
// Highest rate fromPcm accepts. OggStream::open applies the same limit as a literal of its own, so
// the two have to change together.
constexpr int kMaxFrequency = 768000;
} // namespace

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    PcmData pcm;
    std::string error;
    bool ok = false;
    if (looksLikeWav(bytes)) {
        ok = decodeWav(bytes, pcm, error);
    } else if (looksLikeOgg(bytes)) {
        ok = decodeOgg(bytes, pcm, error);
    } else {
        error = "neither a WAV nor an OGG Vorbis file";
    }
    if (!ok) {
        Log::error("AudioClip '", name, "': ", error);
        return nullptr;
    }
    return fromPcm(std::move(pcm), name);
}

// The stream opened here is only a probe: its layout and length are copied and it is destroyed on
// return.
std::shared_ptr<AudioClip> AudioClip::open(std::vector<std::uint8_t> bytes, const std::string& name) {
    if (!looksLikeOgg(bytes)) return decode(bytes, name);
    std::string error;
    auto stream = OggStream::open(bytes, error);
    // An empty stream opens without an error, so the reason for the log has to be set here.
    if (stream && stream->frames() == 0) error = "OGG stream holds no samples";
    if (!stream || stream->frames() == 0) {
        Log::error("AudioClip '", name, "': ", error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->channels_ = stream->channels();
    clip->frequency_ = stream->frequency();
    clip->frames_ = stream->frames();
    // The probe still views these bytes; moving the vector hands over its buffer without
    // relocating it, so that view holds until the probe is destroyed.
    clip->encoded_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromPcm(PcmData pcm, const std::string& name) {
    if (pcm.channels != 1 && pcm.channels != 2) {
        Log::error("AudioClip '", name, "': ", pcm.channels, " channels (only mono and stereo are played)");
        return nullptr;
    }
    if (pcm.frequency <= 0 || pcm.frequency > kMaxFrequency) {
        Log::error("AudioClip '", name, "': unusable sample rate ", pcm.frequency);
        return nullptr;
    }
    // Float samples win if both vectors are filled. If both are empty this counts as 16-bit, and
    // the zero count is refused below.
    const bool sixteenBit = pcm.samples.empty();
    const std::size_t count = sixteenBit ? pcm.samples16.size() : pcm.samples.size();
    // The channel check above has to come first, because the count is divided by it. Seven samples
    // in stereo leave a remainder of 1 and are refused.
    if (count == 0 || count % static_cast<std::size_t>(pcm.channels) != 0) {
        Log::error("AudioClip '", name, "': ", count, " samples do not make whole ", pcm.channels,
                   "-channel frames");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->channels_ = pcm.channels;
    clip->frequency_ = pcm.frequency;
    clip->frames_ = static_cast<std::int64_t>(count / static_cast<std::size_t>(pcm.channels));
    // Only one of the two vectors is ever filled; sample() tells the format by whether data16_ is
    // empty.
    if (sixteenBit) clip->data16_ = std::move(pcm.samples16);
    else clip->data_ = std::move(pcm.samples);
    // Samples from outside (float WAV, code) may hold NaN or infinities; one of
    // them would poison the whole mix, so they become silence here.
    for (float& s : clip->data_)
        if (!std::isfinite(s)) s = 0.0f;
    if (pcm.loop) {
        const LoopPoints& loop = *pcm.loop;
        // The end is exclusive: a clip of 100 frames accepts 0..100 but not 50..50 or 20..101. The
        // voice divides by end minus start when it wraps, so an empty loop must not get through.
        if (loop.start >= 0 && loop.start < loop.end && loop.end <= clip->frames_) {
            clip->loop_ = loop;
        } else {
            Log::warning("AudioClip '", name, "': loop ", loop.start, "..", loop.end,
                         " lies outside the clip's ", clip->frames_, " frames; looping the whole clip");
        }
    }
    return clip;
}

} // namespace eng
