/*
 * Maps one request to one reply by its path. handle() first deals with the fixed paths that need
 * POST and the account check, then with the remaining routes, each with its own method rule, and
 * ends in a 404. Reply content comes from the scenario book and the own-ad catalog, and the reward
 * counter in the book is the state that a request changes. The gzip flag and the redirect address
 * are only set in the reply, for the HTTP side to act on.
 */
#include "tools/devserver/service_routes.h"

#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/scenario_book.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {

// Collectors whose replies the SDK does not read; they accept and answer an empty object.
constexpr std::array kPlainCollectors = {"/api/session",     "/api/install", "/api/ETAdLoaded", "/api/ETLoadFailed",
                                         "/api/ETShow",      "/api/ETShowError", "/api/ETClick", "/report"};

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// are needed because std::tolower is undefined for most negative char values.
bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first of several equal keys wins. An absent key and an empty value both give "", so
// hasField() is needed to tell them apart.
std::string firstOf(const TextPairs& pairs, const std::string& key) {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return {};
}

Reply jsonReply(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply notFound() { return jsonReply(404, R"({"error":"not found"})"); }
Reply wrongMethod() { return jsonReply(405, R"({"error":"method not allowed"})"); }

// Splits "/a/b/c" into {"a","b","c"}.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 1;
    // The "<=" keeps a trailing slash visible: "/click/x/" gives "click", "x" and "", and so
    // misses the two-part click route. A lone "/" gives one empty segment.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string IncomingRequest::param(const std::string& key) const { return firstOf(params, key); }
std::string IncomingRequest::field(const std::string& key) const { return firstOf(form, key); }

bool IncomingRequest::hasField(const std::string& key) const {
    return std::any_of(form.begin(), form.end(), [&](const auto& p) { return p.first == key; });
}

std::string IncomingRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoreCase(k, name)) return v;
    return {};
}

ServiceRoutes::ServiceRoutes(ScenarioBook& scenario, const OwnAdCatalog& ads) : scenario_(scenario), ads_(ads) {}

// Reads the account from the query fields, not from the body. A scenario without "auth" lets every
// request through.
bool ServiceRoutes::authorised(const IncomingRequest& request) const {
    const auto expected = scenario_.auth();
    if (!expected) return true;
    return request.param("id") == expected->id && request.param("token") == expected->token;
}

Reply ServiceRoutes::handle(const IncomingRequest& request, const std::string& baseUrl) {
    const auto& path = request.path;
    const auto parts = segments(path);
    const bool post = request.method == "POST";
    const bool get = request.method == "GET" || request.method == "HEAD";

    // A new account-checked path has to be added to this test; one without a branch of its own
    // below gets the plain "{}" answer.
    const bool authenticated = path == "/api/init" || path == "/api/gs" || path == "/api/ETReward" ||
                               path == "/api/ETRateApp" ||
                               std::find(kPlainCollectors.begin(), kPlainCollectors.end(), path) != kPlainCollectors.end();
    if (authenticated) {
        // The method is checked before the account, so a GET with a wrong token gets 405, not 401.
        if (!post) return wrongMethod();
        if (!authorised(request)) return jsonReply(401, R"({"error":"unknown account or token"})");
        if (path == "/api/init") return scenario(request, baseUrl, false);
        if (path == "/api/gs") return scenario(request, baseUrl, true);
        if (path == "/api/ETReward") {
            // Counting first puts this reward into its own reply: with "S" of 10 in the file, the
            // first post after loading answers 11.
            scenario_.countReward();
            return jsonReply(200, scenario_.rewardReply());
        }
        if (path == "/api/ETRateApp") return jsonReply(200, scenario_.rateReply());
        return jsonReply(200, "{}");
    }
    // Only the documented paths: anything else is 404, so a client posting elsewhere shows in tests.
    if (path == "/api/events") return post ? events(request) : wrongMethod();
    if (parts.size() == 4 && parts[0] == "stat" && parts[1] == "init")
        return get ? reserve(request, baseUrl, parts[2], parts[3]) : wrongMethod();
    if (parts.size() == 3 && parts[0] == "ads") return get ? image(parts[1], parts[2]) : wrongMethod();
    if (parts.size() == 2 && parts[0] == "click") return get ? click(parts[1]) : wrongMethod();
    if (path == "/sim/networks") return get ? jsonReply(200, scenario_.networksReply()) : wrongMethod();
    return notFound();
}

Reply ServiceRoutes::scenario(const IncomingRequest& request, const std::string& baseUrl, bool fetch) {
    QueueSelection which;
    int type = 0;
    const std::string typeText = request.field("AdTypeId");
    if (!typeText.empty()) {
        // The id is taken only when the whole text is a number that fits an int: "2" selects type
        // 2, while "2x", "abc" or an overflowing number leaves it unset, and "AdTypeList" decides.
        auto [ptr, ec] = std::from_chars(typeText.data(), typeText.data() + typeText.size(), type);
        if (ec == std::errc{} && ptr == typeText.data() + typeText.size()) which.adTypeId = type;
    }
    which.adTypeList = request.field("AdTypeList");
    Reply r = jsonReply(200, fetch ? scenario_.scenarioReply(baseUrl, ads_, which)
                                   : scenario_.initReply(baseUrl, ads_, which));
    r.gzip = request.header("Accept-Encoding").find("gzip") != std::string::npos;
    return r;
}

// The account comes from the path here, not from the query, and a mismatch gives 404 rather than
// 401.
Reply ServiceRoutes::reserve(const IncomingRequest& request, const std::string& baseUrl, const std::string& store,
                             const std::string& account) {
    if (!allDigits(store) || account.empty()) return notFound();
    const auto expected = scenario_.auth();
    if (expected && account != expected->id) return notFound();
    // The empty selection has neither id nor list, which selected() takes as every queue.
    Reply r = jsonReply(200, scenario_.initReply(baseUrl, ads_, {}));
    r.gzip = request.header("Accept-Encoding").find("gzip") != std::string::npos;
    return r;
}

Reply ServiceRoutes::events(const IncomingRequest& request) {
    if (!request.hasField("D")) return jsonReply(200, R"({"Result":0})");
    const auto batch = nlohmann::json::parse(request.field("D"), nullptr, false);
    // Text that fails to parse gives a discarded value, which is not an array either, so both
    // cases end here.
    if (!batch.is_array()) return jsonReply(400, R"({"Result":0,"error":"\"D\" is not a JSON array"})");
    // Only objects count: [{"a":1}, 3, {}] gives a "Result" of 2.
    const auto accepted = std::count_if(batch.begin(), batch.end(), [](const auto& e) { return e.is_object(); });
    return jsonReply(200, nlohmann::json{{"Result", accepted}}.dump());
}

Reply ServiceRoutes::image(const std::string& slug, const std::string& file) {
    constexpr std::string_view kSuffix = ".png";
    // The size test stops the subtraction from wrapping on short names and also turns away a bare
    // ".png". The catalog is then asked for the name without its suffix, "icon" for "icon.png".
    if (file.size() <= kSuffix.size() || file.substr(file.size() - kSuffix.size()) != kSuffix) return notFound();
    const auto bytes = ads_.readImage(slug, file.substr(0, file.size() - kSuffix.size()));
    if (!bytes) return notFound();
    Reply r;
    r.body = *bytes;
    r.contentType = "image/png";
    return r;
}

Reply ServiceRoutes::click(const std::string& slug) {
    // A slug that fails validSlug() never reaches the lookup. A game without a store id has no
    // page to redirect to, so it gets 404 like an unknown one.
    const auto game = OwnAdCatalog::validSlug(slug) ? ads_.game(slug) : std::nullopt;
    if (!game || game->storeId.empty()) return notFound();
    Reply r;
    r.status = 302;
    r.contentType = "text/plain";
    r.location = scenario_.storeLink() + game->storeId;
    r.body = "redirecting to " + r.location;
    return r;
}

} // namespace devserver
