// Feeds arbitrary bytes to every parser of outside input in carwash-devserver: fault texts and
// JSON, scenario files (and the replies built from them), request forms, gzip bodies, the
// own-ad list (games.json) and the command line (arguments split at NUL bytes). Its HTTP
// reading has a target of its own (devserver_http_fuzz).
// fuzz-libs: carwash_devserver_core
// fuzz-max-len: 200000
#include "tools/devserver/devserver_options.h"
#include "tools/devserver/fault_table.h"
#include "tools/devserver/gzip_codec.h"
#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/scenario_book.h"
#include "tools/devserver/service_routes.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// An asset folder whose games.json is each input in turn; removed when the run ends.
struct AdsFolder {
    AdsFolder() {
        char pattern[] = "/tmp/carwash-devserver-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
        std::filesystem::create_directories(path + "/devserver/ads");
    }
    ~AdsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& adsFolder() {
    static const AdsFolder folder;
    return folder.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    devserver::parseFaultArgument(input, error);
    devserver::parseFaultJson(input, error);
    devserver::gzipDecompress(input);

    std::vector<std::string> args(1);
    for (char c : input) {
        if (c == '\0') args.emplace_back();
        else args.back() += c;
    }
    devserver::parseDevServerOptions(args, error);

    std::ofstream(adsFolder() + "/devserver/ads/games.json", std::ios::binary) << input;
    static devserver::OwnAdCatalog listed(adsFolder());
    for (const auto& game : listed.games()) listed.hasImage(game.slug, "icon");

    static devserver::OwnAdCatalog ads("/nonexistent");
    devserver::ScenarioBook book;
    if (book.load(input, error)) {
        book.initReply("http://127.0.0.1:1", ads, {-2, "0,1,2"});
        book.scenarioReply("http://127.0.0.1:1", ads, {1, ""});
        book.rewardReply();
        book.rateReply();
    }
    devserver::ServiceRoutes routes(book, ads);
    devserver::IncomingRequest events{"POST", "/api/events", {}, {}, {{"D", input}, {"AdTypeId", input}}};
    routes.handle(events, "http://127.0.0.1:1");
    devserver::IncomingRequest path{"GET", "/" + input, {}, {}, {}};
    routes.handle(path, "http://127.0.0.1:1");
    return 0;
}
