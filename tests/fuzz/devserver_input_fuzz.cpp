// Feeds arbitrary bytes to every parser of outside input in carwash-devserver: fault texts and
// JSON, scenario files (and the replies built from them), request forms and gzip bodies.
// fuzz-libs: carwash_devserver_core
#include "tools/devserver/fault_table.h"
#include "tools/devserver/gzip_codec.h"
#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/scenario_book.h"
#include "tools/devserver/service_routes.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    devserver::parseFaultArgument(input, error);
    devserver::parseFaultJson(input, error);
    devserver::gzipDecompress(input);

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
