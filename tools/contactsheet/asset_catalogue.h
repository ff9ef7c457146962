#pragma once
// The catalogue of a built asset folder: every file with its kind and, for images and sounds,
// what its decoder reports. Used for the manifest, the contact sheet and the asset tests.
#include <cstdint>
#include <string>
#include <vector>

namespace assetprobe {

enum class AssetKind { image, sound, font, data, other };

struct AssetEntry {
  std::string path;  ///< relative to the asset folder, with '/' separators and the extension
  AssetKind kind = AssetKind::other;
  uint64_t bytes = 0;
  int width = 0, height = 0;  ///< images
  double seconds = 0;         ///< sounds
  bool loop = false;          ///< sounds with a loop
  uint32_t loopStart = 0, loopEnd = 0;
  bool decoded = false;       ///< the image or sound decoded
};

const char* kindName(AssetKind kind);

/// Kind by extension: .png and .bytes are images, .wav sounds, .ttf/.ttc/.otf fonts, .json/.txt data.
AssetKind kindOf(const std::string& path);

/// Walks the folder (sorted by path), probing images and sounds. skip lists relative paths to leave out.
std::vector<AssetEntry> catalogue(const std::string& root, const std::vector<std::string>& skip = {});

}  // namespace assetprobe
