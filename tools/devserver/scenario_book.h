#pragma once
// The scenario file and the replies built from it: the scenario service's init and fetch
// replies, the static reserve, the reward data and the rate reply (see README.md for the format).
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace devserver {

class OwnAdCatalog;

struct AccountAuth {
    std::string id;
    std::string token;
};

/// Which queues a scenario request asks for: the form's "AdTypeId" and "AdTypeList".
struct QueueSelection {
    std::optional<int> adTypeId;
    std::string adTypeList;
};

class ScenarioBook {
public:
    ScenarioBook();
    ~ScenarioBook();

    /// Replaces the scenario with this file text; on error keeps the old one and says why.
    bool load(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    /// Init reply (also served by the reserve, which selects every queue). `baseUrl` replaces
    /// "{base}" in every text; rules whose "B" is "@own_ads" get one block per own ad.
    std::string initReply(const std::string& baseUrl, const OwnAdCatalog& ads, const QueueSelection& which) const;
    /// Reply to the scenario fetch: the init reply's shape with the "scenario_get" queues when given.
    std::string scenarioReply(const std::string& baseUrl, const OwnAdCatalog& ads, const QueueSelection& which) const;
    /// Reward data; "S" counts the rewards received so far on top of the file's value.
    std::string rewardReply() const;
    std::string rateReply() const;
    void countReward();

    std::optional<AccountAuth> auth() const;
    /// Base of the store link the click redirect points to; the game's store id is appended.
    std::string storeLink() const;
    /// The desktop plug-in's simulated ad network settings (the file's "networks"), "{}" without.
    std::string networksReply() const;

private:
    std::string buildReply(const std::string& baseUrl, const OwnAdCatalog& ads, const QueueSelection& which,
                           bool fetch) const;
    nlohmann::json reward() const;

    mutable std::mutex mutex_;
    std::shared_ptr<const nlohmann::json> doc_;
    int rewardsReceived_ = 0;
};

} // namespace devserver
