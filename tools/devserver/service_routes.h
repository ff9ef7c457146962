#pragma once
// The maker's services as the SDK sees them: the scenario service (init, scenario fetch, static
// reserve), the session, event and crash collectors, the free-form events collector, own-ad
// images and the click redirect. Pure request -> reply logic; the HTTP side is DevServer's.
#include "tools/devserver/request_recorder.h"

#include <string>

namespace devserver {

class OwnAdCatalog;
class ScenarioBook;

struct IncomingRequest {
    std::string method;
    std::string path;
    TextPairs params;   ///< query fields
    TextPairs headers;
    TextPairs form;     ///< body fields in order

    /// First value of a field, "" when absent (header names compare case-insensitively).
    std::string param(const std::string& key) const;
    std::string header(const std::string& name) const;
    std::string field(const std::string& key) const;
    bool hasField(const std::string& key) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool gzip = false;        ///< send the body as a gzip stream (Content-Encoding: gzip)
    std::string location;     ///< for redirects
};

class ServiceRoutes {
public:
    ServiceRoutes(ScenarioBook& scenario, const OwnAdCatalog& ads);

    /// `baseUrl` is the server's own "http://127.0.0.1:<port>", used in the replies' domains.
    Reply handle(const IncomingRequest& request, const std::string& baseUrl);

private:
    bool authorised(const IncomingRequest& request) const;
    Reply scenario(const IncomingRequest& request, const std::string& baseUrl, bool fetch);
    Reply reserve(const IncomingRequest& request, const std::string& baseUrl, const std::string& store,
                  const std::string& account);
    Reply events(const IncomingRequest& request);
    Reply image(const std::string& slug, const std::string& file);
    Reply click(const std::string& slug);

    ScenarioBook& scenario_;
    const OwnAdCatalog& ads_;
};

} // namespace devserver
