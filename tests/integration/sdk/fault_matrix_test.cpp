// The carwash program against the devserver's fault injection: one run per kind of fault and
// group of endpoints, with that fault on the first request to each endpoint of the group.
// Whatever the fault, the program neither hangs nor crashes, reaches the menu (within 10 s: the
// start-up runs last 600 frames of a scripted headless run, which keeps at least real time;
// the ad runs last longer, to see a refused event sent again), and takes the documented
// fallback where the run reaches an endpoint. Start-up group: a failed init goes to the
// reserve, an unreadable one to the stored scenarios (reported as a 402 warning on the crash
// report path), and an install event that was not accepted stays due for the next start. Ad
// group (a working init with ad rules and own ads, so the menu shows banners): a broken own-ad
// image leaves the ad layer going, and a queued ad event that was not accepted is sent again
// and arrives once the fault has passed. The runs go side by side.
#include "tests/support/dev_server_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
using carwash::test::DevServerProcess;
using carwash::test::DevServerRequest;

struct FaultKind {
    const char* name;
    const char* item;       ///< the devserver's fault item
    bool installAccepted;   ///< whether the install event still gets through
};

// Delay: past the init's 4 s limit and the reserve's 3 s, well inside the 15 s of the others.
const FaultKind kKinds[] = {
    {"500", "status:500", false},     {"404", "status:404", false},  {"drop", "drop", false},
    {"delay past the timeout", "delay:5000", true},
    // The install reply is not read and was not asked for gzip: a broken one still counts as received.
    {"invalid gzip", "badgzip", true}, {"garbage JSON", "garbage", true}, {"endless body", "endless", false},
};

struct EndpointGroup {
    const char* name;
    std::vector<const char*> endpoints; ///< each gets the fault on its first request
    const char* scenario;               ///< "" = the server's default
    int frames;                         ///< how long the program runs (60 a second)
};

// Every service endpoint the program talks to. The start-up group faults all of them, so no ad
// traffic follows; the ad group leaves the start-up working so that ads are shown.
const EndpointGroup kGroups[] = {
    {"start-up",
     {"/api/init", "/api/gs", "/stat/init/*", "/api/session", "/api/install", "/api/events", "/ev*", "/api/ET*",
      "/report", "/ads/*"},
     "", 600},
    // Long enough for a refused ad event's retry (8.9 s of game time after the refusal).
    {"ads", {"/api/gs", "/api/events", "/ev*", "/api/ET*", "/report", "/ads/*"}, CARWASH_ADS_SCENARIO, 1500},
};

class ProgramRun {
public:
    ProgramRun(const std::filesystem::path& dir, const std::string& servicesUrl, int frames) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "idle.script") << "# no touches: the run only waits\n";
        std::vector<std::string> args{CARWASH_PROGRAM, "--headless", "--script", (dir_ / "idle.script").string(),
                                      "--frames", std::to_string(frames), "--services=" + servicesUrl};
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

void expectAdFallbacks(const FaultKind& kind, const std::vector<DevServerRequest>& record, const DevServerProcess& server) {
    const size_t image = indexOf(record, "/ads/");
    ASSERT_LT(image, record.size()) << "the menu's banner asks for an own-ad image\n" << server.requestsJson();
    EXPECT_FALSE(record[image].fault.empty()) << "the fault met the own-ad image";
    // The ad layer keeps going past a broken image and reports on its ads.
    const size_t laterEvent = indexOf(record, "/api/ET", image + 1);
    ASSERT_LT(laterEvent, record.size()) << server.requestsJson();

    const size_t event = indexOf(record, "/api/ET");
    EXPECT_FALSE(record[event].fault.empty()) << "the fault met the first ad event";
    if (kind.installAccepted) return; // a slow or unreadable reply still counts as received
    // Not accepted: the queue sends the same event again, and it arrives once the fault has passed.
    size_t again = event + 1;
    while (again < record.size() && record[again].path != record[event].path) ++again;
    ASSERT_LT(again, record.size()) << record[event].path << " is lost\n" << server.requestsJson();
    EXPECT_TRUE(record[again].fault.empty());
    EXPECT_FALSE(record[event].form.empty()) << server.requestsJson();
    EXPECT_EQ(record[again].form, record[event].form) << "the same event, fields and all";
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
            options.maxSeconds = 120;
            options.scenarioFile = group.scenario;
            for (const char* endpoint : group.endpoints)
                options.faults.push_back(std::string(endpoint) + "=" + kind.item + ",count:1");
            auto server = std::make_unique<DevServerProcess>(options);
            ASSERT_TRUE(server->started()) << kind.name << ": " << server->startError();
            auto run = std::make_unique<ProgramRun>(root / std::to_string(cells.size()), server->baseUrl(), group.frames);
            cells.push_back({&kind, &group, std::move(server), std::move(run)});
        }
    for (auto& cell : cells) {
        SCOPED_TRACE(std::string(cell.group->name) + ", " + cell.kind->name);
        // 600 frames take 10 s; far more than that is a hang.
        EXPECT_EQ(cell.run->wait(std::chrono::seconds(cell.group->frames / 10)), 0) << (cell.run->hung() ? "hung\n" : "") << cell.run->log();
        const std::string log = cell.run->log();
        EXPECT_NE(log.find("level Levels/Menu"), std::string::npos) << log;
        const auto record = cell.server->requests();
        if (cell.group == &kGroups[0]) expectStartUpFallbacks(*cell.kind, record, *cell.server, *cell.run);
        else expectAdFallbacks(*cell.kind, record, *cell.server);
    }
    cells.clear();
    std::filesystem::remove_all(root);
}
