// The carwash program against the devserver's fault injection: one run per kind of fault and
// group of endpoints, with that fault on the first request to each endpoint of the group.
// Whatever the fault, the program neither hangs nor crashes, shows the menu within 10 s (the
// menu's log line names its frame, and a scripted headless run's frames keep at least real
// time: frame 600 or earlier), and takes the documented fallback where the run reaches an
// endpoint; no queued request is lost. The runs go side by side.
// Start-up group (idle script, packaged configuration): a failed init goes to the reserve, an
// unreadable one to the stored scenarios (reported as a 402 warning on the crash report path),
// and an install event that was not accepted stays due for the next start.
// Ad group (a working init, its own configuration with short ad periods, a scenario whose banner
// queue runs dry after one own banner, and a script that takes the chosen car from the menu to
// a level): the banner's scenario fetch meets the fault and falls back to the stored scenario
// (the ads keep going, a broken reply is reported as a 402 warning) and is asked again once that
// queue runs dry; a broken own-ad image leaves the ad layer going; the interstitial at the level
// switch is closed by a scripted tap and the next level comes; the level-start events and the
// crash report, refused or answered unreadably, are sent again and arrive once the fault passed;
// an ad event that was not accepted is sent again unchanged.
#include "tests/support/dev_server_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sqlite_prefs.h"
#include "game/flow/first_start_ad_hold.h"

extern char** environ;

namespace {
using carwash::test::DevServerProcess;
using carwash::test::DevServerRequest;

struct FaultKind {
    const char* name;
    const char* item;       ///< the devserver's fault item
    bool installAccepted;   ///< whether a post whose reply is not read still counts as received
    bool replyUsable;       ///< whether the reply still arrives whole and in time to be read
};

// Delay: past the init's 4 s limit and the reserve's 3 s, well inside the 15 s of the others.
const FaultKind kKinds[] = {
    {"500", "status:500", false, false},
    {"404", "status:404", false, false},
    {"drop", "drop", false, false},
    {"delay past the timeout", "delay:5000", true, true},
    // The install reply is not read and was not asked for gzip: a broken one still counts as received.
    {"invalid gzip", "badgzip", true, false},
    {"garbage JSON", "garbage", true, false},
    {"endless body", "endless", false, false},
};

// The ad group's configuration: the ids of the packaged one, interstitials at every level switch,
// and short ad periods so that a banner queue that runs dry asks for its scenario at once.
const char* kAdsConfig = R"({
  "zanuCenter": {"eventsUID": "carwash-matrix"},
  "variDar": {"isTesting": true, "accountId": "carwash", "token": "matrix-token",
              "applicationIdentifier": "org.example.carwash", "googlePlayPackageName": "org.example.carwash",
              "isCrossPromotion": true, "isAdmob": true, "bannerIsUse": true, "interstitialIsUse": true,
              "rewardIsUse": true, "interstitialPeriodShow": 1, "bannerGravity": 1},
  "adUnits": {"admob": {"appId": "app", "banner": ["b0", "b1", "b2"], "interstitial": ["i0", "i1", "i2"],
                        "reward": ["r0", "r1", "r2"]}},
  "adTiming": {"unitRequestLockSeconds": 3, "scenarioFetchSeconds": 2, "storedScenarioSeconds": 1}
})";

// One showing of the four own banners (1 s each) and the banner queue is dry: the fetch follows
// at once (at about 4 s, 9 s with a slow image), well before the level switch's. The stored scenario that stands in for a failed one shows network 3 for 30 s. The one
// interstitial (network 3) is shown at the level switch, and its queue is dry.
const char* kAdsScenario = R"({
  "networks": {"seed": 1, "closeDelaySeconds": 1, "rewardSeconds": 1,
               "default": {"fill": 1.0, "latencyMs": 100, "failureCodes": [3]}},
  "init": {"E": "", "G": {"SessionPeriod": 13, "RD": "{base}/click", "P": "{base}/ads", "V": "{base}/video"},
           "R": {"I": false, "D": 10, "S": 0, "N": 0}, "A": {"N": 3, "Q": 1, "R": 4},
           "Q": [{"A": 0, "R": [{"U": 101, "A": 0, "L": 1, "V": 0, "S": 1, "P": 2, "B": "@own_ads"}]},
                 {"A": 1, "R": [{"U": 201, "A": 3, "L": 1, "V": 0, "S": 0, "P": 0}]},
                 {"A": 2, "R": [{"U": 301, "A": 3, "L": -1, "V": 0, "S": 0, "P": 0}]}]}
})";

// Shares of the screen from the bottom left, 60 frames a second. The menu's play button, the next
// car, touching it (at 13 s): the car drives off to the introduction, and the interstitial comes
// first (at about 15.5 s); its close button (top right, shown a second after the card) is tapped
// until the card has gone.
const char* kTouchScript = R"(# from the menu to a level, through an interstitial
360 tap 50% 71%
440 tap 92.8% 27.5%
780 tap 50% 20%
1050 tap 89.9% 86.1%
1150 tap 89.9% 86.1%
1250 tap 89.9% 86.1%
1350 tap 89.9% 86.1%
)";

struct EndpointGroup {
    const char* name;
    std::vector<const char*> endpoints; ///< each gets the fault on its first request
    const char* scenario;               ///< the server's scenario file text, "" = the server's default
    const char* sdkConfig;              ///< the program's SDK configuration, "" = the packaged one
    const char* script;                 ///< the scripted touches
    int frames;                         ///< how long the program runs (60 a second)
};

// Every service endpoint the program talks to. The start-up group faults all of them, so no ad
// traffic follows; the ad group leaves the start-up working so that ads are shown.
const EndpointGroup kGroups[] = {
    {"start-up",
     {"/api/init", "/api/gs", "/stat/init/*", "/api/session", "/api/install", "/api/events", "/ev*", "/api/ET*",
      "/report", "/ads/*"},
     "", "", "# no touches: the run only waits\n", 600},
    // Long enough for the level switch (the next level at about 19 s), the events batch after
    // it, and a refused post's retry 8.9 s after the refusal.
    {"ads", {"/api/gs", "/api/events", "/ev*", "/api/ET*", "/report", "/ads/*"}, kAdsScenario, kAdsConfig,
     kTouchScript, 2000},
};

class ProgramRun {
public:
    ProgramRun(const std::filesystem::path& dir, const std::string& servicesUrl, const EndpointGroup& group) : dir_(dir) {
        std::filesystem::create_directories(dir_ / "data");
        {
            // A game played before: the first start's hold of interstitials is over.
            eng::SqlitePrefs stored(dir_ / "data" / "prefs.sqlite");
            stored.setInt(game::FirstStartAdHold::kStageDoneKey, 1);
            stored.save();
        }
        std::ofstream(dir_ / "touches.script") << group.script;
        std::vector<std::string> args{CARWASH_PROGRAM, "--headless", "--script", (dir_ / "touches.script").string(),
                                      "--frames", std::to_string(group.frames), "--services=" + servicesUrl};
        if (*group.sdkConfig) {
            std::ofstream(dir_ / "sdk_config.json") << group.sdkConfig;
            args.push_back("--sdk-config=" + (dir_ / "sdk_config.json").string());
        }
        std::vector<std::string> env{"CARWASH_DATA_DIR=" + (dir_ / "data").string()};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("CARWASH_DATA_DIR=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (dir_ / "run.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, CARWASH_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    /// The exit code, or -1 when it crashed, could not start, or had to be killed after `limit`.
    int wait(std::chrono::seconds limit) {
        if (pid_ <= 0) return -1;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                hung_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool hung() const { return hung_; }

    std::string log() const {
        std::ifstream in(dir_ / "run.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// A settings value as the run left it on disk, "" when absent.
    std::string savedValue(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open_v2((dir_ / "data" / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    bool hung_ = false;
};

size_t indexOf(const std::vector<DevServerRequest>& record, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < record.size(); ++i)
        if (record[i].path.rfind(prefix, 0) == 0) return i;
    return record.size();
}

void expectStartUpFallbacks(const FaultKind& kind, const std::vector<DevServerRequest>& record, const DevServerProcess& server,
                            const ProgramRun& run) {
    const size_t init = indexOf(record, "/api/init");
    ASSERT_LT(init, record.size()) << server.requestsJson();
    EXPECT_FALSE(record[init].fault.empty()) << "the fault met the init";
    const size_t reserve = indexOf(record, "/stat/init/");
    if (std::string(kind.item) == "garbage") {
        // Received but unreadable: the stored scenarios stand in, and the service hears of it.
        const size_t report = indexOf(record, "/report");
        ASSERT_LT(report, record.size()) << server.requestsJson();
        EXPECT_NE(record[report].field("Report").find("402"), std::string::npos) << record[report].field("Report");
    } else {
        ASSERT_LT(reserve, record.size()) << "a failed init falls back to the reserve\n" << server.requestsJson();
        EXPECT_GT(reserve, init);
        EXPECT_FALSE(record[reserve].fault.empty()) << "the fault met the reserve";
    }
    const size_t install = indexOf(record, "/api/install");
    ASSERT_LT(install, record.size()) << server.requestsJson();
    EXPECT_FALSE(record[install].fault.empty());
    // An install event not accepted keeps the first-start mark: it is sent again next start.
    EXPECT_EQ(run.savedValue("mk_isFirstStart"), kind.installAccepted ? "0" : "") << run.log();
}

/// The index of the first request to `path` from `from` on whose field `key` is `value`.
size_t indexWhere(const std::vector<DevServerRequest>& record, const std::string& path, const std::string& key,
                  const std::string& value, size_t from = 0) {
    for (size_t i = from; i < record.size(); ++i)
        if (record[i].path == path && record[i].field(key) == value) return i;
    return record.size();
}

bool mentions(const DevServerRequest& request, const std::string& text) {
    for (const auto& [key, value] : request.form)
        if (value.find(text) != std::string::npos) return true;
    return false;
}

/// A queued post that met the fault and was not accepted is sent again, fields and all, and arrives.
void expectSentAgain(const std::vector<DevServerRequest>& record, size_t first, const DevServerProcess& server) {
    ASSERT_LT(first, record.size()) << server.requestsJson();
    EXPECT_FALSE(record[first].fault.empty()) << "the fault met " << record[first].path;
    EXPECT_FALSE(record[first].form.empty()) << server.requestsJson();
    size_t again = first + 1;
    while (again < record.size() && (record[again].path != record[first].path || record[again].form != record[first].form))
        ++again;
    ASSERT_LT(again, record.size()) << record[first].path << " is lost\n" << server.requestsJson();
    EXPECT_TRUE(record[again].fault.empty());
}

/// The events of every batch posted to /api/events, as the texts the program listed.
std::vector<std::vector<std::string>> eventBatches(const std::vector<DevServerRequest>& record, std::vector<size_t>& at) {
    std::vector<std::vector<std::string>> batches;
    for (size_t i = 0; i < record.size(); ++i) {
        if (record[i].path != "/api/events") continue;
        const auto list = nlohmann::json::parse(record[i].field("D"), nullptr, false);
        std::vector<std::string> events;
        if (list.is_array())
            for (const auto& event : list) events.push_back(event.dump());
        batches.push_back(std::move(events));
        at.push_back(i);
    }
    return batches;
}

void expectEventsArrive(const FaultKind& kind, const std::vector<DevServerRequest>& record, const DevServerProcess& server) {
    std::vector<size_t> at;
    const auto batches = eventBatches(record, at);
    ASSERT_FALSE(batches.empty()) << server.requestsJson();
    EXPECT_FALSE(record[at[0]].fault.empty()) << "the fault met the first events batch";
    // What the service took: the batches that met no fault, and a late but whole answer.
    std::vector<std::string> taken;
    for (size_t b = 0; b < batches.size(); ++b)
        if (record[at[b]].fault.empty() || (b == 0 && kind.replyUsable))
            taken.insert(taken.end(), batches[b].begin(), batches[b].end());
    for (const auto& event : batches[0])
        EXPECT_EQ(std::count(taken.begin(), taken.end(), event), 1) << event << " arrives once\n" << server.requestsJson();
    // The game's level starts: the menu without a car, the level played with the chosen one.
    auto arrived = [&](const std::string& level, bool withCar) {
        for (const auto& text : taken) {
            const auto event = nlohmann::json::parse(text);
            if (event.value("U0", "") == "level" && event.value("U1", "") == level && event.value("U3", "") == "1" &&
                event.value("U2", "").empty() != withCar)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(arrived("Menu", false)) << server.requestsJson("/api/events");
    EXPECT_TRUE(arrived("Introduction", true)) << server.requestsJson("/api/events");
}

void expectAdFallbacks(const FaultKind& kind, const std::vector<DevServerRequest>& record, const DevServerProcess& server,
                       const std::string& log) {
    const size_t image = indexOf(record, "/ads/");
    ASSERT_LT(image, record.size()) << "the menu's banner asks for an own-ad image\n" << server.requestsJson();
    EXPECT_FALSE(record[image].fault.empty()) << "the fault met the own-ad image";
    // The ad layer keeps going past a broken image and reports on its ads.
    EXPECT_LT(indexOf(record, "/api/ET", image + 1), record.size()) << server.requestsJson();

    // The banner queue ran dry: its scenario fetch met the fault. A reply that came through after
    // all (late, or resent at once by the HTTP client for a dropped kept-alive connection) is
    // used, and that scenario runs dry in its turn and asks again; a failed or unreadable one is
    // reported as a 402 warning and the stored scenario stands in (its banner: network 3, rule 0).
    const size_t fetch = indexWhere(record, "/api/gs", "AdTypeId", "0");
    ASSERT_LT(fetch, record.size()) << server.requestsJson();
    EXPECT_FALSE(record[fetch].fault.empty()) << "the fault met the scenario fetch";
    const bool answered = indexWhere(record, "/api/gs", "AdTypeId", "0", fetch + 1) < record.size();
    if (kind.replyUsable) {
        EXPECT_TRUE(answered) << server.requestsJson();
    }
    if (!answered) {
        EXPECT_NE(std::string(kind.item), "delay:5000");
        size_t stored = indexWhere(record, "/api/ETShow", "RuleId", "0", fetch + 1);
        while (stored < record.size() && record[stored].field("AdTypeId") != "0")
            stored = indexWhere(record, "/api/ETShow", "RuleId", "0", stored + 1);
        EXPECT_LT(stored, record.size()) << "the stored banner is shown\n" << server.requestsJson();
        size_t report = indexOf(record, "/report");
        while (report < record.size() && !mentions(record[report], "ParseScenario")) report = indexOf(record, "/report", report + 1);
        ASSERT_LT(report, record.size()) << server.requestsJson();
        EXPECT_TRUE(mentions(record[report], "402"));
    }
    // The interstitial queue runs dry at the level switch: the fetch is asked again, and answered.
    const size_t again = indexWhere(record, "/api/gs", "AdTypeId", "1", fetch + 1);
    ASSERT_LT(again, record.size()) << "the fetch is asked again\n" << server.requestsJson();
    EXPECT_TRUE(record[again].fault.empty());

    // The level switch: the interstitial was closed and the next level came.
    EXPECT_NE(log.find("level Levels/Introduction"), std::string::npos) << log;
    expectEventsArrive(kind, record, server);

    if (kind.installAccepted) return; // a slow or unreadable reply to a queued post still counts as received
    // Queued posts not accepted are sent again and arrive once the fault has passed.
    expectSentAgain(record, indexOf(record, "/api/ET"), server);
    if (indexOf(record, "/report") < record.size()) expectSentAgain(record, indexOf(record, "/report"), server);
}

/// The frame the menu came at (a headless run's frames keep at least real time), -1 when it did not.
int menuFrame(const std::string& log) {
    const std::string line = "level Levels/Menu at frame ";
    const size_t at = log.find(line);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + line.size());
}

} // namespace

TEST(FaultMatrix, EveryFaultOnEveryEndpointLeavesAWorkingGame) {
    const auto root = std::filesystem::temp_directory_path() / ("carwash_fault_matrix_" + std::to_string(getpid()));
    struct Cell {
        const FaultKind* kind;
        const EndpointGroup* group;
        std::unique_ptr<DevServerProcess> server;
        std::unique_ptr<ProgramRun> run;
    };
    std::vector<Cell> cells;
    for (const auto& group : kGroups)
        for (const auto& kind : kKinds) {
            DevServerProcess::Options options;
            options.maxSeconds = 240;
            if (*group.scenario) {
                const auto file = root / ("scenario_" + std::to_string(cells.size()) + ".json");
                std::filesystem::create_directories(root);
                std::ofstream(file) << group.scenario;
                options.scenarioFile = file.string();
            }
            for (const char* endpoint : group.endpoints)
                options.faults.push_back(std::string(endpoint) + "=" + kind.item + ",count:1");
            auto server = std::make_unique<DevServerProcess>(options);
            ASSERT_TRUE(server->started()) << kind.name << ": " << server->startError();
            auto run = std::make_unique<ProgramRun>(root / std::to_string(cells.size()), server->baseUrl(), group);
            cells.push_back({&kind, &group, std::move(server), std::move(run)});
        }
    for (auto& cell : cells) {
        SCOPED_TRACE(std::string(cell.group->name) + ", " + cell.kind->name);
        // 600 frames take 10 s; far more than that is a hang.
        EXPECT_EQ(cell.run->wait(std::chrono::seconds(cell.group->frames / 10)), 0) << (cell.run->hung() ? "hung\n" : "") << cell.run->log();
        const std::string log = cell.run->log();
        const int menu = menuFrame(log);
        EXPECT_GT(menu, 0) << log;
        EXPECT_LE(menu, 600) << "the menu within 10 s\n" << log;
        const auto record = cell.server->requests();
        if (cell.group == &kGroups[0]) expectStartUpFallbacks(*cell.kind, record, *cell.server, *cell.run);
        else expectAdFallbacks(*cell.kind, record, *cell.server, log);
    }
    cells.clear();
    std::filesystem::remove_all(root);
}
