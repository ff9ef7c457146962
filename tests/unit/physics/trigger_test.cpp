#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/trigger_listener_2d.h"
#include "tests/unit/core/world_fixture.h"

namespace eng::test {
namespace {

// Writes "<listener>:<kind>:<other node>" for every call into a shared log.
class Recorder : public Component, public ITriggerListener2D {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onTriggerEnter2D(Collider2D& other) override { write("enter", other); }
    void onTriggerStay2D(Collider2D& other) override { write("stay", other); }
    void onTriggerExit2D(Collider2D& other) override { write("exit", other); }
    std::function<void(const std::string&, Collider2D&)> reaction;

private:
    void write(const std::string& kind, Collider2D& other) {
        log_.push_back(name_ + ":" + kind + ":" + other.node().name());
        if (reaction) reaction(kind, other);
    }
    std::vector<std::string>& log_;
    std::string name_;
};

class TriggerTest : public WorldTest {
protected:
    Physics2D physics{world};
    std::vector<std::string> log;

    void SetUp() override { loop.fixedStages.push_back([this](float dt) { physics.step(dt); }); }
    // The World's own teardown also ends contacts, and `log` is gone by then.
    void TearDown() override {
        for (std::size_t i = 0; i < world.rootCount(); ++i) world.root(i)->destroy();
        world.endFrame();
    }

    std::vector<std::string> take() { return std::exchange(log, {}); }

    // One fixed step per frame of 0.02 s.
    void steps(int n = 1) { frames(n, 0.02f); }
};

TEST_F(TriggerTest, EnterStayExitAcrossSteps) {
    Node* zone = world.createNode("zone");
    auto* zoneBox = zone->add<BoxCollider2D>(Vec2{2, 2});
    zoneBox->isTrigger = true;
    zone->add<Recorder>(log, "Z");
    Node* car = world.createNode("car");
    car->setLocalPosition({5, 0, 0});
    car->add<CircleCollider2D>(0.5f);
    car->add<Recorder>(log, "C1");
    car->add<Recorder>(log, "C2"); // every listener on the node hears it

    steps();
    EXPECT_TRUE(take().empty());
    car->setLocalPosition({1.4f, 0, 0}); // touches the edge from outside
    steps();
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:enter:car", "C1:enter:zone", "C2:enter:zone"}));
    steps(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:stay:car", "C1:stay:zone", "C2:stay:zone",
                                                "Z:stay:car", "C1:stay:zone", "C2:stay:zone"}));
    EXPECT_EQ(zoneBox->contacts(), (std::vector<Collider2D*>{car->get<Collider2D>()}));
    car->setLocalPosition({1.6f, 0, 0});
    steps();
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:exit:car", "C1:exit:zone", "C2:exit:zone"}));
    steps();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(zoneBox->contacts().empty());
}

TEST_F(TriggerTest, NeedsATriggerAndDifferentNodes) {
    Node* a = world.createNode("a");
    a->add<BoxCollider2D>();
    a->add<Recorder>(log, "A");
    Node* b = world.createNode("b");
    auto* solid = b->add<BoxCollider2D>();
    steps();
    EXPECT_TRUE(take().empty()) << "two solid colliders";
    auto* own = a->add<CircleCollider2D>();
    own->isTrigger = true;
    steps();
    // The trigger on a meets b's box; a's own two colliders are no pair.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:enter:b"}));
    solid->isTrigger = true;
    steps();
    EXPECT_EQ(take(), (std::vector<std::string>{"A:enter:b", "A:stay:b"})); // a's box now pairs with b
}

TEST_F(TriggerTest, ExitWhenDisabledDeactivatedOrDestroyed) {
    Node* zone = world.createNode("zone");
    auto* trigger = zone->add<BoxCollider2D>(Vec2{4, 4});
    trigger->isTrigger = true;
    zone->add<Recorder>(log, "Z");
    Node* car = world.createNode("car");
    auto* body = car->add<BoxCollider2D>();
    car->add<Recorder>(log, "C");
    steps();
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:enter:car", "C:enter:zone"}));

    body->setEnabled(false); // exit at once, not at the next step
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:exit:car", "C:exit:zone"}));
    steps();
    EXPECT_TRUE(take().empty());
    body->setEnabled(true);
    steps();
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:enter:car", "C:enter:zone"}));

    zone->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:exit:car", "C:exit:zone"}));
    zone->setActive(true);
    steps();
    take();

    // Destroyed: the car hears the exit, the dying zone's own listener does not.
    zone->destroy();
    world.endFrame();
    EXPECT_EQ(take(), (std::vector<std::string>{"C:exit:zone"}));
    steps(2);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(body->contacts().empty());
}

TEST_F(TriggerTest, ListenerDestroyingTheOtherMidFrame) {
    // A pickup: the zone destroys what enters it. The dying car's listener is
    // not called any more; the second fixed step of the frame ends the
    // contact, and the end-of-frame delete adds nothing.
    Node* zone = world.createNode("zone");
    zone->add<CircleCollider2D>(2.0f)->isTrigger = true;
    zone->add<Recorder>(log, "Z")->reaction = [](const std::string& kind, Collider2D& other) {
        if (kind == "enter") other.node().destroy();
    };
    Node* car = world.createNode("car");
    car->add<Recorder>(log, "C");
    car->add<PolygonCollider2D>(std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}});
    frames(1, 0.04f); // two fixed steps
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:enter:car", "Z:exit:car"}));
    EXPECT_EQ(world.find("car"), nullptr);
    steps();
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, ListenerDisablingAColliderGetsTheExitRightAfterTheEnter) {
    Node* zone = world.createNode("zone");
    auto* trigger = zone->add<BoxCollider2D>(Vec2{3, 3});
    trigger->isTrigger = true;
    zone->add<Recorder>(log, "Z")->reaction = [trigger](const std::string& kind, Collider2D&) {
        if (kind == "enter") trigger->setEnabled(false);
    };
    Node* car = world.createNode("car");
    car->add<BoxCollider2D>();
    car->add<Recorder>(log, "C");
    steps();
    // The disable ends the contact before the car hears the enter: the car gets
    // no enter of a contact that is already over, only its exit.
    EXPECT_EQ(take(), (std::vector<std::string>{"Z:enter:car", "Z:exit:car", "C:exit:zone"}));
    steps();
    EXPECT_TRUE(take().empty());
}

} // namespace
} // namespace eng::test
