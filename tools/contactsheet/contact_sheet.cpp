/*
 * Draws the decoded images of a catalogue as captioned thumbnails on one sheet, twelve to a row.
 * Each file is loaded again from root, scaled to fit its tile, blended over a checkerboard and
 * labelled with its folder, name and size. All drawing goes straight into the sheet's RGBA buffer.
 */
#include "tools/contactsheet/contact_sheet.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <filesystem>

namespace assetprobe {
namespace {

constexpr int kTileW = 220;
constexpr int kTileH = 200;
constexpr int kPictureH = 160;
constexpr int kColumns = 12;

// Cuts the rectangle to the image. The checkerboard needs this: in the twelfth tile its last
// square would end at x = 2644 on a sheet 2640 wide.
void fill(Image& img, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = r; p[1] = g; p[2] = b; p[3] = 255;
    }
}

// Box-filtered scaling of src into a w x h area at (x0, y0), blended over what is there.
void blit(Image& dst, const Image& src, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y) {
    // Scaling 400 rows to 100 makes row 1 average source rows 4 to 7. The max keeps at least one
    // row, so n is never zero.
    int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
    for (int x = 0; x < w; ++x) {
      int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
      double acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const uint8_t* p = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
          double a = p[3] / 255.0;
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the average. A
          // red of 255 beside a clear pixel gives colour 255 at alpha 0.5, which over 244 becomes
          // 249.
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
          acc[3] += a;
          ++n;
        }
      double alpha = acc[3] / n;
      uint8_t* d = &dst.rgba[(static_cast<size_t>(y0 + y) * dst.width + (x0 + x)) * 4];
      for (int c = 0; c < 3; ++c) {
        double col = acc[3] > 0 ? acc[c] / acc[3] : 0.0;
        d[c] = static_cast<uint8_t>(std::clamp(col * alpha + d[c] * (1.0 - alpha), 0.0, 255.0));
      }
    }
  }
}

void text(Image& img, int x0, int y0, const std::string& s) {
  static char buffer[99999];
  std::string copy = s;
  int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof(buffer));
  const float* v = reinterpret_cast<const float*>(buffer);
  for (int q = 0; q < quads; ++q) {
    // Vertices 0 and 2 are opposite corners, at floats 0 and 8, enough for an upright rectangle.
    const float* p = v + q * 16;  // 4 vertices of x, y, z, colour
    int xa = static_cast<int>(p[0]), ya = static_cast<int>(p[1]);
    int xb = static_cast<int>(p[8]), yb = static_cast<int>(p[9]);
    fill(img, x0 + xa, y0 + ya, xb - xa, yb - ya, 43, 45, 66);
  }
}

// Keeps the end of the string: for n = 34, "..." and the last 31 bytes.
std::string clip(const std::string& s, size_t n) { return s.size() <= n ? s : "..." + s.substr(s.size() - (n - 3)); }

}  // namespace

Image renderContactSheet(const std::string& root, const std::vector<AssetEntry>& entries) {
  std::vector<const AssetEntry*> images;
  for (const auto& e : entries)
    if (e.kind == AssetKind::image && e.decoded) images.push_back(&e);
  Image sheet;
  // Rounds up, so 25 images take 3 rows; no images still give one blank row.
  int rows = std::max<int>(1, (static_cast<int>(images.size()) + kColumns - 1) / kColumns);
  sheet.width = kColumns * kTileW;
  sheet.height = rows * kTileH;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (size_t i = 0; i < images.size(); ++i) {
    int tx = static_cast<int>(i % kColumns) * kTileW, ty = static_cast<int>(i / kColumns) * kTileH;
    // checkerboard shows transparency
    for (int y = 0; y < kPictureH; y += 10)
      for (int x = 0; x < kTileW - 8; x += 10) {
        uint8_t c = ((x / 10 + y / 10) % 2) ? 226 : 244;
        fill(sheet, tx + 4 + x, ty + 4 + y, 10, 10, c, c, c);
      }
    Image img = loadImage((std::filesystem::path(root) / images[i]->path).string());
    if (!img.ok()) continue;
    // Never enlarges. A 416x100 image gets min(1, 0.5, 1.56) = 0.5 and is drawn at 208x50.
    double scale = std::min({1.0, (kTileW - 12.0) / img.width, (kPictureH - 4.0) / img.height});
    int w = std::max(1, static_cast<int>(img.width * scale)), h = std::max(1, static_cast<int>(img.height * scale));
    blit(sheet, img, tx + 4 + (kTileW - 8 - w) / 2, ty + 4 + (kPictureH - h) / 2, w, h);
    std::filesystem::path p(images[i]->path);
    text(sheet, tx + 6, ty + kPictureH + 8, clip(p.parent_path().generic_string(), 34));
    text(sheet, tx + 6, ty + kPictureH + 18, clip(p.filename().string() + "  " + std::to_string(img.width) + "x" + std::to_string(img.height), 34));
  }
  return sheet;
}

}  // namespace assetprobe
