/*
 * Turns the catalogue entries into indented JSON text, adding fields by asset kind and summing the
 * byte sizes as it goes.
 */
#include "tools/contactsheet/manifest_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace assetprobe {

std::string manifestJson(const std::vector<AssetEntry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  uint64_t total = 0;
  for (const auto& e : entries) {
    nlohmann::json j = {{"path", e.path}, {"kind", kindName(e.kind)}, {"bytes", e.bytes}};
    if (e.kind == AssetKind::image) {
      j["width"] = e.width;
      j["height"] = e.height;
    } else if (e.kind == AssetKind::sound) {
      // Rounded to whole milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
      j["duration"] = std::round(e.seconds * 1000.0) / 1000.0;
      // An asset without a loop has no loop key at all.
      if (e.loop) j["loop"] = {{"start", e.loopStart}, {"end", e.loopEnd}};
    }
    total += e.bytes;
    list.push_back(j);
  }
  nlohmann::json doc = {{"assets", list}, {"total_bytes", total}};
  return doc.dump(1) + "\n";
}

}  // namespace assetprobe
