// The sound synthesiser's loop making and WAV writing, read back through the WAV probe.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/contactsheet/wav_probe.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav_writer.h"

namespace {

std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("carwash_soundgen_" + name)).string();
}

TEST(SoundgenLoop, SeamIsContinuousForNoiseAndTones) {
  soundgen::Noise noise(3);
  soundgen::LowPass lp(2000);
  // In 1.3 s the 123.4 Hz tone added below makes about 160.4 cycles. That is not a whole number,
  // so simply repeating the raw buffer would jump at the seam.
  soundgen::Buffer b(static_cast<size_t>(soundgen::samples(1.3)));
  for (size_t i = 0; i < b.size(); ++i)
    b[i] = 0.5f * lp.step(noise.next()) + 0.4f * std::sin(2 * soundgen::kPi * 123.4 * i / soundgen::kSampleRate);
  soundgen::Buffer loop = soundgen::makeLoop(b, 0.25);
  // The 0.25 s are used up in making the seam, so the loop is shorter than its source: at 44100
  // Hz, 57330 - 11025 = 46305 samples.
  ASSERT_EQ(loop.size(), b.size() - soundgen::samples(0.25));
  // Played as a loop, the step from the last sample to the first is no bigger than ordinary steps.
  float biggestStep = 0;
  // Starts at 1, so the step over the seam is not part of the yardstick it is measured against.
  for (size_t i = 1; i < loop.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(loop[i] - loop[i - 1]));
  EXPECT_LE(std::fabs(loop.front() - loop.back()), biggestStep);
}

TEST(SoundgenWav, LoopPointsAndSamplesSurviveTheRoundTrip) {
  soundgen::Buffer b(1000);
  for (size_t i = 0; i < b.size(); ++i) b[i] = std::sin(i * 0.05f) * 0.5f;
  b[0] = 2.0f;  // clipped, not wrapped
  std::string error;
  std::string path = tempPath("loop.wav");
  // The loop end is inclusive, so 999 is the last of the 1000 frames.
  ASSERT_TRUE(soundgen::writeWav(path, b, {true, 10, 999}, error)) << error;
  assetprobe::WavInfo w = assetprobe::readWav(path);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.sampleRate, 44100);
  EXPECT_EQ(w.bitsPerSample, 16);
  EXPECT_EQ(w.frames, 1000u);
  EXPECT_TRUE(w.hasLoop);
  EXPECT_EQ(w.loopStart, 10u);
  EXPECT_EQ(w.loopEnd, 999u);
  // The sample of 2.0 must come back as full scale; 32767 / 32768 lies well within the tolerance.
  EXPECT_NEAR(w.firstSample, 1.0f, 1e-3);
  EXPECT_NEAR(w.lastSample, b.back(), 1e-3);
  // Writes over the same file with default loop settings, which must leave no loop behind.
  ASSERT_TRUE(soundgen::writeWav(path, b, {}, error));
  EXPECT_FALSE(assetprobe::readWav(path).hasLoop);
  std::filesystem::remove(path);
}

TEST(WavProbe, BrokenFilesGiveAnErrorNotACrash) {
  // The explicit lengths keep the zero bytes inside the literals. The cases include a fmt chunk
  // that claims 0x7FFFFFFF bytes, a header with no chunks and an empty data chunk with no fmt
  // before it.
  const std::vector<std::string> cases = {
      "", "RIFF", std::string("RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\x7f", 20),
      std::string("RIFF\x04\0\0\0WAVE", 12), std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20)};
  for (const auto& bytes : cases) {
    std::string path = tempPath("broken.wav");
    std::ofstream(path, std::ios::binary) << bytes;
    assetprobe::WavInfo w = assetprobe::readWav(path);
    EXPECT_FALSE(w.ok) << "case of " << bytes.size() << " bytes";
    EXPECT_FALSE(w.error.empty());
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(assetprobe::readWav(tempPath("missing.wav")).ok);
}

}  // namespace
