#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float kEffectRms = 0.16f;
// -7 dBFS: under the music's peak (-6 dBFS), so two effects at once over the music stay clear of
// clipping in the mix.
constexpr float kPeak = 0.447f;
constexpr double kLoopFade = 0.25;

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(samples(seconds)), 0.0f); }

Buffer finishOneShot(Buffer b) {
  fadeEdges(b, 0.004);
  normalise(b, kEffectRms, kPeak);
  return b;
}

Buffer finishLoop(Buffer b) {
  Buffer l = makeLoop(b, kLoopFade);
  normalise(l, kEffectRms * 0.8f, kPeak);
  return l;
}

// A friendly two-toot horn: two notes a major third apart, soft harmonics.
Buffer beep() {
  Buffer b = silence(0.55);
  LowPass lp(2500);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = 0.0f;
    for (double start : {0.0, 0.24}) {
      double u = t - start;
      float e = hold(u, 0.015, 0.05, 0.2);
      if (e > 0.0f) v += e * 0.5f * (softTone(392.0 * u, 6, 1.3) + softTone(493.9 * u, 6, 1.3));
    }
    b[i] = lp.step(v);
  }
  return finishOneShot(b);
}

// A round "pop": a sine falling in pitch with a fast decay.
Buffer button() {
  Buffer b = silence(0.16);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double freq = 520.0 + 500.0 * std::exp(-t / 0.02);
    // The pitch moves, so the phase is summed sample by sample, in cycles; using freq * t directly
    // would bend the pitch wrongly. It starts at 1020 Hz, is near 704 Hz after 20 ms and settles
    // towards 520 Hz.
    phase += freq / kSampleRate;
    b[i] = static_cast<float>(std::sin(2.0 * kPi * phase)) * pluck(t, 0.003, 0.035, 0.16);
  }
  return finishOneShot(b);
}

// Rising "boing" with a little wobble, for putting a sticker on.
Buffer stickerPop() {
  Buffer b = silence(0.4);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Leaving the wobble aside, the glide runs from 300 towards 750 Hz and is near 584 Hz after 80
    // ms. The 14 Hz wobble swings by at most 40 Hz and dies away.
    double freq = 300.0 + 450.0 * (1.0 - std::exp(-t / 0.08)) + 40.0 * std::sin(2 * kPi * 14 * t) * std::exp(-t / 0.15);
    phase += freq / kSampleRate;
    b[i] = softTone(phase, 3, 1.5) * pluck(t, 0.005, 0.12, 0.4);
  }
  return finishOneShot(b);
}

// The overtone at 2.76 times the pitch is not a whole multiple, which gives a metallic strike
// before it fades. For negative t its exp() grows, so callers have to mute that range with an
// envelope.
float bell(double t, double freq) {
  return static_cast<float>((std::sin(2 * kPi * freq * t) + 0.3 * std::sin(2 * kPi * freq * 2.76 * t) * std::exp(-t / 0.08)));
}

// Sparkly arpeggio for new wheel disks.
Buffer diskSparkle() {
  Buffer b = silence(0.9);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = 0.0f;
    for (int k = 0; k < 4; ++k) {
      // Notes enter 70 ms apart, and the last envelope argument shrinks by the same step: the
      // fourth note starts at 0.21 s, and 0.21 + 0.69 = 0.9 s, the buffer's length.
      double u = t - k * 0.07;
      v += bell(u, notes[k]) * pluck(u, 0.003, 0.18, 0.9 - k * 0.07) * 0.3f;
    }
    b[i] = v;
  }
  return finishOneShot(b);
}

// Little "ta-da" when a car has arrived.
Buffer showComplete() {
  Buffer b = silence(0.8);
  LowPass lp(3000);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = softTone(784.0 * t, 5, 1.2) * pluck(t, 0.01, 0.08, 0.14);
    double u = t - 0.14;
    v += softTone(1046.5 * u, 5, 1.2) * pluck(u, 0.01, 0.25, 0.66);
    v += 0.5f * softTone(1318.5 * u, 4, 1.4) * pluck(u, 0.01, 0.25, 0.66);
    b[i] = lp.step(v);
  }
  return finishOneShot(b);
}

// A soft cannon "poomf": low thump plus a puff of filtered noise, nothing sharp.
Buffer fire() {
  Buffer b = silence(0.9);
  Noise noise(11);
  LowPass lp(900), lp2(900);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double freq = 45.0 + 110.0 * std::exp(-t / 0.06);
    phase += freq / kSampleRate;
    float thump = static_cast<float>(std::sin(2 * kPi * phase)) * pluck(t, 0.006, 0.18, 0.9);
    float puff = lp2.step(lp.step(noise.next())) * pluck(t, 0.01, 0.22, 0.9) * 2.5f;
    b[i] = thump + puff;
  }
  return finishOneShot(b);
}

// Engine: harmonics of a low note with a putt-putt amplitude wobble. All periodic components
// complete whole cycles in 2 s, so the crossfaded loop is smooth.
Buffer engine(double base, double putt, double clankRate, uint32_t seed) {
  // New parameter values must keep to the whole-cycle rule: 38 Hz gives 76 cycles in 2 s, 5 putts
  // per second give 10 and 6 clanks give 12. A base of 38.3 Hz would give 76.6 and spoil the join.
  const double len = 2.0 + kLoopFade;
  Buffer b = silence(len);
  Noise noise(seed);
  LowPass lp(700), clankLp(1800);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double wob = 0.65 + 0.35 * std::sin(2 * kPi * putt * t);
    float v = static_cast<float>(wob) * softTone(base * t, 8, 1.1);
    v += 0.15f * noise.next();
    float out = lp.step(v);
    // A rate of zero skips the block and with it the division by zero. Otherwise u restarts at 0
    // with each clank, every 1/6 s for a rate of 6.
    if (clankRate > 0.0) {
      double u = std::fmod(t, 1.0 / clankRate);
      out += 0.5f * clankLp.step(noise.next()) * pluck(u, 0.002, 0.02, 0.08);
      out += 0.25f * static_cast<float>(std::sin(2 * kPi * 620 * u)) * pluck(u, 0.002, 0.015, 0.08);
    }
    b[i] = out;
  }
  return finishLoop(b);
}

// Filtered noise swishing back and forth: rate is strokes per second, band in Hz.
Buffer swish(double rate, double lowHz, double highHz, double depth, uint32_t seed) {
  const double len = 2.0 + kLoopFade;
  Buffer b = silence(len);
  Noise noise(seed);
  LowPass hi(highHz), lo(lowHz);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = noise.next();
    // Both filters must get the same noise sample; their difference leaves roughly the band
    // between the two cutoffs.
    float band = hi.step(n) - lo.step(n);
    // Folding the sine with fabs gives one hump per stroke, so a rate of 1.5 makes 3 whole strokes
    // in the 2 s loop. With a depth of 0.7 the gain below moves between 0.3 and 1.0.
    double shape = std::pow(std::fabs(std::sin(kPi * rate * t)), 1.5);
    b[i] = band * static_cast<float>(1.0 - depth + depth * shape);
  }
  return finishLoop(b);
}

// Automatic wash: water spray, rotating brushes and a soft motor hum, with droplet plinks.
Buffer autowash() {
  const double len = 3.0 + kLoopFade;
  Buffer b = silence(len);
  Noise noise(21), drops(22);
  LowPass spray(4500), sprayLo(300);
  double nextDrop = 0.0;
  double dropStart = -1.0, dropFreq = 1500.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = noise.next();
    float v = (spray.step(n) - sprayLo.step(n)) * static_cast<float>(0.7 + 0.3 * std::sin(2 * kPi * 1.0 * t));
    v += 0.25f * softTone(70.0 * t, 4, 1.2);
    // nextDrop starts at 0, so the first drop falls on the first sample. Drops draw from their own
    // generator, which keeps their times and pitches independent of the spray's noise draws.
    if (t >= nextDrop) {
      dropStart = t;
      dropFreq = 1100.0 + 900.0 * drops.uniform();
      nextDrop = t + 0.08 + 0.2 * drops.uniform();
    }
    double u = t - dropStart;
    // The phase f * u * (1 + 2u) makes the pitch climb as f * (1 + 4u): a 1500 Hz drop has reached
    // 1800 Hz after 50 ms.
    if (dropStart >= 0.0) v += 0.3f * static_cast<float>(std::sin(2 * kPi * dropFreq * u * (1.0 + 2.0 * u))) * pluck(u, 0.002, 0.02, 0.06);
    b[i] = v;
  }
  return finishLoop(b);
}

// Dryer: a warm whoosh of air with a fan hum that swells gently.
Buffer autodrying() {
  const double len = 3.0 + kLoopFade;
  Buffer b = silence(len);
  Noise noise(31);
  LowPass air(900), air2(1400);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = air2.step(air.step(noise.next())) * 2.0f;
    float hum = 0.2f * softTone(100.0 * t, 5, 1.0);
    // The swell takes 3 s, the nominal loop length, so the gain matches where the loop joins. It
    // moves between 0.6 and 1.0.
    b[i] = (n + hum) * static_cast<float>(0.8 + 0.2 * std::sin(2 * kPi * t / 3.0));
  }
  return finishLoop(b);
}

// A bright "ding" for a part that is clean: a bell a fifth over a bell, with a sparkle on top.
Buffer cleanDing() {
  Buffer b = silence(0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = bell(t, 1568.0) * pluck(t, 0.002, 0.25, 0.8) * 0.6f;
    double u = t - 0.06;
    v += bell(u, 2349.3) * pluck(u, 0.002, 0.2, 0.74) * 0.4f;
    double w = t - 0.12;
    v += static_cast<float>(std::sin(2 * kPi * 3136.0 * w)) * pluck(w, 0.002, 0.06, 0.3) * 0.2f;
    b[i] = v;
  }
  return finishOneShot(b);
}

// The cheer when the painted car leaves: a quick rising fanfare (do-mi-sol-do'), a held chord
// and a shower of little bells, 1.6 s in all.
Buffer cheer() {
  Buffer b = silence(1.6);
  LowPass lp(3500);
  Noise sparkle(61);
  const double notes[] = {523.3, 659.3, 784.0, 1046.5};
  double nextBell = 0.5, bellStart = -1.0, bellFreq = 2000.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = 0.0f;
    for (int k = 0; k < 4; ++k) {
      double u = t - k * 0.11;
      double dur = k == 3 ? 1.4 : 0.14;
      v += softTone(notes[k] * u, 6, 1.25) * hold(u, 0.01, k == 3 ? 0.5 : 0.04, dur) * 0.45f;
    }
    double c = t - 0.33;
    v += 0.25f * (softTone(659.3 * c, 5, 1.4) + softTone(784.0 * c, 5, 1.4)) * hold(c, 0.02, 0.5, 1.2);
    v = lp.step(v);
    if (t >= nextBell && t < 1.3) {
      bellStart = t;
      bellFreq = 2000.0 + 1500.0 * sparkle.uniform();
      nextBell = t + 0.05 + 0.06 * sparkle.uniform();
    }
    double u = t - bellStart;
    if (bellStart >= 0.0) v += 0.18f * bell(u, bellFreq) * pluck(u, 0.001, 0.05, 0.15);
    b[i] = v;
  }
  return finishOneShot(b);
}

// The bush shaken by a tap: leaves rustling in a few quick crackly bursts.
Buffer bushRustle() {
  Buffer b = silence(0.7);
  Noise noise(71), crackle(72);
  LowPass hi(5000), lo(700);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = noise.next();
    float band = hi.step(n) - lo.step(n);
    float bursts = 0.0f;
    for (double start : {0.0, 0.12, 0.26, 0.42}) bursts += pluck(t - start, 0.01, 0.06, 0.2);
    float grain = crackle.uniform() > 0.97f ? 1.6f : 1.0f;
    b[i] = band * bursts * grain;
  }
  return finishOneShot(b);
}

// The car giggles when its body is tapped: three quick "hee"s, each sliding up, then a falling one.
Buffer carGiggle() {
  Buffer b = silence(0.75);
  LowPass lp(2800);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    const int k = std::min(3, static_cast<int>(t / 0.15));
    double u = t - k * 0.15;
    double freq = k < 3 ? 620.0 + 90.0 * k + 260.0 * u / 0.15 : 900.0 - 500.0 * u / 0.3;
    freq *= 1.0 + 0.03 * std::sin(2 * kPi * 28 * t);
    phase += freq / kSampleRate;
    float env = k < 3 ? hold(u, 0.01, 0.04, 0.11) : hold(u, 0.01, 0.1, 0.3);
    b[i] = lp.step(softTone(phase, 5, 1.2) * env);
  }
  return finishOneShot(b);
}

// A soft camera shutter: two rounded clicks of filtered noise a moment apart, the second lower,
// each with a short warm tone under it, nothing sharp.
Buffer shutter() {
  Buffer b = silence(0.34);
  Noise noise(47);
  LowPass first(2600), second(1500);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = noise.next();
    float v = first.step(n) * pluck(t, 0.002, 0.025, 0.08) * 2.0f;
    v += 0.35f * static_cast<float>(std::sin(2.0 * kPi * 880.0 * t)) * pluck(t, 0.003, 0.03, 0.08);
    double u = t - 0.13;
    float late = second.step(n);
    if (u >= 0.0) {
      v += late * pluck(u, 0.003, 0.04, 0.12) * 2.2f;
      v += 0.35f * static_cast<float>(std::sin(2.0 * kPi * 587.3 * u)) * pluck(u, 0.004, 0.05, 0.12);
    }
    b[i] = v;
  }
  return finishOneShot(b);
}

}  // namespace

std::vector<SoundRecipe> effectRecipes() {
  return {
      {"Effects/autodrying", true, autodrying},
      {"Effects/autowash", true, autowash},
      {"Effects/beep", false, beep},
      {"Effects/button", false, button},
      {"Effects/painting_brush", true, [] { return swish(1.5, 250, 2000, 0.5, 41); }},
      {"Effects/painting_disk", false, diskSparkle},
      {"Effects/painting_sticker", false, stickerPop},
      {"Effects/washing_brush", true, [] { return swish(4.0, 500, 3500, 0.7, 42); }},
      {"Effects/washing_wisp", true, [] { return swish(2.0, 200, 1600, 0.6, 43); }},
      {"Effects/Cars/Car_Move", true, [] { return engine(55.0, 8.0, 0.0, 44); }},
      {"Effects/Cars/Car_Show_Complete", false, showComplete},
      {"Effects/fire", false, fire},
      {"Effects/Cars/Tank_Move", true, [] { return engine(38.0, 5.0, 6.0, 45); }},
      // The hand sprayer: a bright, fast water hiss, higher and busier than the sponge's swish.
      {"Effects/washing_sprayer", true, [] { return swish(7.0, 1000, 5000, 0.8, 53); }},
      {"Effects/clean_ding", false, cleanDing},
      {"Effects/cheer", false, cheer},
      {"Effects/bush_rustle", false, bushRustle},
      {"Effects/Cars/Car_Giggle", false, carGiggle},
      {"Effects/camera_shutter", false, shutter},
  };
}

}  // namespace soundgen
