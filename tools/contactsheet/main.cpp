// carwash-contactsheet <asset folder> <sheet.png> <manifest.json>: catalogues the built assets,
// writes the manifest into the asset folder's listing and the contact sheet of every image.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/contactsheet/asset_catalogue.h"
#include "tools/contactsheet/contact_sheet.h"
#include "tools/contactsheet/manifest_writer.h"

// Exit code 2 means wrong usage; 1 means an asset failed to decode or an output was not written; 0
// means neither.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: carwash-contactsheet <asset folder> <sheet.png> <manifest.json>\n");
    return 2;
  }
  const std::string root = argv[1];
  auto entries = assetprobe::catalogue(root, {"manifest.json"});
  int failures = 0;
  for (const auto& e : entries) {
    if ((e.kind == assetprobe::AssetKind::image || e.kind == assetprobe::AssetKind::sound) && !e.decoded) {
      std::fprintf(stderr, "carwash-contactsheet: cannot decode %s\n", e.path.c_str());
      // Counted rather than fatal: the manifest and the sheet are still written, and the exit code
      // tells of it at the end.
      ++failures;
    }
  }
  std::ofstream manifest(argv[3], std::ios::binary);
  manifest << assetprobe::manifestJson(entries);
  // A file that did not open leaves the stream failed, so this one test covers that as well as a
  // failed insertion.
  if (!manifest) {
    std::fprintf(stderr, "carwash-contactsheet: cannot write %s\n", argv[3]);
    return 1;
  }
  if (!assetprobe::savePng(argv[2], assetprobe::renderContactSheet(root, entries))) {
    std::fprintf(stderr, "carwash-contactsheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
