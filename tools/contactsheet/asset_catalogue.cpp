/*
 * Lists the regular files under a folder with their kind, size and decoder results. The walk makes
 * each path relative, drops skipped and build files, takes the kind from the extension and opens
 * only images and sounds.
 */
#include "tools/contactsheet/asset_catalogue.h"

#include <algorithm>
#include <filesystem>

#include "tools/contactsheet/image_probe.h"
#include "tools/contactsheet/wav_probe.h"

namespace assetprobe {

const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::image: return "image";
    case AssetKind::sound: return "sound";
    case AssetKind::font: return "font";
    case AssetKind::data: return "data";
    case AssetKind::other: break;
  }
  return "other";
}

// The extension is compared as written, so "a.PNG" is other and is not probed.
AssetKind kindOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".png" || ext == ".bytes") return AssetKind::image;
  if (ext == ".wav") return AssetKind::sound;
  if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") return AssetKind::font;
  if (ext == ".json" || ext == ".txt") return AssetKind::data;
  return AssetKind::other;
}

std::vector<AssetEntry> catalogue(const std::string& root, const std::vector<std::string>& skip) {
  namespace fs = std::filesystem;
  std::vector<AssetEntry> out;
  std::error_code ec;
  // An error in opening or advancing the walk ends it: a missing root gives an empty list.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    AssetEntry e;
    e.path = fs::relative(it->path(), root).generic_string();
    // Only a whole relative path matches, so naming a folder does not skip its contents.
    if (std::find(skip.begin(), skip.end(), e.path) != skip.end()) continue;
    // The asset folder doubles as CMake's binary folder of assets/: leave its own files out.
    if (e.path.rfind("CMakeFiles/", 0) == 0 || it->path().extension() == ".cmake") continue;
    e.kind = kindOf(e.path);
    e.bytes = it->file_size();
    if (e.kind == AssetKind::image) {
      Image img = loadImage(it->path().string());
      // A file that fails to decode stays in the list with decoded false.
      e.decoded = img.ok();
      e.width = img.width;
      e.height = img.height;
    } else if (e.kind == AssetKind::sound) {
      WavInfo w = readWav(it->path().string());
      e.decoded = w.ok;
      e.seconds = w.seconds();
      e.loop = w.hasLoop;
      e.loopStart = w.loopStart;
      e.loopEnd = w.loopEnd;
    }
    out.push_back(e);
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end(), [](const AssetEntry& a, const AssetEntry& b) { return a.path < b.path; });
  return out;
}

}  // namespace assetprobe
