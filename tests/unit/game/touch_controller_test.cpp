/*
 * Plays scripted finger samples frame by frame into a touch controller and compares the callbacks
 * that come out, in order, with an expected list. A typical case builds an object, registers it,
 * runs some frames and then sends a began, moved and ended sequence for a finger id. The callbacks
 * write to one shared log, so a test that checks in stages clears it between them. Hit tests are
 * also asked of objects directly, without the controller. The swipe and velocity cases at the end
 * need no controller: each makes its own world and drives the component by hand.
 */
#include <string>
#include <vector>

#include "game/input/touch_controller_object_sort.h"
#include "game/input/touch_object.h"
#include "game/input/touch_object_swipe.h"
#include "game/input/touch_object_velocity.h"
#include "game/toolkit/object_size_getter.h"
#include "game/input/game_touch_controller.h"
#include "game_fixture.h"

namespace game::test {
namespace {

using P = RawTouch::Phase;

class TouchTest : public GameTest {
protected:
    // Holds one "name:event" entry per callback, in call order. Comparing the whole list also
    // proves that no other logging object was called.
    std::vector<std::string> log;

    // Builds an object but does not register it, so a test still has to hand it to the controller.
    // The sprite that serves as the hit shape sits on the object's own node and therefore moves
    // with it.
    TouchObject* makeObject(const std::string& name, float x, float y, float z = 0, bool movable = false) {
        eng::Node* n = world.createNode(name);
        n->setPosition({x, y, z});
        auto* sprite = addBoxSprite(*n);
        auto* obj = n->add<TouchObject>();
        obj->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
        obj->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
        obj->isCanMove = movable;
        // The name is captured by value because the callbacks outlive this call; the event text is
        // a string literal, so keeping its pointer is enough.
        auto rec = [this, name](const char* what) {
            return [this, name, what](TouchObject&, const TouchList&) { log.push_back(name + ":" + what); };
        };
        obj->OnTouchObject_TouchDown = rec("down");
        obj->OnTouchObject_TouchUp = rec("up");
        obj->OnTouchObject_TouchUpOutside = rec("upOutside");
        obj->OnTouchObject_TouchUpUniversal = rec("universal");
        // A held finger reports as "move" on a movable object and as "stay" on a fixed one, even
        // if the finger itself has shifted.
        obj->OnTouchObject_DownMove_Update = rec("move");
        obj->OnTouchObject_DownStay_Update = rec("stay");
        return obj;
    }
    void add(TouchObject* o) { touch->AddObject(o); }
};

TEST_F(TouchTest, FrontMostObjectTakesTheFingerAndEqualDepthGoesToTheLaterOne) {
    struct Case {
        float zA, zB;
        const char* winner;
    };
    // The smaller z is in front: with A at 0 and B at -1, B wins. At equal depth B wins because it
    // comes second.
    for (const Case c : {Case{0, -1, "B"}, Case{-1, 0, "A"}, Case{0, 0, "B"}}) {
        log.clear();
        TouchObject* a = makeObject("A", 0, 0, c.zA);
        TouchObject* b = makeObject("B", 0, 0, c.zB);
        touch->script_ObjectSort = eng::Ref<TouchController_ObjectSort>(touch->node().add<TouchController_ObjectSort>());
        add(a);
        add(b);
        frames();
        touchFrame({at(0, 0, 0, P::Began)});
        // The small shift keeps the finger on the sprite, so the release counts as "up" and not
        // "upOutside".
        touchFrame({at(0, 0.01f, 0, P::Moved)});
        touchFrame({at(0, 0, 0, P::Ended)});
        const std::string w = c.winner;
        EXPECT_EQ(log, (std::vector<std::string>{w + ":down", w + ":stay", w + ":up", w + ":universal"}))
            << "zA " << c.zA << " zB " << c.zB;
        // Both objects go before the next round; left in place they would lie under the same
        // finger and compete with the new pair.
        a->node().destroy();
        b->node().destroy();
        frames();
    }
}

// Scene receivers hear of object downs only when a finger landed on an object; the simple
// event (every finger) always comes, with the count of objects hit.
TEST_F(TouchTest, ReceiversGetObjectDownsOnlyWhenSomethingWasHit) {
    struct Receiver : GameTouchController {
        std::vector<std::size_t> downs;
        std::vector<int> simpleDowns;
        void OnTouch_Down(TouchesStructList& list) override { downs.push_back(list.size()); }
        void OnTouchSimple_Down(const TouchList&, int objectDownCount) override {
            simpleDowns.push_back(objectDownCount);
        }
    };
    auto* receiver = world.createNode("Scene")->add<Receiver>();
    touch->AddEventReceiver(receiver);
    add(makeObject("A", 0, 0));
    frames();
    // This finger adds 0 to simpleDowns and nothing to downs; the later one on A adds 1 to both.
    touchFrame({at(0, 0.6f, 0.6f, P::Began)}); // empty space
    touchFrame({at(0, 0.6f, 0.6f, P::Ended)});
    touchFrame({at(1, 0, 0, P::Began)}); // on A
    EXPECT_EQ(receiver->downs, (std::vector<std::size_t>{1}));
    EXPECT_EQ(receiver->simpleDowns, (std::vector<int>{0, 1}));
    touch->RemoveEventReceiver(receiver);
}

// A size-box hit rectangle holds its left and bottom edges, not its right and top ones, so
// two boxes side by side never both take a finger on their shared edge.
TEST_F(TouchTest, SizeBoxRectangleHoldsItsLeftAndBottomEdgesOnly) {
    eng::Node* n = world.createNode("Box");
    // Both centre coordinates and the box size are sums of powers of two (0.28125 is 9/32), so the
    // edges have no rounding error and the exact edge points below are meaningful.
    n->setPosition({0.140625f, 0.25f, 0}); // the box spans x 0 .. 0.28125, y 0 .. 0.5 exactly
    auto* size = n->add<objectSizeGetter>();
    size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(addBoxSprite(*n, {0.28125f, 0.5f}))};
    auto* box = n->add<TouchObject>();
    box->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::objectSize;
    box->selfSizeGetter = eng::Ref<objectSizeGetter>(size);
    // Each edge is probed at the middle of its side, then two corners: (0, 0) belongs to the box,
    // while (0.28125, 0.5) lies on both excluded edges.
    const struct {
        float x, y;
        bool hit;
    } table[] = {{0, 0.25f, true},        {0.28125f, 0.25f, false}, {0.14f, 0, true},
                 {0.14f, 0.5f, false},    {0, 0, true},             {0.28125f, 0.5f, false},
                 {-0.001f, 0.25f, false}, {0.14f, 0.25f, true}};
    for (const auto& row : table)
        EXPECT_EQ(box->CheckContainsPos(px(row.x, row.y)), row.hit) << row.x << ", " << row.y;
}

TEST_F(TouchTest, AnInactiveObjectTakesNoFingerEvenWhenItsHitShapeIsShown) {
    TouchObject* a = makeObject("A", 0, 0);
    // The hit sprite lies on a node of its own that stays shown while the object goes inactive.
    eng::Node* shown = world.createNode("Shown");
    a->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(addBoxSprite(*shown));
    add(a);
    frames();
    // Only the object's node goes inactive. The sprite still covers the finger, so a check of the
    // hit shape alone would let the touch through.
    a->node().setActive(false);
    touchFrame({at(0, 0, 0, P::Began)});
    // Ends finger 0 while the object is inactive, so that the next began is a new touch.
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_EQ(log, std::vector<std::string>{});
    a->node().setActive(true);
    touchFrame({at(0, 0, 0, P::Began)});
    EXPECT_EQ(log, std::vector<std::string>{"A:down"});
}

TEST_F(TouchTest, AManualUpOutsideEndsTheFingerWithoutTheUniversalUp) {
    TouchObject* a = makeObject("A", 0, 0);
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    log.clear();
    // Unlike TouchesResetAll, which logs "upOutside" and then "universal", this call logs
    // "upOutside" alone, and it leaves no finger id on the object.
    a->SetTouchUpOutsideManual(); // the object is taken over: its own release must not run
    EXPECT_EQ(log, std::vector<std::string>{"A:upOutside"});
    EXPECT_TRUE(a->GetTouchesFingerID().empty());
}

TEST_F(TouchTest, FingerThatSlidesOffStillOwnsTheObject) {
    TouchObject* a = makeObject("A", 0, 0);
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0.5f, 0.5f, P::Moved)});
    touchFrame({at(0, 0.5f, 0.5f, P::Ended)});
    // The "stay" comes although the finger is already off the sprite: once down, the object keeps
    // its finger wherever it goes.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:stay", "A:upOutside", "A:universal"}));
    log.clear();
    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0.5f, 0.5f, P::Moved)});
    // Back on the sprite at the end, so this is a plain "up". The place of release decides, not
    // the path taken to it.
    touchFrame({at(0, 0.02f, 0, P::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:stay", "A:up", "A:universal"}));
}

TEST_F(TouchTest, LockedTagStopsNewDownsButLetsAHeldFingerFinish) {
    TouchObject* a = makeObject("A", 0, 0);
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    // The lock falls between down and release. Finger 0 still gets its full ending, while finger
    // 1, which starts under the lock, gets nothing.
    touch->LockWatchObject(TOUCH_OBJECT_TAG::def, true);
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:universal"}));
    log.clear();
    touchFrame({at(1, 0, 0, P::Began)});
    touchFrame({at(1, 0, 0, P::Ended)});
    EXPECT_TRUE(log.empty());

    // "all" is stored as the three separate tags. "def" is already locked from above and still
    // appears only once.
    touch->LockWatchObject(TOUCH_OBJECT_TAG::all, true);
    EXPECT_EQ(touch->list_LockObjectTag,
              (std::vector<TOUCH_OBJECT_TAG>{TOUCH_OBJECT_TAG::def, TOUCH_OBJECT_TAG::popup, TOUCH_OBJECT_TAG::ui}));
    touch->LockWatchObject(TOUCH_OBJECT_TAG::all, false);
    EXPECT_TRUE(touch->list_LockObjectTag.empty());
}

TEST_F(TouchTest, FocusLossEndsAHeldFingerAsUpOutside) {
    TouchObject* a = makeObject("A", 0, 0);
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    // A null argument exempts no object; the next test passes one that keeps its finger.
    touch->TouchesResetAll(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:upOutside", "A:universal"}));
    // The object no longer knows finger 0, which is why the later lift finds no owner.
    EXPECT_FALSE(a->GetTouchStruct(0, true));
    log.clear();
    touchFrame({at(0, 0, 0, P::Ended)}); // the real lift later reaches nobody
    EXPECT_TRUE(log.empty());
}

// A tool taking over a finger from the button under it: the reset ends the finger on the button
// (it must not click) and leaves it with the tool, which goes on dragging.
TEST_F(TouchTest, ResetExceptTheObjectTakingAFingerOverEndsItEverywhereElse) {
    TouchObject* button = makeObject("Button", 0.3f, 0.3f);
    add(button);
    frames();
    touchFrame({at(1, 0.3f, 0.3f, P::Began)});
    // Made only after the finger is down, and away from it, so the tool can get the touch only by
    // being added with it.
    TouchObject* tool = makeObject("Tool", -0.5f, -0.5f, 0, true);
    touch->AddObjectWithTouch(tool, {TouchSample{1, px(0.3f, 0.3f), TouchPhase::began}});
    touchFrame({at(1, 0.35f, 0.3f, P::Moved)}); // both hold the finger now
    log.clear();
    touch->TouchesResetAll(tool);
    // The button gets "upOutside" rather than "up", and the tool logs nothing because its hold is
    // not interrupted.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:upOutside", "Button:universal"}));
    log.clear();
    touchFrame({at(1, 0.5f, 0.3f, P::Moved)});
    touchFrame({at(1, 0.5f, 0.3f, P::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"Tool:move", "Tool:up", "Tool:universal"}));
    // The tool was brought to the finger at 0.3 when added, then followed it by 0.05 and 0.15 to
    // 0.5.
    EXPECT_NEAR(tool->node().position().x, 0.5f, 1e-4f);
}

TEST_F(TouchTest, ObjectRegisteredUnderAHeldFingerGetsNothingUnlessAddedWithTheTouch) {
    // The finger lands before the object exists. "Late" then lies right under it, yet neither the
    // move nor the lift reaches an object that had no down.
    touchFrame({at(0, 0, 0, P::Began)});
    TouchObject* late = makeObject("Late", 0, 0);
    add(late);
    touchFrame({at(0, 0, 0, P::Moved)});
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_TRUE(log.empty());

    touchFrame({at(1, 0.3f, 0.3f, P::Began)});
    TouchObject* tool = makeObject("Tool", -0.5f, -0.5f, 0, true);
    touch->AddObjectWithTouch(tool, {TouchSample{1, px(0.3f, 0.3f), TouchPhase::began}});
    // Adding with the touch moves the object from -0.5 to the finger at once, before another touch
    // frame runs.
    EXPECT_NEAR(tool->node().position().x, 0.3f, 1e-4f);
    touchFrame({at(1, 0.4f, 0.3f, P::Moved)});
    touchFrame({at(1, 0.4f, 0.3f, P::Ended)});
    // "Tool:down" comes from AddObjectWithTouch itself, since the began frame had passed before
    // the tool was made.
    EXPECT_EQ(log, (std::vector<std::string>{"Tool:down", "Tool:move", "Tool:up", "Tool:universal"}));
    EXPECT_NEAR(tool->node().position().x, 0.4f, 1e-4f);
}

TEST_F(TouchTest, TwoFingersMoveOneObjectByTheirMeanShift) {
    touch->isUseMultitouch = true;
    TouchObject* a = makeObject("A", 0, 0, 0, true);
    // A 1 by 1 sprite is large enough for both fingers, at x -0.1 and 0.1, to land on the one
    // object.
    a->node().get<eng::SpriteRenderer>()->sprite = boxSprite({1, 1});
    add(a);
    frames();
    touchFrame({at(0, -0.1f, 0, P::Began), at(1, 0.1f, 0, P::Began)});
    EXPECT_FLOAT_EQ(a->node().position().z, -50); // lifted in front while held
    // Finger 0 shifts by (0.2, 0) and finger 1 by (0, 0.2); their mean, (0.1, 0.1), is the
    // object's move.
    touchFrame({at(0, 0.1f, 0, P::Moved), at(1, 0.1f, 0.2f, P::Moved)});
    EXPECT_NEAR(a->node().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(a->node().position().y, 0.1f, 1e-4f);
}

TEST_F(TouchTest, WithoutMultitouchOnlyTheFirstTouchOfAFrameIsRead) {
    TouchObject* a = makeObject("A", -0.3f, 0);
    TouchObject* b = makeObject("B", 0.3f, 0);
    add(a);
    add(b);
    frames();
    touchFrame({at(0, -0.3f, 0, P::Began), at(1, 0.3f, 0, P::Began)});
    // Finger 1 is second in the list again and goes unread. In the next frame it comes first, but
    // B never had a down, so its lift logs nothing.
    touchFrame({at(0, -0.3f, 0, P::Ended), at(1, 0.3f, 0, P::Moved)});
    touchFrame({at(1, 0.3f, 0, P::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:universal"}));
}

TEST_F(TouchTest, ReleaseActionPutsTheDraggedPartBackAsConfigured) {
    struct Case {
        TouchObject::ENDED_EVENT_TYPE type;
        eng::Vec3 expected;
    };
    // All three start at z 3 and are held at z -50. "none" leaves the part as dropped, "start_pos"
    // restores place and depth, and "start_z_order" restores depth only, keeping x at 0.2.
    for (const Case c : {Case{TouchObject::ENDED_EVENT_TYPE::none, {0.2f, 0, -50}},
                         Case{TouchObject::ENDED_EVENT_TYPE::start_pos, {0, 0, 3}},
                         Case{TouchObject::ENDED_EVENT_TYPE::start_z_order, {0.2f, 0, 3}}}) {
        TouchObject* a = makeObject("A", 0, 0, 3, true);
        a->endedEventType = c.type;
        add(a);
        frames();
        touchFrame({at(0, 0, 0, P::Began)});
        touchFrame({at(0, 0.2f, 0, P::Moved)});
        touchFrame({at(0, 0.2f, 0, P::Ended)});
        const eng::Vec3 p = a->node().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        a->node().destroy();
        frames();
    }
}

TEST_F(TouchTest, HitTestsHonourDisabledSpritesAndHalfOpenRectangles) {
    TouchObject* a = makeObject("A", 0, 0);
    a->node().get<eng::SpriteRenderer>()->setEnabled(false);
    EXPECT_FALSE(a->CheckContainsPos(px(0, 0)));
    a->node().get<eng::SpriteRenderer>()->setEnabled(true);
    EXPECT_TRUE(a->CheckContainsPos(px(0, 0)));
    // With no hit shape chosen nothing is hit, even though the sprite is enabled again and under
    // the point.
    a->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::none;
    EXPECT_FALSE(a->CheckContainsPos(px(0, 0)));
}

TEST_F(TouchTest, RemovalDuringItsOwnUpLandsAfterThePass) {
    TouchObject* a = makeObject("A", 0, 0);
    // Replaces the logging callback from makeObject, so it has to write its own "A:up" entry.
    a->OnTouchObject_TouchUp = [this](TouchObject& o, const TouchList&) {
        log.push_back("A:up");
        touch->RemoveObject(&o);
    };
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0, 0, P::Ended)});
    // The object asked to be removed during "up" and still receives "universal", so the removal
    // does not cut short the callbacks under way.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:universal"}));
    frames();
    EXPECT_FALSE(touch->IsWatched(a));
}

TEST_F(TouchTest, WritingTheLockEndsHeldFingersWithoutAnUp) {
    TouchObject* a = makeObject("A", 0, 0);
    add(a);
    frames();
    touchFrame({at(0, 0, 0, P::Began)});
    // Writing the value is enough, even when it is false: the held finger is dropped and its lift
    // brings no "up", "upOutside" or "universal".
    a->IsLockToCheck(false);
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
}

TEST(TouchObjectSwipe, ReportsDirectionWithinTimeAndDistance) {
    eng::World world;
    eng::FrameLoop loop(world);
    auto* swipe = world.createNode("S")->add<TouchObject_Swipe>();
    SWIPE_DIRECTION got = SWIPE_DIRECTION::None;
    swipe->OnSwipe_Swipe = [&](SWIPE_DIRECTION d) { got = d; };
    struct Case {
        float dx, dy, after;
        SWIPE_DIRECTION expected;
    };
    // The longer axis gives the direction: 0.15 across beats 0.13 up, so Right. A tie (-0.1, 0.1)
    // goes to the vertical, so Up. The same move after 0.4 seconds is too late, and 0.05 each way
    // is too short.
    for (const Case c : {Case{0.15f, 0.13f, 0.3f, SWIPE_DIRECTION::Right}, Case{0.15f, 0.13f, 0.4f, SWIPE_DIRECTION::None},
                         Case{-0.1f, 0.1f, 0.1f, SWIPE_DIRECTION::Up}, Case{0.05f, 0.05f, 0.1f, SWIPE_DIRECTION::None}}) {
        // Cleared each round, or a case expecting None would still see the direction of the one
        // before.
        got = SWIPE_DIRECTION::None;
        PositionStruct start, end;
        end.worldPos = {c.dx, c.dy, 0};
        swipe->OnTouch_Down(start);
        // Adding a half rounds to the nearest frame; a plain cast could lose one when the product
        // falls just below a whole number. 0.3 seconds gives 18 frames.
        const int n = static_cast<int>(c.after * 60 + 0.5f);
        for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
        // The swipe is reported from the update, while the finger is still down; these cases never
        // send an up, and the next down starts afresh.
        swipe->OnTouch_Update(end);
        EXPECT_EQ(got, c.expected) << c.dx << "," << c.dy << " after " << c.after;
    }
    // One swipe per touch: moving on (and lifting the finger) reports nothing more.
    int swipes = 0;
    swipe->OnSwipe_Swipe = [&](SWIPE_DIRECTION) { ++swipes; };
    PositionStruct start, far, farther;
    far.worldPos = {0.3f, 0, 0};
    farther.worldPos = {0.6f, 0.1f, 0};
    swipe->OnTouch_Down(start);
    swipe->OnTouch_Update(far);
    swipe->OnTouch_Update(farther);
    swipe->OnTouch_Up(farther);
    EXPECT_EQ(swipes, 1);
}

// The speed is that of the last half second: older shifts leave the window.
TEST(TouchObjectVelocityTest, OnlyTheLastTimeCollectSecondsCount) {
    eng::World world;
    auto* v = world.createNode("V")->add<TouchObject_Velocity>();
    v->velocityDircetionType = TouchObject_Velocity::VELOCITY_DIRECTION_TYPE::x;
    for (int i = 0; i < 10; ++i) v->AddShift({0.1f, 0}, 0.1f); // 1 unit a second
    // These eight shifts last 0.8 seconds, enough to push all the slow ones out. A mean over the
    // whole run would be 2.6 / 1.8, about 1.44, and would fail the check.
    for (int i = 0; i < 8; ++i) v->AddShift({0.2f, 0}, 0.1f);  // then 2
    EXPECT_NEAR(v->GetVelocity(), 2.0f, 1e-4f);
}

TEST(TouchObjectVelocityTest, ReversalRestartsTheWindow) {
    eng::World world;
    auto* v = world.createNode("V")->add<TouchObject_Velocity>();
    v->velocityDircetionType = TouchObject_Velocity::VELOCITY_DIRECTION_TYPE::x;
    for (int i = 0; i < 5; ++i) v->AddShift({0.1f, 0}, 0.1f);
    EXPECT_NEAR(v->GetVelocity(), 1.0f, 1e-4f);
    // Had the five earlier shifts stayed in the window, the speed would still be positive. Only
    // the new one counts: -0.05 in 0.1 seconds is -0.5.
    v->AddShift({-0.05f, 0}, 0.1f);
    EXPECT_NEAR(v->GetVelocity(TouchObject_Velocity::VELOCITY_DIRECTION_TYPE::x), -0.5f, 1e-4f);
    v->AddShift({0, 0}, 0.1f); // a stop clears it
    EXPECT_FLOAT_EQ(v->GetVelocity(), 0);
}

} // namespace
} // namespace game::test
