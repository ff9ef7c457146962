#include <cmath>
#include "game/audio/audio_clip_collector.h"
#include "game/audio/audio_controller.h"
#include "game/audio/timed_sound_backend.h"
#include "game/input/touch_object.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/button_general_animation.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_jelly.h"
#include "game/toolkit/object_jelly_ext.h"
#include "game/toolkit/object_pool_controller_list.h"
#include "game/toolkit/object_pool_item_list.h"
#include "game/toolkit/object_position.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/shake_rotation.h"
#include "game_fixture.h"
#include "game/toolkit/banner_room.h"
#include "game/toolkit/camera_controller.h"

namespace game::test {
namespace {

using P = RawTouch::Phase;

class ToolkitTest : public GameTest {
protected:
    TimedSoundBackend backend;
    AudioController* audio = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        // A clip lasts 0.2 s, or 12 frames, so a check for a playing sound has to come soon after
        // its start.
        backend.addClip("Sounds/Effects/button", 0.2f);
        backend.addClip("Sounds/Effects/beep", 0.2f);
        // The backend is made current before the controller's Init, so the controller has one to
        // work with from the start.
        SoundBackend::setCurrent(&backend);
        eng::Node* n = world.createNode("Audio");
        n->add<AudioClipCollector>();
        audio = n->add<AudioController>();
        audio->Init();
    }
    // The backend is a member of the fixture and dies with it, so the global pointer is cleared
    // first and cannot outlive it.
    void TearDown() override { SoundBackend::setCurrent(nullptr); }

    /// A rotation shake of amplitude 10, played for 10 frames; `completes` counts its completions.
    Shake_Rotation* swingingShake(int& completes) {
        auto* shake = world.createNode("Shake")->add<Shake_Rotation>();
        shake->_amplitude = 10;
        shake->OnShake_Complete = [&completes] { ++completes; };
        shake->Play();
        // Ten frames take the swing clearly off its rest angle, so a later return to 0 is a real
        // movement.
        frames(10);
        return shake;
    }
    /// A 0.2 x 0.2 box with a size getter and a position component.
    ObjectPosition* placed(float x, float y) {
        eng::Node* n = world.createNode("Obj");
        n->setPosition({x, y, 0});
        auto* sprite = addBoxSprite(*n);
        auto* size = n->add<objectSizeGetter>();
        size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(sprite)};
        auto* pos = n->add<ObjectPosition>();
        pos->script_objectSizeGetter = eng::Ref<objectSizeGetter>(size);
        return pos;
    }
};

TEST_F(ToolkitTest, MarginsUsingRulesAndBannerLift) {
    // A banner a tenth of the screen tall (0.2 of the 2 units in view) at the bottom.
    BannerRoom::source = [] { return BannerRoom{0.1f, false}; };
    const float W = UsefulFeatures::CameraSize().x;
    ObjectPosition* left = placed(0, 0);
    left->showMarginType = ObjectPosition::MARGIN_TYPE::Left;
    left->hideMarginType = ObjectPosition::MARGIN_TYPE::Left;
    left->Init();
    EXPECT_NEAR(left->showPos.x, -W / 2 + 0.1f, 1e-4f); // touches the left edge
    EXPECT_NEAR(left->hidePos.x, -W / 2 - 0.1f, 1e-4f); // just beyond it

    ObjectPosition* inside = placed(0.1f, 0);
    inside->showMarginType = ObjectPosition::MARGIN_TYPE::Left;
    inside->_showUsingType = ObjectPosition::USING_TYPE::outside_x;
    inside->Init();
    EXPECT_NEAR(inside->showPos.x, 0.1f, 1e-4f); // already further inside: stays
    ObjectPosition* outside = placed(-5, 0);
    outside->showMarginType = ObjectPosition::MARGIN_TYPE::Left;
    outside->_showUsingType = ObjectPosition::USING_TYPE::outside_x;
    outside->Init();
    EXPECT_NEAR(outside->showPos.x, -W / 2 + 0.1f, 1e-4f); // pulled to the margin

    ObjectPosition* bottom = placed(0, 0);
    bottom->showMarginType = ObjectPosition::MARGIN_TYPE::Bottom;
    bottom->hideMarginType = ObjectPosition::MARGIN_TYPE::Bottom;
    bottom->Init();
    EXPECT_NEAR(bottom->showPos.y, -1 + 0.1f + 0.205f, 1e-4f); // clear of the banner as drawn
    EXPECT_NEAR(bottom->hidePos.y, -1 - 0.1f, 1e-4f);
    BannerRoom::source = nullptr;
}

// An offset moves a shown object inwards from its edge and a hidden one further out, on every edge.
TEST_F(ToolkitTest, MarginOffsetsPointInwardsWhenShownAndOutwardsWhenHidden) {
    using M = ObjectPosition::MARGIN_TYPE;
    const eng::Vec2 view = UsefulFeatures::CameraSize();
    const float W = view.x / 2, H = view.y / 2;
    const struct {
        M margin;
        bool alongX;
        float shown, hidden;
    } table[] = {{M::Left, true, -W + 0.1f + 0.05f, -W - 0.1f - 0.02f},
                 {M::Right, true, W - 0.1f - 0.05f, W + 0.1f + 0.02f},
                 {M::Top, false, H - 0.1f - 0.03f, H + 0.1f + 0.04f},
                 {M::Bottom, false, -H + 0.1f + 0.03f, -H - 0.1f - 0.04f}};
    for (const auto& row : table) {
        ObjectPosition* pos = placed(0, 0);
        pos->showMarginType = pos->hideMarginType = row.margin;
        pos->showOffset = {0.05f, 0.03f};
        pos->hideOffset = {0.02f, 0.04f};
        pos->Init();
        EXPECT_NEAR(row.alongX ? pos->showPos.x : pos->showPos.y, row.shown, 1e-4f) << static_cast<int>(row.margin);
        EXPECT_NEAR(row.alongX ? pos->hidePos.x : pos->hidePos.y, row.hidden, 1e-4f) << static_cast<int>(row.margin);
    }
}

// A size box spans its sprites as drawn: a scaled parent scales a child's place and size; a
// hidden sprite counts only when hidden ones are asked for.
TEST_F(ToolkitTest, SizeBoxFollowsParentScalesAndCountsHiddenSpritesOnlyWhenAsked) {
    eng::Node* root = world.createNode("Box");
    auto* size = root->add<objectSizeGetter>();
    eng::Node* scaled = root->createChild("scaled");
    scaled->setLocalPosition({0.5f, 0, 0});
    scaled->setLocalScale({2, 2, 1});
    eng::Node* inner = scaled->createChild("inner");
    inner->setLocalPosition({0.1f, 0, 0}); // at 0.7 in the world, 0.4 wide
    eng::Node* hidden = root->createChild("hidden");
    hidden->setLocalPosition({3, 0, 0});
    hidden->setActive(false);
    size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(addBoxSprite(*root)),
                                eng::Ref<eng::SpriteRenderer>(addBoxSprite(*inner)),
                                eng::Ref<eng::SpriteRenderer>(addBoxSprite(*hidden))};
    for (const bool countHidden : {false, true}) {
        size->isHideObjectCalculation = countHidden;
        const eng::Rect r = size->GetObjectRect();
        EXPECT_NEAR(r.x, -0.1f, 1e-4f) << countHidden;
        EXPECT_NEAR(r.xMax(), countHidden ? 3.1f : 0.9f, 1e-4f) << countHidden;
        EXPECT_NEAR(r.y, -0.2f, 1e-4f) << countHidden;
        EXPECT_NEAR(r.yMax(), 0.2f, 1e-4f) << countHidden;
    }
}

// A banner that comes, goes or changes its edge after edge buttons were placed moves them clear of it.
TEST_F(ToolkitTest, ShownEdgeObjectsFollowTheBannerAsDrawn) {
    BannerRoom room;
    BannerRoom::source = [&room] { return room; };
    ObjectPosition* bottom = placed(0, 0);
    bottom->showMarginType = ObjectPosition::MARGIN_TYPE::Bottom;
    bottom->Init();
    ObjectPosition* top = placed(0, 0);
    top->showMarginType = ObjectPosition::MARGIN_TYPE::Top;
    top->Init();
    EXPECT_NEAR(bottom->node().position().y, -1 + 0.1f, 1e-4f);
    const struct {
        BannerRoom room;
        float bottomLift, topDrop; // world units: 1.025 x the share of the 2 units in view
    } cases[] = {{{0.1f, false}, 0.205f, 0}, {{0.0879f, false}, 0.18f, 0}, {{0.1f, true}, 0, 0.205f}, {{0, false}, 0, 0}};
    for (const auto& c : cases) {
        room = c.room;
        frames();
        EXPECT_NEAR(bottom->node().position().y, -1 + 0.1f + c.bottomLift, 1e-3f) << c.room.share << " " << c.room.top;
        EXPECT_NEAR(top->node().position().y, 1 - 0.1f - c.topDrop, 1e-3f) << c.room.share << " " << c.room.top;
    }
    BannerRoom::source = nullptr;
}

// While a banner shows, the world view a level is made for lies whole above (or below) it: the
// main camera widens and moves; the UI camera's edges stay, and the view comes back when it goes.
TEST_F(ToolkitTest, TheWorldViewKeepsClearOfTheBannerAsDrawn) {
    eng::Screen::setSize(1280, 720);
    cameras->isFitNarrowScreens = true;
    BannerRoom room;
    BannerRoom::source = [&room] { return room; };
    cameras->PlaceMainCameraForLevel();
    const auto screenY = [&](float worldY) { return camera->worldToScreen({0, worldY, 0}).y / 720.0f; };
    const struct {
        BannerRoom room;
        float bottomAt, topAt; // where the world's bottom (-1) and top (+1) edges are drawn (share of the screen)
    } cases[] = {{{0.1f, false}, 0.1f, 1.0f}, {{0.25f, true}, 0.0f, 0.75f}, {{0, false}, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        room = c.room;
        frames();
        EXPECT_NEAR(screenY(-1), c.bottomAt, 1e-3f) << c.room.share << " " << c.room.top;
        EXPECT_NEAR(screenY(1), c.topAt, 1e-3f) << c.room.share << " " << c.room.top;
    }
    // A level starting beside a banner starts with its view clear of it.
    room = {0.1f, false};
    frames();
    cameras->PlaceMainCameraForLevel();
    EXPECT_NEAR(screenY(-1), 0.1f, 1e-3f);
    BannerRoom::source = nullptr;
}

TEST_F(ToolkitTest, LandscapeSafeAreaInsetMovesShownSideObjectsInwards) {
    eng::Screen::setSize(1280, 720);
    // 36 pixels are cut off on the left and 1280 - 36 - 1208 = 36 on the right. The view is 2
    // units high, so 720 pixels make 360 to the unit and the inset is 0.1.
    UsefulFeatures::safeAreaPixels = [] { return eng::Rect{36, 0, 1208, 720}; };
    const float W = UsefulFeatures::CameraSize().x, inset = 0.1f;
    ObjectPosition* left = placed(0, 0);
    left->showMarginType = ObjectPosition::MARGIN_TYPE::Left;
    left->Init();
    EXPECT_NEAR(left->showPos.x, -W / 2 + 0.1f + inset, 1e-4f);
    ObjectPosition* right = placed(0, 0);
    right->showMarginType = ObjectPosition::MARGIN_TYPE::Right;
    right->Init();
    // The inset is subtracted here and added on the left side, so both objects move towards the
    // middle.
    EXPECT_NEAR(right->showPos.x, W / 2 - 0.1f - inset, 1e-4f);
}

TEST_F(ToolkitTest, DelayedShowSoundsWhenItMovesAndHideSoundsAtOnce) {
    ObjectPosition* pos = placed(0, 0);
    pos->showMarginType = ObjectPosition::MARGIN_TYPE::Center;
    pos->hideMarginType = ObjectPosition::MARGIN_TYPE::Center;
    // Show and hide positions are 0.5 apart. At speed 5 the move takes 0.1 s, or 6 frames.
    pos->hideOffset = {0, -0.5f};
    pos->startVisibleType = ObjectPosition::VISIBLE_TYPE::hide;
    auto* anim = pos->node().add<ObjectAnimation>();
    anim->script_ObjectPosition = eng::Ref<ObjectPosition>(pos);
    anim->showStruct.delay = 0.5f;
    anim->showStruct.speedValue = 5;
    anim->showSoundStruct.soundType = SOUND_TYPE::button;
    anim->hideSoundStruct.soundType = SOUND_TYPE::beep;
    int shown = 0;
    anim->OnObjectAnimation_ShowComplete = [&](ObjectAnimation&) { ++shown; };
    anim->Init();
    EXPECT_EQ(anim->ObjectState(), OBJECT_STATE::hide);
    anim->Show();
    // The delay of 0.5 s ends at frame 30. The checks at 28 and 32 lie on either side of it, so a
    // sound started by the call to Show itself would be caught.
    frames(28);
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::button));
    frames(4);
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::button));
    // The move is over around frame 36, well before this check at 52.
    frames(20);
    EXPECT_EQ(shown, 1);
    anim->Show(); // already shown: nothing
    // A repeated Show must not report again, or whoever counts completions would take one show for
    // two.
    EXPECT_EQ(shown, 1);
    anim->Hide();
    // No frame has run since Hide, so the sound starts inside the call.
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::beep));
    EXPECT_EQ(anim->ObjectState(), OBJECT_STATE::hide_progress);
}

// The fixture's press animation, touch area and tap sound all hang on one node at the origin, so a
// finger at (0, 0) hits the button and one at (0.5, 0.5) is well clear of its 0.1 half size.
class ButtonTest : public ToolkitTest {
protected:
    ButtonGeneral* button = nullptr;
    ButtonGeneral_Animation* press = nullptr;
    int clicks = 0;
    void SetUp() override {
        ToolkitTest::SetUp();
        eng::Node* n = world.createNode("Button");
        auto* sprite = addBoxSprite(*n);
        auto* t = n->add<TouchObject>();
        t->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
        t->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
        press = n->add<ButtonGeneral_Animation>();
        button = n->add<ButtonGeneral>();
        button->script_TouchObject = eng::Ref<TouchObject>(t);
        button->script_Animation = eng::Ref<ButtonGeneral_Animation>(press);
        button->soundTypeTap = SOUND_TYPE::button;
        button->OnButtonsGeneral_Click = [this](ButtonGeneral&) { ++clicks; };
        button->Init();
        // The touch object is added to the touch handling by hand, after Init has connected the
        // button to it.
        touch->AddObject(t);
        frames();
    }
};

TEST_F(ButtonTest, ClicksAsTheFingerLiftsAndReturnsFromAnInterruptedPressIn024s) {
    touchFrame({at(0, 0, 0, P::Began)});
    // Growth starts one frame after the down and takes 15, so 12 frames leave it unfinished.
    frames(12); // part way to 1.1
    const float sx = button->node().localScale().x;
    EXPECT_GT(sx, 1.01f);
    EXPECT_LT(sx, 1.1f);
    // A scale set by hand gives the return a known starting point. The value reached by the press
    // would depend on the easing.
    button->node().setLocalScale({1.05f, 1.05f, 1});
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_EQ(clicks, 1); // at the lift, while still shrinking
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::button));
    EXPECT_GT(button->node().localScale().x, 1.0f);
    // 0.2375 s is 14.25 frames, so 13 are too few and 15 are enough. Together the two checks pin
    // the duration to within about a frame.
    frames(13); // |1 - 0.05| / 4 = 0.2375 s
    EXPECT_GT(button->node().localScale().x, 1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(button->node().localScale().x, 1.0f);
}

// The press grows the button one frame after the finger lands, cosine-eased over 0.25 s.
TEST_F(ButtonTest, PressGrowsAFrameLaterOnACosineCurve) {
    touchFrame({at(0, 0, 0, P::Began)});
    std::vector<float> scales;
    // Sample 0 is the waiting frame, samples 1 to 15 cover the growth, and the last two check that
    // the size then holds at 1.1.
    for (int i = 0; i < 18; ++i) {
        frames();
        scales.push_back(button->node().localScale().x);
    }
    EXPECT_FLOAT_EQ(scales[0], 1.0f); // the frame after the down is the animation's first step
    for (int j = 1; j < 18; ++j) {
        // The cap at 1 keeps the cosine from turning back after frame 15. At j = 5, for example, t
        // is 1/3 and the expected scale 1 + 0.1 * (1 - 0.5) / 2 = 1.025.
        const float t = std::min(1.0f, j / 60.0f / 0.25f);
        EXPECT_NEAR(scales[std::size_t(j)], 1 + 0.1f * (1 - std::cos(eng::kPi * t)) / 2, 1e-3f) << "frame " << j;
    }
}

// A down button clicks as the finger lands, once, wherever the finger then goes.
TEST_F(ButtonTest, DownButtonClicksOnTheDownOnly) {
    // Changed after Init, so the button has to look at the type when the touch arrives.
    button->clickType = ButtonGeneral::CLICK_TYPE::down;
    touchFrame({at(0, 0, 0, P::Began)});
    EXPECT_EQ(clicks, 1);
    touchFrame({at(0, 0, 0, P::Ended)}); // lifted over the button: no second click
    EXPECT_EQ(clicks, 1);
    touchFrame({at(0, 0, 0, P::Began)});
    // The second press leaves the button before lifting. The count goes from 1 to 2 through its
    // down alone, whatever the finger does later.
    touchFrame({at(0, 0.5f, 0.5f, P::Moved)});
    touchFrame({at(0, 0.5f, 0.5f, P::Ended)});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ReleasedOutsideScalesBackWithoutAClick) {
    touchFrame({at(0, 0, 0, P::Began)});
    // 20 frames let the press finish, so the way back starts from the full 1.1.
    frames(20);
    touchFrame({at(0, 0.5f, 0.5f, P::Moved)});
    touchFrame({at(0, 0.5f, 0.5f, P::Ended)});
    frames(30);
    // The finger went down on the button, but for the default click type the place of the lift
    // decides.
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->node().localScale().x, 1.0f);
}

TEST_F(ButtonTest, HiddenWhileHeldGetsNoUp) {
    touchFrame({at(0, 0, 0, P::Began)});
    // Hiding in mid-press drops the held touch. Without that, the lift over the same spot would
    // count as a click on a button that is on its way out.
    button->Hide();
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ToolkitTest, JellyEndsExactlyAtItsStartScale) {
    eng::Node* n = world.createNode("Bush");
    // An uneven scale that differs from 1 shows that the jelly remembers the scale it found and
    // does not fall back to a fixed one.
    n->setLocalScale({2, 3, 1});
    auto* jelly = n->add<Object_Jelly>();
    int done = 0;
    jelly->SetJelly([&] { ++done; });
    frames(30);
    EXPECT_NE(n->localScale().x, 2.0f);
    // 61 frames in all, just over a second, by which time the jelly must have ended and called
    // back once.
    frames(31);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(jelly->IsPlay());
    // Compared exactly: a small remainder after each jelly would add up when the same object is
    // played again and again.
    EXPECT_EQ(n->localScale(), eng::Vec3(2, 3, 1));
}

// A squash: as wide as it gets shorter, x first (a bush pressed down), ringing out to the start.
TEST_F(ToolkitTest, JellySquashesWideFirstByEqualAmounts) {
    eng::Node* n = world.createNode("Bush");
    n->setLocalScale({2, 3, 1});
    n->add<Object_Jelly>()->SetJelly();
    // Eight frames in, x has dropped below its start and y has risen above it.
    frames(8);
    const eng::Vec3 s = n->localScale();
    EXPECT_LT(s.x, 2.0f - 0.02f);
    EXPECT_GT(s.y, 3.0f + 0.02f);
    // The two changes are equal in units and not in proportion: the starting scales are 2 and 3,
    // so a shared percentage would move y half as far again as x.
    EXPECT_NEAR(2.0f - s.x, s.y - 3.0f, 1e-5f);
}

// Each factor of the extended jelly moves only its own property, and everything returns.
TEST_F(ToolkitTest, ExtendedJellyMovesOnlyWhatItsFactorsName) {
    const struct {
        eng::Vec3 scale, rotation, position;
    } table[] = {{{1, 1, 0}, {}, {}}, {{}, {0, 0, 30}, {}}, {{}, {}, {0, 1, 0}}};
    for (const auto& row : table) {
        eng::Node* n = world.createNode("Tank");
        n->setLocalScale({2, 2, 1});
        n->setLocalPosition({1, 1, 0});
        auto* jelly = n->add<Object_JellyExt>();
        jelly->_transformScale = row.scale;
        jelly->_transformRotation = row.rotation;
        jelly->_transformPosition = row.position;
        jelly->Play(0.0f);
        frames(8);
        // Both sides are yes-or-no values: the property has moved exactly when its factor is set.
        // One line thus checks that the named property moves and that the others stay still.
        EXPECT_EQ(n->localScale() != eng::Vec3(2, 2, 1), row.scale != eng::Vec3::zero());
        EXPECT_EQ(n->localEuler().z != 0, row.rotation != eng::Vec3::zero());
        EXPECT_EQ(n->localPosition() != eng::Vec3(1, 1, 0), row.position != eng::Vec3::zero());
        // 68 frames in all bring the motion to its end, after which scale and position must equal
        // their starting values exactly.
        frames(60);
        EXPECT_EQ(n->localScale(), eng::Vec3(2, 2, 1));
        EXPECT_EQ(n->localPosition(), eng::Vec3(1, 1, 0));
    }
}

// Damping fades the swing over each cycle: a quarter in, it swings (1 + cos 45°) / 2 of its amplitude.
TEST_F(ToolkitTest, ShakeDampingShrinksTheSwingOverTheCycle) {
    for (const bool damped : {false, true}) {
        auto* shake = world.createNode("Shake")->add<Shake_Rotation>();
        shake->_amplitude = 10;
        shake->_usingDamping = damped;
        shake->Play();
        // About a quarter of the cycle, where the swing is at its peak. Undamped that is the full
        // 10, damped 10 * (1 + 0.707) / 2 = 8.54, so the tolerance of 0.3 keeps the two cases
        // apart.
        frames(16);
        const float expected = damped ? 10 * (1 + std::cos(eng::kPi / 4)) / 2 : 10.0f;
        EXPECT_NEAR(shake->node().localEuler().z, expected, 0.3f) << damped;
        shake->Stop();
    }
}

// A negative speed is a time: the shake winds to its rest over |speed| seconds.
TEST_F(ToolkitTest, ShakeStoppedWithANegativeSpeedWindsDownOverThatTime) {
    int completes = 0;
    Shake_Rotation* shake = swingingShake(completes);
    shake->Stop(-0.5f);
    // Half a second is 30 frames. At 25 the shake must still be moving and unreported, and at 33
    // it must be done.
    frames(25);
    EXPECT_EQ(completes, 0);
    EXPECT_NE(shake->node().localEuler().z, 0.0f);
    frames(8);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(shake->node().localEuler().z, 0.0f, 1e-3f);
}

TEST_F(ToolkitTest, ShakeStoppedWithZeroSpeedSnapsToRestAndReports) {
    int completes = 0;
    Shake_Rotation* shake = swingingShake(completes);
    // Shows that the shake is off its rest angle, since otherwise the snap to 0 below would prove
    // nothing.
    EXPECT_NE(shake->node().localEuler().z, 0.0f);
    shake->Stop(0);
    // No frame passes after Stop, so with zero speed the report arrives during the call itself. A
    // callback has to be ready for that.
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(shake->node().localEuler().z, 0.0f, 1e-3f);
    EXPECT_EQ(shake->ShakeState(), Shake_Main::SHAKE_STATE::stop);
}

TEST_F(ToolkitTest, ShakeResumedAfterAPauseFinishesItsCycleThenRunsWholeCycles) {
    auto* shake = world.createNode("Shake")->add<Shake_Rotation>();
    // With a cycle of one second, 60 frames take _curUpdateValue from 0 to 1, so frame counts can
    // be read directly as fractions.
    shake->_time = 1;
    shake->Play();
    frames(30); // half a cycle
    shake->Pause();
    const float pausedAt = shake->_curUpdateValue;
    EXPECT_NEAR(pausedAt, 0.5f, 0.03f);
    frames(20);
    // Time spent paused does not count: after 20 more frames the value is the same.
    EXPECT_FLOAT_EQ(shake->_curUpdateValue, pausedAt);
    shake->Play();
    frames(15); // the rest of the paused cycle runs at the cycle's pace
    // 0.5 + 15 / 60 = 0.75. If the remaining half were stretched over a whole second, the value
    // would be only 0.625 here.
    EXPECT_NEAR(shake->_curUpdateValue, 0.75f, 0.03f);
    // The first 15 frames finish the paused cycle and the other 15 lead a quarter into the next
    // one.
    frames(15 + 15); // the cycle ended; the next one runs from 0 over the whole second
    EXPECT_NEAR(shake->_curUpdateValue, 0.25f, 0.03f);
    // A whole cycle later the value is the same again, so the shortened remainder has not become
    // the length of the following cycles.
    frames(60);
    EXPECT_NEAR(shake->_curUpdateValue, 0.25f, 0.03f);
    EXPECT_EQ(shake->ShakeState(), Shake_Main::SHAKE_STATE::play);
}

TEST_F(ToolkitTest, PoolIgnoresASecondReturnOfTheSameObject) {
    // The template adds no components, so the ObjectPoolItemList handed out below does not come
    // from it.
    world.registerTemplate("Pool/Item", [](eng::Node&) {});
    auto* pool = world.createNode("Pool")->add<ObjectPoolControllerList>();
    pool->prefabObjectList = {"Pool/Item"};
    ObjectPoolItemList* item = pool->getObject(0);
    ASSERT_NE(item, nullptr);
    pool->addObject(item);
    // If the second return were stored as well, the pool would hold the item twice and give one
    // object to two users.
    pool->addObject(item);
    ObjectPoolItemList* first = pool->getObject(0);
    ObjectPoolItemList* second = pool->getObject(0);
    EXPECT_EQ(first, item);
    EXPECT_NE(second, item); // a new one: the item is handed out once
    EXPECT_NE(second, nullptr);
}

TEST_F(ToolkitTest, PositionPoolParksObjectsActiveFarAway) {
    world.registerTemplate("Pool/Item", [](eng::Node&) {});
    auto* pool = world.createNode("Pool")->add<ObjectPoolControllerList>();
    // In this mode a returned object is moved out of sight instead of being deactivated, so it
    // stays active while it waits.
    pool->hideType = ObjectPoolControllerList::HIDE_TYPE::position;
    pool->prefabObjectList = {"Pool/Item"};
    ObjectPoolItemList* item = pool->getObject(0);
    ASSERT_NE(item, nullptr);
    // The id is the index in prefabObjectList, here 0 for the one entry.
    EXPECT_EQ(item->objectPrefabId, 0);
    pool->addObject(item);
    EXPECT_TRUE(item->node().activeSelf());
    EXPECT_EQ(item->node().position(), eng::Vec3(1000, 1000, 1000));
    // The parked object is used again before a new one is made.
    EXPECT_EQ(pool->getObject(0), item);
    EXPECT_EQ(item->node().position(), eng::Vec3(1000, 1000, 1000)); // the caller places it
    // A name that is not in the prefab list gives null, so callers that ask by name have to check
    // the result.
    EXPECT_EQ(pool->getObject(std::string("Pool/Other")), nullptr);
}

} // namespace
} // namespace game::test
