/*
 * Checks a scenario text, keeps it as one shared read-only JSON document and builds reply texts
 * from copies of it. A new text must pass the depth check, the parse and validate() before it
 * replaces the old document, so the reply code reads required fields without testing them again.
 * Init and fetch replies share one path: copy "init", put in the reward data, filter the queues,
 * expand own-ad markers, then fill in the base address. The mutex guards the document pointer and
 * the reward counter, which restarts at zero with each successful load.
 */
#include "tools/devserver/scenario_book.h"

#include "engine/core/json_depth.h"
#include "tools/devserver/own_ad_catalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace devserver {
namespace {
using nlohmann::json;

constexpr const char* kOwnAdsMarker = "@own_ads";
constexpr const char* kDefaultStoreLink = "https://play.google.com/store/apps/details?id=";

// An empty array passes. "R" may be absent, but "A" must be an integer because selectQueues()
// reads it with get<int>() and no further test.
bool isQueueList(const json& q) {
    if (!q.is_array()) return false;
    for (const auto& queue : q)
        if (!queue.is_object() || !queue.contains("A") || !queue["A"].is_number_integer() ||
            (queue.contains("R") && !queue["R"].is_array()))
            return false;
    return true;
}

// Stops at the first problem; the comma expression stores the message and then yields false.
// Optional parts are checked only when present, so {"init": {}} is enough to pass.
bool validate(const json& doc, std::string& error) {
    if (!doc.is_object()) return error = "scenario must be a JSON object", false;
    if (!doc.contains("init") || !doc["init"].is_object()) return error = "scenario needs an \"init\" object", false;
    const auto& init = doc["init"];
    if (init.contains("Q") && !isQueueList(init["Q"]))
        return error = "\"init.Q\" must be an array of queues with an integer \"A\" and an array \"R\"", false;
    for (const char* key : {"G", "R", "A"})
        if (init.contains(key) && !init[key].is_object()) return error = std::string("\"init.") + key + "\" must be an object", false;
    if (doc.contains("scenario_get")) {
        const auto& get = doc["scenario_get"];
        if (!get.is_object() || !get.contains("Q") || !isQueueList(get["Q"]))
            return error = "\"scenario_get\" must be an object with a queue array \"Q\"", false;
    }
    if (doc.contains("auth")) {
        const auto& a = doc["auth"];
        if (!a.is_object() || !a.contains("id") || !a["id"].is_string() || !a.contains("token") || !a["token"].is_string())
            return error = "\"auth\" must be {\"id\": text, \"token\": text}", false;
    }
    if (doc.contains("store_link") && !doc["store_link"].is_string()) return error = "\"store_link\" must be text", false;
    if (doc.contains("networks") && !doc["networks"].is_object())
        return error = "\"networks\" must be an object (the simulated ad networks' settings)", false;
    return true;
}

void replaceBase(json& node, const std::string& baseUrl) {
    if (node.is_string()) {
        auto text = node.get<std::string>();
        // The search goes on after the inserted text, so a base address that itself held "{base}"
        // could not keep the loop running forever.
        for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + baseUrl.size()))
            text.replace(at, 6, baseUrl);
        node = text;
    } else if (node.is_structured()) {
        for (auto& child : node) replaceBase(child, baseUrl);
    }
}

// One block per listed game that has something to show. Banners prefer the single wide
// banner image; the other types show the icon with the screenshot.
json ownAdBlocks(const OwnAdCatalog& ads, bool bannerStyle) {
    auto blocks = json::array();
    for (const auto& game : ads.games()) {
        json block = {{"Y", game.slug}, {"C", "/" + game.slug}, {"V", ""}, {"T", game.title}, {"D", game.description}};
        const auto path = [&](const char* name) { return "/" + game.slug + "/" + name + ".png"; };
        const bool banner = ads.hasImage(game.slug, "banner");
        const bool icon = ads.hasImage(game.slug, "icon");
        const bool screen = ads.hasImage(game.slug, "screenshot");
        // A banner-style queue falls back to icon and screenshot when the game has no banner
        // image, while a game that has only a banner is left out of the other types.
        if (bannerStyle && banner) {
            block["I"] = "";
            block["S"] = path("banner");
        } else if (icon || screen) {
            block["I"] = icon ? path("icon") : "";
            block["S"] = screen ? path("screenshot") : "";
        } else {
            continue;
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// A non-negative id decides alone; a negative or missing id hands over to the list, and an empty
// list accepts every type. List items are compared as text: "0,2" accepts types 0 and 2, but "02"
// does not match type 2.
bool selected(int type, const QueueSelection& which) {
    if (which.adTypeId && *which.adTypeId >= 0) return type == *which.adTypeId;
    if (which.adTypeList.empty()) return true;
    std::stringstream list(which.adTypeList);
    for (std::string item; std::getline(list, item, ',');)
        if (item == std::to_string(type)) return true;
    return false;
}

json selectQueues(const json& queues, const OwnAdCatalog& ads, const QueueSelection& which) {
    auto out = json::array();
    // Each queue is copied, so expanding the markers below leaves the stored document unchanged
    // for later replies.
    for (auto queue : queues) {
        const int type = queue["A"].get<int>();
        if (!selected(type, which)) continue;
        // A marker in "B" is swapped for the block list, built banner-style for type 0 only; other
        // rules pass through as they are.
        if (queue.contains("R"))
            for (auto& rule : queue["R"])
                if (rule.is_object() && rule.contains("B") && rule["B"] == kOwnAdsMarker)
                    rule["B"] = ownAdBlocks(ads, type == 0);
        out.push_back(std::move(queue));
    }
    return out;
}

} // namespace

ScenarioBook::ScenarioBook() = default;
ScenarioBook::~ScenarioBook() = default;

// Parses and validates before taking the lock, so a failed load leaves the document and the reward
// count alone and a long parse does not hold up replies.
bool ScenarioBook::load(const std::string& text, std::string& error) {
    // Replies copy and rewrite the document level by level: a deep one would end the server.
    if (!eng::jsonNestingWithin(text))
        return error = "scenario nests deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels", false;
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "scenario is not valid JSON", false;
    if (!validate(doc, error)) return false;
    std::lock_guard lock(mutex_);
    doc_ = std::make_shared<const json>(std::move(doc));
    rewardsReceived_ = 0;
    return true;
}

bool ScenarioBook::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read scenario file " + path, false;
    std::ostringstream text;
    text << in.rdbuf();
    if (!load(text.str(), error)) return error = path + ": " + error, false;
    return true;
}

json ScenarioBook::reward() const {
    // Called with the lock held.
    json r = doc_ && (*doc_)["init"].contains("R") ? (*doc_)["init"]["R"] : json::object();
    // A missing or non-integer "S" counts as 0. With "S" of 5 in the file and two rewards received
    // the result is 7; without "S" the field appears only after the first reward.
    const int shown = r.contains("S") && r["S"].is_number_integer() ? r["S"].get<int>() : 0;
    if (rewardsReceived_ > 0 || r.contains("S")) r["S"] = shown + rewardsReceived_;
    return r;
}

std::string ScenarioBook::buildReply(const std::string& baseUrl, const OwnAdCatalog& ads, const QueueSelection& which,
                                     bool fetch) const {
    std::shared_ptr<const json> doc;
    json rewardData;
    {
        // The lock is held just long enough to take the document pointer and the reward data
        // together. The shared pointer keeps that document alive even if load() replaces it while
        // the reply is being built.
        std::lock_guard lock(mutex_);
        doc = doc_;
        rewardData = reward();
    }
    if (!doc) return "{}";
    json reply = (*doc)["init"];
    reply["R"] = rewardData;
    // With fetch set but no "scenario_get" in the file, the init queues are used; without those
    // too, "Q" becomes an empty array.
    const json& queues = fetch && doc->contains("scenario_get") ? (*doc)["scenario_get"]["Q"]
                         : reply.contains("Q")                  ? reply["Q"]
                                                                : json::array();
    reply["Q"] = selectQueues(queues, ads, which);
    // Runs last so that texts from init, the reward data and the chosen queues are all covered.
    replaceBase(reply, baseUrl);
    return reply.dump();
}

std::string ScenarioBook::initReply(const std::string& baseUrl, const OwnAdCatalog& ads, const QueueSelection& which) const {
    return buildReply(baseUrl, ads, which, false);
}

std::string ScenarioBook::scenarioReply(const std::string& baseUrl, const OwnAdCatalog& ads,
                                        const QueueSelection& which) const {
    return buildReply(baseUrl, ads, which, true);
}

std::string ScenarioBook::rewardReply() const {
    std::lock_guard lock(mutex_);
    return reward().dump();
}

std::string ScenarioBook::rateReply() const {
    std::lock_guard lock(mutex_);
    if (!doc_ || !(*doc_)["init"].contains("A")) return "{}";
    return (*doc_)["init"]["A"].dump();
}

void ScenarioBook::countReward() {
    std::lock_guard lock(mutex_);
    ++rewardsReceived_;
}

// No value means that the scenario names no account; ServiceRoutes then skips its account check.
std::optional<AccountAuth> ScenarioBook::auth() const {
    std::lock_guard lock(mutex_);
    if (!doc_ || !doc_->contains("auth")) return std::nullopt;
    return AccountAuth{(*doc_)["auth"]["id"].get<std::string>(), (*doc_)["auth"]["token"].get<std::string>()};
}

std::string ScenarioBook::storeLink() const {
    std::lock_guard lock(mutex_);
    if (!doc_ || !doc_->contains("store_link")) return kDefaultStoreLink;
    return (*doc_)["store_link"].get<std::string>();
}

std::string ScenarioBook::networksReply() const {
    std::lock_guard lock(mutex_);
    if (!doc_ || !doc_->contains("networks")) return "{}";
    return (*doc_)["networks"].dump();
}

} // namespace devserver
