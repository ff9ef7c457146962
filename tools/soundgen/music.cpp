#include "tools/soundgen/music.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr double kBeat = 0.5;  // seconds at 120 bpm
constexpr int kBars = 16;

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Renders one note of an instrument into its own buffer (to be mixed with wrap-around).
Buffer note(int midi, double dur, int instrument) {
  double tail = instrument == 0 ? 0.6 : 0.3;
  Buffer b(static_cast<size_t>(samples(dur + tail)), 0.0f);
  double f = midiToHz(midi);
  LowPass lp(instrument == 2 ? 1200 : 3500);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float v = 0.0f;
    switch (instrument) {
      case 0:  // toy-piano lead: bright attack, gentle decay
        v = (softTone(f * t, 4, 1.6) + 0.2f * static_cast<float>(std::sin(2 * kPi * f * 4 * t) * std::exp(-t / 0.05))) *
            pluck(t, 0.005, 0.35, dur + tail);
        break;
      case 1:  // plucked chord arpeggio
        v = softTone(f * t, 3, 2.0) * pluck(t, 0.004, 0.15, dur + tail);
        break;
      default:  // round bass
        v = softTone(f * t, 3, 1.8) * pluck(t, 0.01, 0.4, dur + tail);
        break;
    }
    b[i] = lp.step(v);
  }
  return b;
}

Buffer kick() {
  Buffer b(static_cast<size_t>(samples(0.3)), 0.0f);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += (50.0 + 90.0 * std::exp(-t / 0.03)) / kSampleRate;
    b[i] = static_cast<float>(std::sin(2 * kPi * phase)) * pluck(t, 0.003, 0.09, 0.3);
  }
  return b;
}

Buffer brush(uint32_t seed, double decay, double cutoff) {
  Buffer b(static_cast<size_t>(samples(0.25)), 0.0f);
  Noise n(seed);
  LowPass lp(cutoff), lo(400);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float x = n.next();
    b[i] = (lp.step(x) - lo.step(x)) * pluck(t, 0.002, decay, 0.25);
  }
  return b;
}

}  // namespace

Buffer backgroundMusic() {
  const double length = kBars * 4 * kBeat;
  Buffer mix(static_cast<size_t>(samples(length)), 0.0f);
  auto at = [](double beats) { return samples(beats * kBeat); };

  // I - V - vi - IV, one chord per bar.
  const int roots[4] = {48, 43, 45, 41};                      // C3 G2 A2 F2
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  // Melody: four-bar phrases of (beat offset, length in beats, note); 0 marks a rest.
  struct N { double beat, len; int midi; };
  const std::vector<N> phraseA = {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}, {4, 1.5, 74}, {5.5, 0.5, 71}, {6, 2, 67},
                                  {8, 1, 69}, {9, 1, 72}, {10, 1, 76}, {11, 1, 72}, {12, 1, 77}, {13, 1, 76}, {14, 2, 74}};
  const std::vector<N> phraseB = {{0, 0.5, 79}, {0.5, 0.5, 77}, {1, 1, 76}, {2, 1, 72}, {3, 1, 76}, {4, 1, 74}, {5, 1, 71}, {6, 2, 74},
                                  {8, 1, 72}, {9, 1, 76}, {10, 0.5, 81}, {10.5, 0.5, 79}, {11, 1, 76}, {12, 1, 77}, {13, 1, 74}, {14, 2, 72}};
  const std::vector<N>* phrases[4] = {&phraseA, &phraseB, &phraseA, &phraseB};

  Buffer k = kick(), snare = brush(5, 0.07, 5000), hat = brush(6, 0.02, 7000);
  for (int bar = 0; bar < kBars; ++bar) {
    int c = bar % 4;
    double b0 = bar * 4.0;
    // Bass: root on 1 and 3, fifth on the "and" of 2 and 4.
    mixWrapped(mix, note(roots[c], 0.9, 2), at(b0), 0.55f);
    mixWrapped(mix, note(roots[c] + 7, 0.4, 2), at(b0 + 1.5), 0.4f);
    mixWrapped(mix, note(roots[c], 0.9, 2), at(b0 + 2), 0.5f);
    mixWrapped(mix, note(roots[c] + 7, 0.4, 2), at(b0 + 3.5), 0.4f);
    // Arpeggio on eighth notes.
    for (int e = 0; e < 8; ++e) {
      int n = chords[c][(e % 4 == 3) ? 1 : e % 4 % 3];
      mixWrapped(mix, note(n, 0.25, 1), at(b0 + e * 0.5), 0.16f);
    }
    // Drums.
    mixWrapped(mix, k, at(b0), 0.6f);
    mixWrapped(mix, k, at(b0 + 2), 0.5f);
    mixWrapped(mix, snare, at(b0 + 1), 0.3f);
    mixWrapped(mix, snare, at(b0 + 3), 0.3f);
    for (int e = 0; e < 8; ++e) mixWrapped(mix, hat, at(b0 + e * 0.5), 0.08f);
  }
  // Melody: phrases of four bars, the second half an octave-free variation.
  for (int p = 0; p < kBars / 4; ++p) {
    for (const N& n : *phrases[p]) {
      if (n.midi == 0) continue;
      mixWrapped(mix, note(n.midi, n.len * kBeat * 0.9, 0), at(p * 16 + n.beat), 0.32f);
    }
  }
  normalise(mix, 0.12f, 0.5f);
  return mix;
}

}  // namespace soundgen
