/*
 * Pins down when the engine calls a component's hooks, and how nodes are looked up, destroyed,
 * built from templates and kept across scenes; two tests at the end cover random ranges and time.
 * Recorder writes each hook as "tag:hook" into the global g_events. Tests change the world, step
 * it with frames and collect the events with take, which also empties the list. Each comparison
 * therefore covers only what happened since the last take, and the order of events is part of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "tests/unit/core/world_fixture.h"

using namespace eng;
using eng::test::WorldTest;

namespace {
std::vector<std::string> g_events;

// Has no base in common with Component, so finding or referencing a component through it tests
// lookup by interface.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string greet() const = 0;
};

class Recorder : public Component, public IGreeter {
public:
    std::string tag = "r";
    std::string greet() const override { return "hi " + tag; }

protected:
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

private:
    // Reads the tag at the moment of the call. Since add runs awake at once on an active node, a
    // tag assigned to its result shows up only in later events: awake is still logged as
    // "r:awake".
    void log(const char* what) { g_events.push_back(tag + ":" + what); }
};

class LifecycleTest : public WorldTest {
protected:
    // The list is global and outlives a test, so leftovers of the one before are dropped here.
    void SetUp() override { g_events.clear(); }
    std::vector<std::string> take() { return std::exchange(g_events, {}); }
};
} // namespace

// Creation runs awake and onEnable at once, but start waits for the first frame. Switching the
// node off and on again repeats onEnable only; awake and start run once in a component's life.
TEST_F(LifecycleTest, OrderFromCreationToDestroy) {
    Node* n = world.createNode("n");
    n->add<Recorder>();
    EXPECT_EQ(take(), (std::vector<std::string>{"r:awake", "r:onEnable"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:start", "r:update", "r:lateUpdate"}));
    n->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onDisable"}));
    frames(1);
    EXPECT_TRUE(take().empty());
    n->setActive(true);
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onEnable", "r:update", "r:lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButStepsStopAtOnce) {
    Node* n = world.createNode("n");
    auto* r = n->add<Recorder>();
    Ref<Recorder> ref(r);
    Ref<Node> nodeRef(n);
    frames(1);
    take();
    n->destroy();
    EXPECT_TRUE(ref);           // still there until the frame ends
    EXPECT_FALSE(ref.alive());  // but on its way out
    // Runs the update step alone, without the end of the frame. The component still exists, yet it
    // must get no update after destroy.
    world.runUpdates();
    EXPECT_TRUE(take().empty());
    // The frame's end carries out the destroy: onDisable comes before onDestroy, and only then do
    // the references turn empty.
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onDisable", "r:onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenOnly) {
    Node* parent = world.createNode("p");
    Node* child = parent->createChild("c");
    Node* grandchild = child->createChild("g");
    grandchild->add<Recorder>()->tag = "g";
    // Sets the child's own flag, which the parent's switching must leave alone. The grandchild is
    // active itself but stays inactive in the hierarchy until the child is switched on.
    child->setActive(false);
    take();
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_TRUE(take().empty()); // child stays inactive itself
    child->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"g:onEnable"}));
    EXPECT_TRUE(grandchild->activeInHierarchy());
}

// Separates the two switches. awake needs only an active node and runs even for a disabled
// component, while onEnable, start and the frame steps wait until the component is enabled too.
TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndDisabledComponentsGetNoSteps) {
    Node* n = world.createNode("n");
    n->setActive(false);
    auto* r = n->add<Recorder>();
    EXPECT_TRUE(take().empty());
    r->setEnabled(false);
    n->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:awake"}));
    frames(1);
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onEnable", "r:start", "r:update", "r:lateUpdate"}));
}

// get looks at the node itself only, while the other lookups go down or up the tree. getInChildren
// skips inactive nodes unless it is passed true.
TEST_F(LifecycleTest, LookupsFindInterfacesUpAndDown) {
    Node* root = world.createNode("root");
    Node* mid = root->createChild("mid");
    Node* leaf = mid->createChild("leaf");
    mid->add<Recorder>()->tag = "mid";
    EXPECT_EQ(root->getInChildren<IGreeter>()->greet(), "hi mid");
    EXPECT_EQ(leaf->getInParent<IGreeter>()->greet(), "hi mid");
    EXPECT_EQ(root->get<IGreeter>(), nullptr);
    mid->setActive(false);
    EXPECT_EQ(root->getInChildren<IGreeter>(), nullptr);
    EXPECT_NE(root->getInChildren<IGreeter>(true), nullptr);
    Ref<IGreeter> ref(mid->get<IGreeter>());
    EXPECT_TRUE(ref);
    mid->destroy();
    // Carries out the pending destroy without running a frame, so the reference and the path
    // lookup can be checked directly afterwards.
    world.flushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("root/mid"), nullptr);
}

// The builder sets the tag after add, yet the event reads "built:awake". So awake is held back
// until the builder has returned, and it can rely on fields set there. The node takes the last
// part of the template path as its name.
TEST_F(LifecycleTest, TemplatesAwakeAfterTheBuilderSetTheirFields) {
    world.registerTemplate("Cars/car_1", [](Node& root) {
        auto* r = root.add<Recorder>();
        r->tag = "built";
        root.createChild("wheel")->setLocalPosition({0.3f, 0, 0});
    });
    Node* a = world.instantiate("Cars/car_1");
    Node* b = world.instantiate("Cars/car_1");
    EXPECT_EQ(take(), (std::vector<std::string>{"built:awake", "built:onEnable", "built:awake", "built:onEnable"}));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "car_1");
    EXPECT_NE(a->find("wheel"), nullptr);
    // An unknown path gives null and an error naming it, not an exception.
    LogCapture log;
    EXPECT_EQ(world.instantiate("Missing/thing"), nullptr);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "Missing/thing"));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentRoots) {
    world.registerScene(0, [](Node& root) { root.createChild("menu"); });
    world.registerScene(1, [](Node& root) { root.createChild("game"); });
    Node* keeper = world.createNode("keeper");
    keeper->add<Recorder>()->tag = "keep";
    world.setPersistent(keeper);
    world.createNode("temporary")->add<Recorder>()->tag = "tmp";
    world.loadScene(0);
    frames(5);
    // Five frames give only 4/60 s, because the frame that brings the new scene in starts its
    // clock at 0. The check after one frame of scene 1 shows the same.
    EXPECT_FLOAT_EQ(world.time().timeSinceLevelLoad, 4 / 60.0f);
    take();
    world.loadScene(1);
    // The scene is looked at after a frame has run. The old scene's root and the unmarked node are
    // gone by then, and the persistent root is still found.
    frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.find("keeper"), nullptr);
    EXPECT_EQ(world.find("temporary"), nullptr);
    EXPECT_EQ(world.find("Scene 0"), nullptr);
    EXPECT_NE(world.find("Scene 1/game"), nullptr);
    EXPECT_FLOAT_EQ(world.time().timeSinceLevelLoad, 0.0f);
}

// An exception from one component must not end the frame: it is logged as an error, and the other
// node still gets its update.
TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    world.createNode("bad")->add<Thrower>();
    world.createNode("good")->add<Recorder>();
    LogCapture log;
    frames(1);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r:update"), g_events.end());
}

// Two generators with the same seed must stay in step, so each draw from a is matched by one from
// b, even where the result is not compared. With integers range(3, 6) can give 3, 4 or 5, while
// rangeInclusive also allows 6 and takes its bounds in either order.
TEST(Random, SeededRangesRepeatAndStayInBounds) {
    World world;
    Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(3, 6);
        EXPECT_EQ(x, b.range(3, 6));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 6);
        int y = a.rangeInclusive(6, 3);
        b.rangeInclusive(6, 3);
        EXPECT_GE(y, 3);
        EXPECT_LE(y, 6);
        float f = a.range(-1.0f, 1.0f);
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty integer range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

// A long frame is capped at 1/3 s before scaling, so 1 s at scale 0.5 gives 1/3 * 0.5, about
// 0.167. The unscaled and real times keep the full second. At scale 0 the delta is 0, but the
// frame is still counted.
TEST(Time, ScaleAndCap) {
    Time t;
    t.timeScale = 0.5f;
    t.advance(1.0f);
    EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 3.0f * 0.5f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup, 1.0f);
    t.timeScale = 0;
    t.advance(0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.0f);
    EXPECT_EQ(t.frameCount, 2);
}
