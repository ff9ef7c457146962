#pragma once
// Writes the machine-readable list of built assets (manifest.json).
#include <string>
#include <vector>

#include "tools/contactsheet/asset_catalogue.h"

namespace assetprobe {

/// JSON text: {"assets": [{"path", "kind", "bytes", "width", "height" | "duration", "loop"}...],
/// "total_bytes": n}.
std::string manifestJson(const std::vector<AssetEntry>& entries);

}  // namespace assetprobe
