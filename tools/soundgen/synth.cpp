/*
 * Produces sound one value at a time and then shapes whole buffers. Noise and LowPass carry state
 * from call to call, so their samples must be drawn in time order, while the envelopes and
 * softTone depend only on their arguments. The buffer functions edit in place, except makeLoop,
 * which returns a new buffer.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float Noise::next() {
  // Zero would map to itself forever; the constructor excludes it and these invertible steps never
  // reach it.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

LowPass::LowPass(double cutoffHz) {
  a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate));
}

float LowPass::step(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

int samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

float pluck(double t, double attack, double decay, double dur) {
  if (t < 0.0 || t >= dur) return 0.0f;
  double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  const double release = 0.02;
  if (t > dur - release) e *= (dur - t) / release;
  return static_cast<float>(e);
}

float hold(double t, double attack, double release, double dur) {
  if (t < 0.0 || t >= dur) return 0.0f;
  if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
  if (t > dur - release) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * (dur - t) / release));
  return 1.0f;
}

float softTone(double phase, int harmonics, double rolloff) {
  double v = 0.0;
  double norm = 0.0;
  for (int h = 1; h <= harmonics; ++h) {
    double w = std::pow(static_cast<double>(h), -rolloff);
    v += w * std::sin(2.0 * kPi * phase * h);
    norm += w;
  }
  return static_cast<float>(v / norm);
}

void normalise(Buffer& b, float targetRms, float maxPeak) {
  double sum = 0.0;
  float peak = 0.0f;
  for (float s : b) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::fabs(s));
  }
  if (b.empty() || peak <= 0.0f) return;
  float rms = static_cast<float>(std::sqrt(sum / b.size()));
  float gain = targetRms / rms;
  // The peak limit wins over the RMS target: RMS 0.1, peak 0.8, target 0.2 and maxPeak 0.9 give
  // gain 1.125, not 2.
  if (peak * gain > maxPeak) gain = maxPeak / peak;
  for (float& s : b) s *= gain;
}

void fadeEdges(Buffer& b, double seconds) {
  // Capping at half the length keeps the two fades from overlapping.
  int n = std::min<int>(samples(seconds), static_cast<int>(b.size()) / 2);
  for (int i = 0; i < n; ++i) {
    float w = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
    b[i] *= w;
    b[b.size() - 1 - i] *= w;
  }
}

Buffer makeLoop(const Buffer& b, double crossfade) {
  int fade = samples(crossfade);
  int n = static_cast<int>(b.size()) - fade;
  Buffer out(b.begin(), b.begin() + n);
  for (int i = 0; i < fade; ++i) {
    double t = static_cast<double>(i) / fade;
    // At i = 0 this yields b[n], the sample that followed b[n - 1], now the last one. The
    // crossfade must not exceed the buffer's length.
    out[i] = static_cast<float>(b[i] * std::sin(0.5 * kPi * t) + b[n + i] * std::cos(0.5 * kPi * t));
  }
  return out;
}

void mixWrapped(Buffer& dst, const Buffer& src, int offset, float gain) {
  const int n = static_cast<int>(dst.size());
  for (size_t i = 0; i < src.size(); ++i) {
    int k = (offset + static_cast<int>(i)) % n;
    // % keeps the sign of a negative offset: -3 with n = 100 becomes 97.
    if (k < 0) k += n;
    dst[k] += src[i] * gain;
  }
}

}  // namespace soundgen
