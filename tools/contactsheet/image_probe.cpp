/*
 * Wraps stb_image and stb_image_write so that the rest of the tool handles pixels in one layout.
 */
#include "tools/contactsheet/image_probe.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace assetprobe {

Image loadImage(const std::string& path) {
  Image img;
  int w = 0, h = 0, n = 0;
  // The 4 forces four channels whatever the file holds, so the buffer is w * h * 4 bytes.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

bool savePng(const std::string& path, const Image& image) {
  if (!image.ok()) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace assetprobe
