#pragma once
// Building blocks of the sound recipes: a seeded noise source, simple filters, envelopes and
// buffer operations. Samples are mono floats at 44100 Hz, nominally in -1 ... 1.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

/// Deterministic white noise (xorshift), so every build makes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  /// Next value in -1 ... 1.
  float next();
  /// Next value in 0 ... 1.
  float uniform() { return (next() + 1.0f) * 0.5f; }

 private:
  uint32_t state_;
};

/// One-pole low-pass filter; the cut-off is in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoffHz);
  float step(float x);

 private:
  float a_;
  float z_ = 0.0f;
};

/// Number of samples in the given seconds.
int samples(double seconds);

/// Attack-release envelope at time t (seconds) of a note lasting dur: linear attack, then
/// exponential decay with the given time constant, then a short release to zero at dur.
float pluck(double t, double attack, double decay, double dur);

/// Smooth attack and release (raised cosine) for a held note: 1 inside, 0 outside [0, dur].
float hold(double t, double attack, double release, double dur);

/// A soft harmonic tone (sum of a few harmonics with falling weights) at phase p (cycles).
float softTone(double phase, int harmonics, double rolloff);

/// Scales the buffer to the target RMS, then down again if the peak would exceed maxPeak.
void normalise(Buffer& b, float targetRms, float maxPeak);

/// Short raised-cosine fades at both ends so one-shot sounds start and end at zero.
void fadeEdges(Buffer& b, double seconds);

/// Turns a buffer into a seamless loop: the last `crossfade` seconds are blended into the start
/// with equal-power weights and cut off, so sample N-1 runs on into sample 0.
Buffer makeLoop(const Buffer& b, double crossfade);

/// Adds src into dst starting at offset, wrapping past the end to the start (for loops whose
/// note tails spill over the seam).
void mixWrapped(Buffer& dst, const Buffer& src, int offset, float gain);

}  // namespace soundgen
