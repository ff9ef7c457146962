#pragma once
// Decodes an image file (PNG or JPEG, whatever its extension) into RGBA8 pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace assetprobe {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< rows from the top, 4 bytes per pixel
  bool ok() const { return width > 0 && height > 0; }
};

/// Decodes the file; an image that cannot be read or decoded comes back empty (ok() false).
Image loadImage(const std::string& path);

/// Writes RGBA8 pixels as PNG; false on failure.
bool savePng(const std::string& path, const Image& image);

}  // namespace assetprobe
