// The menu's panels and the workshop's stand-alone parts: panel completion
// over buttons of different speeds, the panel switch, the looping button
// animation's phase offset, the board fade, the tool markers and the bush.
#include <gtest/gtest.h>

#include "engine/anim/keyframe_animator.h"
#include "game/input/touch_object.h"
#include "game/menu/animation_offset.h"
#include "game/menu/menu_ui_car_select.h"
#include "game/menu/menu_ui_controller.h"
#include "game/menu/menu_ui_menu.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_position.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/sprite_animator.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_bg_bush.h"
#include "game/workshop/workshop_popup_fade.h"
#include "tests/unit/game/game_fixture.h"

namespace game::test {
namespace {

using P = RawTouch::Phase;

// Parts are wired by hand on world nodes and time moves on through frames(), 60 to the second, so
// the frame counts in the tests follow from distance over speed.
class PartsTest : public GameTest {
protected:
    /// A button that slides in from the left edge to `x` at `speed` units a second.
    ButtonGeneral* makeButton(float x, float speed) {
        eng::Node* n = world.createNode("Button");
        auto* sprite = addBoxSprite(*n);
        auto* size = n->add<objectSizeGetter>();
        // The one box sprite serves both as the measured size and, further down, as the touch
        // area, so the button is placed and hit by the same bounds.
        size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(sprite)};
        auto* place = n->add<ObjectPosition>();
        place->script_objectSizeGetter = eng::Ref<objectSizeGetter>(size);
        place->useCameraType = ObjectPosition::CAMERA_TYPE::main;
        place->showMarginType = ObjectPosition::MARGIN_TYPE::Center;
        place->hideMarginType = ObjectPosition::MARGIN_TYPE::Left;
        place->showOffset = {x, 0};
        // Starting hidden puts the button beyond the left edge, which gives Show a real distance
        // to travel. With the 1.125 wide view and a 0.2 box, that hidden centre is at -0.6625.
        place->startVisibleType = ObjectPosition::VISIBLE_TYPE::hide;
        auto* slide = n->add<ObjectAnimation>();
        slide->script_ObjectPosition = eng::Ref<ObjectPosition>(place);
        // The first value is the speed and the second the delay. With no delay and a linear ease,
        // the travel time is simply distance over speed.
        slide->showStruct = {speed, 0, eng::Ease::Linear};
        slide->hideStruct = {speed, 0, eng::Ease::Linear};
        auto* t = n->add<TouchObject>();
        t->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
        t->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
        auto* button = n->add<ButtonGeneral>();
        button->script_TouchObject = eng::Ref<TouchObject>(t);
        button->script_ObjectAnimation = eng::Ref<ObjectAnimation>(slide);
        return button;
    }
};

TEST_F(PartsTest, PanelReportsShowAndHideOnceAllButtonsFinishedAndTheControllerSwapsPanels) {
    eng::Node* ui = world.createNode("UI");
    auto* menu = ui->add<Menu_UI_Menu>();
    auto* select = ui->add<Menu_UI_CarSelect>();
    menu->button_Play = eng::Ref<ButtonGeneral>(makeButton(0, 4));
    // From -0.6625 to 0.3 at 0.4 units a second takes about 2.4 s, or 144 frames. The play button
    // covers 0.6625 at 4 a second in about 10 frames, so the two finish far apart.
    ButtonGeneral* slow = makeButton(0.3f, 0.4f);
    // The empty reference in the middle is deliberate input: the panel has to pass over it and
    // still report completion once the two real buttons are in.
    menu->list_Buttons = {menu->button_Play, eng::Ref<ButtonGeneral>(), eng::Ref<ButtonGeneral>(slow)};
    select->button_Back = eng::Ref<ButtonGeneral>(makeButton(-0.3f, 3));
    select->list_Buttons = {select->button_Back};
    auto* controller = ui->add<Menu_UI_Controller>();
    controller->script_UIMenu = eng::Ref<Menu_UI_Menu>(menu);
    controller->script_UICarSelect = eng::Ref<Menu_UI_CarSelect>(select);
    // Init comes after the panels and their button lists are filled in, and before the first Show.
    controller->Init();
    EXPECT_EQ(Menu_UI_Menu::mc_this.get(), menu);

    int menuShown = 0;
    menu->OnUI_ShowComplete = [&](Menu_UI_General::ACTION_TYPE) { ++menuShown; };
    controller->Show_Menu();
    frames(60); // the fast button is in, the slow one is not
    ASSERT_EQ(menu->button_Play->ButtonState(), OBJECT_STATE::show);
    EXPECT_EQ(slow->ButtonState(), OBJECT_STATE::show_progress);
    EXPECT_EQ(menuShown, 0);
    // 240 frames in all, well past the slow button's 144. The report has come once for the panel,
    // not once per button.
    frames(180);
    EXPECT_EQ(menuShown, 1);

    // Play: the menu panel leaves, then the car-choice panel comes in.
    menu->OnButtons_Click(*menu->button_Play);
    frames(5);
    // The slow button needs its 144 frames to leave, so after 5 the car-choice panel must still be
    // waiting. Starting it here would put both panels on screen together.
    EXPECT_NE(select->button_Back->ButtonState(), OBJECT_STATE::show_progress);
    // Enough for both halves in turn: about 144 frames for the menu to leave, then 0.3625 units at
    // 3 a second, about 8 frames, for the back button to arrive.
    frames(300);
    EXPECT_EQ(slow->ButtonState(), OBJECT_STATE::hide);
    EXPECT_EQ(select->button_Back->ButtonState(), OBJECT_STATE::show);

    // Back: the reverse.
    select->OnButtons_Click(*select->button_Back);
    frames(360);
    EXPECT_EQ(select->button_Back->ButtonState(), OBJECT_STATE::hide);
    EXPECT_EQ(slow->ButtonState(), OBJECT_STATE::show);
    // The second report comes from the menu's return, so the callback fires on each completed show
    // and is not used up by the first.
    EXPECT_EQ(menuShown, 2);

    // Hiding with "play" brings no panel back.
    controller->Show_CarSelect();
    // Called directly, without a click on the menu's button, this leaves the menu panel where it
    // is, so both panels are shown before the hide.
    frames(120);
    controller->Hide_CarSelect();
    frames(300);
    EXPECT_EQ(select->button_Back->ButtonState(), OBJECT_STATE::hide);
    EXPECT_EQ(slow->ButtonState(), OBJECT_STATE::show);
    // An unchanged count tells more than the button state alone: had the menu left and come back,
    // the slow button would also end shown, but the count would be 3.
    EXPECT_EQ(menuShown, 2);
}

TEST_F(PartsTest, KeyframeAnimatorLoopsAndTheOffsetShiftsItsPhase) {
    auto make = [&](const char* name) {
        eng::Node* n = world.createNode(name);
        auto* a = n->add<eng::KeyframeAnimator>();
        // Keys hold time, scale and offset. The first and last poses are equal, so the loop passes
        // from 1 back to 0 without a jump.
        a->keys = {{0, {1, 1, 1}, {}}, {0.5f, {1.2f, 0.8f, 1}, {0, 0.1f, 0}}, {1, {1, 1, 1}, {}}};
        return a;
    };
    eng::KeyframeAnimator* plain = make("Plain");
    eng::KeyframeAnimator* shifted = make("Shifted");
    auto* offset = shifted->node().add<Animation_Offset>();
    offset->buttonAnimator = eng::Ref<eng::KeyframeAnimator>(shifted);
    frames(1);
    // The test accepts a range for the offset instead of one number, so the later phase check has
    // to use the value read here.
    const float o = shifted->getFloat("offset");
    EXPECT_GE(o, 0.0f);
    EXPECT_LE(o, 0.5f);
    // An animator without the offset component reads 0 for the parameter, which makes it the
    // reference for the shifted one.
    EXPECT_EQ(plain->getFloat("offset"), 0.0f);

    // Halfway between the first two keys, and wrapping past the cycle end.
    const eng::PoseKey quarter = plain->sample(0.25f);
    // The scale is (1 + 1.2) / 2 = 1.1 and the lift (0 + 0.1) / 2 = 0.05.
    EXPECT_NEAR(quarter.scale.x, 1.1f, 1e-5f);
    EXPECT_NEAR(quarter.offset.y, 0.05f, 1e-5f);
    EXPECT_NEAR(plain->sample(1.25f).scale.x, 1.1f, 1e-5f);
    // A negative time wraps upwards: -0.75 lands on 0.25, where y is (1 + 0.8) / 2 = 0.9.
    EXPECT_NEAR(plain->sample(-0.75f).scale.y, 0.9f, 1e-5f);

    frames(29); // 0.5 s: the plain one is at its widest
    EXPECT_NEAR(plain->phase(), 0.5f, 0.02f);
    EXPECT_NEAR(plain->node().localScale().x, 1.2f, 0.01f);
    // The offset adds to the running phase and wraps at 1. With o = 0.3, for example, the shifted
    // animator stands at 0.8 while the plain one is at 0.5.
    EXPECT_NEAR(shifted->phase(), std::fmod(0.5f + o, 1.0f), 0.02f);
    frames(60); // a whole cycle later: the same pose again
    EXPECT_NEAR(plain->node().localScale().x, 1.2f, 0.01f);

    plain->node().setActive(false); // disabling puts the rest pose back
    // Compared exactly, since the rest pose is restored as stored and not eased back.
    EXPECT_EQ(plain->node().localScale().x, 1.0f);
}

TEST_F(PartsTest, BoardFadeMovesAlphaAtItsSpeedAndReportsByDirection) {
    eng::Node* n = world.createNode("Fade");
    auto* sprite = addBoxSprite(*n, {4, 4});
    sprite->color = {0.1f, 0.2f, 0.3f, 0};
    auto* fade = n->add<Workshop_PopUp_Fade>();
    fade->fadeSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
    int shown = 0, hidden = 0;
    fade->OnFade_ShowComplete = [&] { ++shown; };
    fade->OnFade_HideComplete = [&] { ++hidden; };

    fade->FadeShow(); // 0.35 / 0.75 = 0.467 s = 28 frames
    // 14 frames at 0.75 a second add 0.175, half of the full 0.35.
    frames(14);
    EXPECT_NEAR(sprite->color.a, 0.175f, 0.01f);
    EXPECT_EQ(shown, 0);
    fade->FadeHide(); // interrupts: down from where it stands, no show report
    // The way down from 0.175 takes 14 frames at the same speed. A fade timed for the whole 0.35
    // would still be running here.
    frames(15);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.1f); // only alpha changes

    fade->FadeShow();
    // One frame more than the 28 calculated, so that rounding in the summed steps cannot leave the
    // fade just short of its end.
    frames(29);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(sprite->color.a, 0.35f, 1e-5f);
}

TEST_F(PartsTest, ToolMarkersShowTheSelectedButtonAndNoneClearsThem) {
    // Two separate sprite objects, because the checks below compare which object a marker holds,
    // not how it looks.
    auto enable = boxSprite(), disable = boxSprite();
    auto* marks = world.createNode("Marks")->add<Workshop_Action_Buttons>();
    marks->_enable = enable;
    marks->_disable = disable;
    // OnTouch_Down is called directly, so these buttons serve as identities to match against the
    // list and their slide settings play no part.
    ButtonGeneral* a = makeButton(0, 1);
    ButtonGeneral* b = makeButton(0.5f, 1);
    eng::SpriteRenderer* ma = addBoxSprite(*world.createNode("MA"));
    eng::SpriteRenderer* mb = addBoxSprite(*world.createNode("MB"));
    marks->_buttonsInfo = {{"a", eng::Ref<ButtonGeneral>(a), eng::Ref<eng::SpriteRenderer>(ma)},
                           {"b", eng::Ref<ButtonGeneral>(b), eng::Ref<eng::SpriteRenderer>(mb)}};
    marks->OnTouch_Down(b);
    // Selecting one button also writes the disabled sprite to the other marker, so an earlier
    // selection cannot stay lit.
    EXPECT_EQ(ma->sprite, disable);
    EXPECT_EQ(mb->sprite, enable);
    // Null is a valid argument meaning no tool: it matches no entry, so the lit marker goes back
    // to disabled.
    marks->OnTouch_Down(nullptr);
    EXPECT_EQ(mb->sprite, disable);
}

TEST_F(PartsTest, BushTogglesWavingOnTouchAndAfterTheWashWavesWithoutReacting) {
    eng::Node* n = world.createNode("Bush");
    auto* sprite = addBoxSprite(*n, {0.4f, 0.4f});
    auto* t = n->add<TouchObject>();
    t->touchRegType = TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    t->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
    auto* anim = n->add<SpriteAnimator>();
    anim->selfSprite = eng::Ref<eng::SpriteRenderer>(sprite);
    // A looping clip does not end by itself, so the play state checked below can change through
    // the bush and not through the clip running out.
    anim->list_SpriteAnimatorStruct = {{"wave", SpriteAnimatorStruct::LOOP_TYPE::loop, 10, {boxSprite(), boxSprite()}}};
    auto* bush = n->add<Workshop_BgBush>();
    bush->_touchObject = eng::Ref<TouchObject>(t);
    bush->_anim = {eng::Ref<SpriteAnimator>(anim)};
    bush->Init();
    frames(2);

    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_TRUE(bush->_isAnim);
    EXPECT_EQ(anim->animationState, SpriteAnimator::ANIMATION_STATE::play);
    // The second tap switches the waving off, which also sets up the next step: SetComplete starts
    // from a still bush.
    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0, 0, P::Ended)});
    EXPECT_FALSE(bush->_isAnim);

    // Going from still to waving shows that SetComplete starts the animation itself and does not
    // merely keep a running one.
    bush->SetComplete();
    frames(2);
    EXPECT_TRUE(bush->_isAnim);
    touchFrame({at(0, 0, 0, P::Began)});
    touchFrame({at(0, 0, 0, P::Ended)});
    // Before SetComplete the same tap would have switched the waving off, so a flag that stays
    // true means touches are now ignored.
    EXPECT_TRUE(bush->_isAnim);
    EXPECT_EQ(anim->animationState, SpriteAnimator::ANIMATION_STATE::play);
}

} // namespace
} // namespace game::test
