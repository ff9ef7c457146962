// The desktop plug-in's simulated outside networks: settings read and bounded,
// and the unit contract the SDK relies on (one result per load, failure codes
// in turn, the same fills for the same seed, nothing shown before a fill).
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "plugins/zanu/simulated_ad_unit.h"
#include "plugins/zanu/simulated_networks.h"

namespace zanu {
namespace {

// Numbers out of range are pulled to the nearest bound, not refused: fill 2 becomes 1.0, latency
// -5 becomes 0, a 60 s close delay becomes 5 and a 0 s reward becomes 1. A network key that is no
// number ("x") does not fail the parse either.
TEST(SimulatedNetworks, SettingsAreReadWithinTheirBounds) {
    SimulatedNetworks s;
    std::string error;
    ASSERT_TRUE(SimulatedNetworks::Parse(R"({"seed": 4, "closeDelaySeconds": 60, "rewardSeconds": 0,
        "default": {"fill": 2, "latencyMs": -5},
        "networks": {"4": {"fill": 0.25, "failureCodes": [2, 0]}, "1": {"fill": 0}, "x": {}}})", s, error))
        << error;
    EXPECT_EQ(s.seed, 4u);
    EXPECT_EQ(s.closeDelaySeconds, 5); // a close button always within 5 s
    EXPECT_EQ(s.rewardSeconds, 1);
    EXPECT_EQ(s.For(3).fill, 1.0);
    EXPECT_EQ(s.For(3).latencyMs, 0);
    EXPECT_EQ(s.For(4).fill, 0.25);
    EXPECT_EQ(s.For(4).latencyMs, 0); // from the default
    EXPECT_EQ(s.For(4).failureCodes, (std::vector<int>{2, 0}));
    EXPECT_EQ(s.networks.count(1), 0u); // own networks are not simulated
    // A value of the wrong type is refused, unlike one out of range. A refused text must leave the
    // target as it was, which the preset seed of 9 shows.
    for (const char* bad : {"", "[]", R"({"default": 3})", R"({"networks": {"3": {"fill": "all"}}})"}) {
        SimulatedNetworks kept;
        kept.seed = 9;
        EXPECT_FALSE(SimulatedNetworks::Parse(bad, kept, error)) << bad;
        EXPECT_EQ(kept.seed, 9u) << bad;
    }
}

// Keeps the callbacks as text in the order they arrive. The mutex guards the list because the unit
// may report from another thread while the test reads it.
class Recorder : public eng::IDeviceProxy {
public:
    void Invoke(const std::string& method, const eng::DeviceArgs& args) override {
        std::lock_guard lock(m);
        calls.push_back(method == "OnFailedToLoad" ? method + "(" + std::to_string(eng::DeviceInt(args, 0)) + ")"
                                                   : method);
    }
    // Polls up to 2000 times, 1 ms apart, and returns a copy. On a timeout it returns what has
    // arrived, so the caller's comparison fails instead of hanging.
    std::vector<std::string> WaitFor(std::size_t n) {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard lock(m);
                if (calls.size() >= n) return calls;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(m);
        return calls;
    }
    std::mutex m;
    std::vector<std::string> calls;
};

// Builds a new source on each call, so a seed starts its sequence from the beginning.
std::vector<std::string> Loads(double fill, unsigned seed, int count) {
    SimulatedNetworks s;
    s.seed = seed;
    s.defaults = {fill, 0, {3, 2}};
    auto recorder = std::make_shared<Recorder>();
    auto unit = std::make_shared<SimulatedAdUnit>(EAdUnitType::E::_INTERSTITIAL, 3, recorder,
                                                  std::make_shared<SimulatedNetworkSource>(s), EGravity::BOTTOM);
    for (int i = 0; i < count; ++i) unit->Call("Load", {std::string("id"), 2});
    return recorder->WaitFor(static_cast<std::size_t>(count));
}

TEST(SimulatedAdUnit, EveryLoadEndsInExactlyOneResult) {
    // The failure codes {3, 2} are used in turn and wrap round, so the third load gets 3 again.
    EXPECT_EQ(Loads(0.0, 1, 3), (std::vector<std::string>{"OnFailedToLoad(3)", "OnFailedToLoad(2)", "OnFailedToLoad(3)"}));
    EXPECT_EQ(Loads(1.0, 1, 2), (std::vector<std::string>{"OnLoaded", "OnLoaded"}));
    const auto half = Loads(0.5, 7, 40);
    ASSERT_EQ(half.size(), 40u);
    EXPECT_EQ(Loads(0.5, 7, 40), half); // the same seed, the same fills
    const auto fills = std::count(half.begin(), half.end(), "OnLoaded");
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
}

TEST(SimulatedAdUnit, ShowBeforeAFillShowsNothing) {
    SimulatedNetworks s;
    s.defaults = {0.0, 0, {3}};
    auto recorder = std::make_shared<Recorder>();
    auto unit = std::make_shared<SimulatedAdUnit>(EAdUnitType::E::_BANNER, 3, recorder,
                                                  std::make_shared<SimulatedNetworkSource>(s), EGravity::BOTTOM);
    unit->Call("Load", {std::string("id"), 2});
    // Waits for the failure first, so that Show comes after a finished load without a fill.
    recorder->WaitFor(1);
    unit->Call("Show", {});
    // Leaves time for a stray callback, which would then make the recorded list longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(recorder->WaitFor(1), std::vector<std::string>{"OnFailedToLoad(3)"});
}

} // namespace
} // namespace zanu
