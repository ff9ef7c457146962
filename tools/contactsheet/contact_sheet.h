#pragma once
// Renders every image of an asset folder, scaled into labelled tiles on a checkerboard, into
// one picture for reviewing the art at a glance.
#include <string>
#include <vector>

#include "tools/contactsheet/asset_catalogue.h"
#include "tools/contactsheet/image_probe.h"

namespace assetprobe {

/// The sheet of the catalogue's images (those that decode), read from root.
Image renderContactSheet(const std::string& root, const std::vector<AssetEntry>& entries);

}  // namespace assetprobe
