// carwash-soundgen <sounds folder>: writes every effect as <folder>/Effects/<name>.wav (loops carry a
// smpl chunk looping the whole file) and the music as <folder>/Music/0.ogg (a player loops it whole).
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"
#include "tools/soundgen/ogg_writer.h"
#include "tools/soundgen/wav_writer.h"

namespace {

// The extension is appended to the text, so "Effects/Cars/Car_Move" becomes
// Effects/Cars/Car_Move.wav under the root, and the parent folder is created as needed.
bool write(const std::filesystem::path& root, const std::string& resource, const soundgen::Buffer& b, bool loop) {
  std::filesystem::path file = root / (resource + ".wav");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  soundgen::LoopPoints points;
  points.enabled = loop;
  points.start = 0;
  // The end is the index of the last sample, inclusive: 96000 samples give 95999. An empty buffer
  // needs its own case because size() - 1 would wrap around.
  points.end = b.empty() ? 0 : static_cast<uint32_t>(b.size() - 1);
  std::string error;
  if (!soundgen::writeWav(file.string(), b, points, error)) {
    std::fprintf(stderr, "carwash-soundgen: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: carwash-soundgen <output Sounds folder>\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  for (const auto& recipe : soundgen::effectRecipes()) {
    // Each effect is generated and written before the next one starts. The first failure ends the
    // run with 1, leaving the files already written in place.
    if (!write(root, recipe.resource, recipe.make(), recipe.loop)) return 1;
  }
  std::string error;
  std::error_code ec;
  // The effects create only their own parent folders, so the music's folder is made here.
  std::filesystem::create_directories(root / "Music", ec);
  if (!soundgen::writeOgg((root / "Music/0.ogg").string(), soundgen::backgroundMusic(), error)) {
    std::fprintf(stderr, "carwash-soundgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
