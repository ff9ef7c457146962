// The car as a character: travel with the engine volume, arrival, faces,
// the cannon and the wheel disks.
#include "cars_fixture.h"
#include "game/cars/car_shake.h"
#include "game/toolkit/object_size_getter.h"
#include "game/cars/car_face.h"
#include "game/cars/car_fire.h"
#include "game/cars/car_move.h"
#include "game/cars/car_whell.h"

namespace game::test {
namespace {

class CarMoveTest : public CarsTest {
protected:
    Car_General* car = nullptr;
    Car_Move* move = nullptr;
    void SetUp() override {
        // The base set-up has to come first, because load() and the cars and audio members used
        // here belong to it. Car 1 is the ordinary car of these tests and car 7 the tank.
        CarsTest::SetUp();
        load({1, 7});
        car = cars->GetCar(1);
        move = car->script_Move.get();
    }
    float volume() {
        auto playing = audio->GetPlaySoundClass(SOUND_TYPE::car_move, move->SoundInstanceID());
        return playing.empty() ? -1 : playing.front()->GetVolume();
    }
    int played(SOUND_TYPE t) { return static_cast<int>(audio->GetPlaySoundClass(t).size()); }
};

TEST_F(CarMoveTest, ShowRaisesTheEngineFrom0To1ThenStopsItAndSoundsTheArrival) {
    bool arrived = false;
    move->OnCarMove_ShowComplete = [&](Car_General*) { arrived = true; };
    // The last argument, the wheel speed, is 0, so arrival ends the drive: the engine sound stops
    // and the arrival sound plays. The next test passes 0.02 and expects neither.
    move->Show(-1, 1, 0, eng::Ease::OutSine, 0);
    EXPECT_LT(car->node().position().x, -1.78f) << "starts outside the left edge";
    EXPECT_FLOAT_EQ(move->EngineVolume(), 0);
    frames(30);
    EXPECT_GT(move->EngineVolume(), 0.2f);
    EXPECT_TRUE(move->IsMove());
    // Stops on the very frame of arrival, so the checks below see the engine at full volume before
    // its fade-out. The limit of 300 frames, 5 s at 60 a second, turns a lost callback into a
    // failure instead of a hang.
    for (int i = 0; i < 300 && !arrived; ++i) frames();
    ASSERT_TRUE(arrived);
    EXPECT_FLOAT_EQ(move->EngineVolume(), 1);
    EXPECT_FALSE(move->IsMove());
    EXPECT_EQ(played(SOUND_TYPE::car_show_complete), 1);
    // The fade takes 30 frames at 60 a second, which leaves 10 to spare.
    frames(40); // the 0.5 s fade-out
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::car_move, move->SoundInstanceID()));
}

TEST_F(CarMoveTest, WithAWheelSpeedTheCarKeepsDrivingOnTheSpot) {
    move->Show(-1, 2, 0, eng::Ease::Linear, 0.02f);
    // IsMove() covers only the travel across the screen: it turns false on arrival although the
    // wheels and the engine sound go on.
    for (int i = 0; i < 300 && move->IsMove(); ++i) frames();
    ASSERT_FALSE(move->IsMove());
    frames(30);
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::car_move, move->SoundInstanceID()));
    EXPECT_EQ(played(SOUND_TYPE::car_show_complete), 0);
    const float angle = move->list_Whell[0]->transformFront->localEuler().z;
    frames(5);
    EXPECT_NE(move->list_Whell[0]->transformFront->localEuler().z, angle) << "wheels keep turning";
}

TEST_F(CarMoveTest, HideLowersTheEngineFrom1To0AndLeavesTheScreen) {
    // Puts the car in place directly, without a Show(), so no arrival sound or callback mixes into
    // the departure.
    move->SetCenterPos();
    bool gone = false;
    move->OnCarMove_HideComplete = [&](Car_General*) { gone = true; };
    move->Hide(1, 1, 0);
    EXPECT_FLOAT_EQ(move->EngineVolume(), 1);
    frames(100);
    EXPECT_LT(move->EngineVolume(), 0.8f);
    for (int i = 0; i < 300 && !gone; ++i) frames();
    ASSERT_TRUE(gone);
    EXPECT_FLOAT_EQ(move->EngineVolume(), 0);
    auto* size = move->script_objectSizeGetter.get();
    // Measures the object's rectangle, not the node position that the check on entering uses.
    EXPECT_GT(size->GetObjectRect().x, 1.78f) << "ends beyond the right edge";
}

TEST_F(CarMoveTest, AShortFaceFallsBackAndALastingOneStays) {
    Car_Face& face = *car->script_Face;
    auto* eyes = face.eyesSR.get();
    // The first argument is how many seconds the face lasts, and 0 makes it the lasting face that
    // a short one falls back to.
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
    car->SetFace(1, Car_Face::FACE_TYPE::smile);
    frames(30);
    car->SetFace(0, Car_Face::FACE_TYPE::happy); // within the second: happy is already lasting
    EXPECT_EQ(face.curFaceType, Car_Face::FACE_TYPE::happy);
    car->SetFace(0, Car_Face::FACE_TYPE::sad);
    car->SetFace(1, Car_Face::FACE_TYPE::smile);
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
    // These 1.5 s outlast the one-second smile, so a reset left over from it would have fired by
    // now and could have replaced the new lasting face.
    frames(90);
    EXPECT_EQ(face.curFaceType, Car_Face::FACE_TYPE::happy);
    EXPECT_EQ(eyes->sprite, face.list_FaceStruct[0].eyesSprite) << "the pending reset was dropped";
    car->SetFace(1, Car_Face::FACE_TYPE::sad);
    frames(30);
    EXPECT_EQ(eyes->sprite, face.list_FaceStruct[2].eyesSprite);
    // With the 30 frames before, this makes 70, just past the 60 that the short face lasts.
    frames(40);
    EXPECT_EQ(eyes->sprite, face.list_FaceStruct[0].eyesSprite) << "after a second the lasting face is back";
}

TEST_F(CarMoveTest, EyesBlinkAndStayShutWhenHidden) {
    Car_Face& face = *car->script_Face;
    int shut = 0;
    for (int i = 0; i < 60 * 11; ++i) {
        frames();
        shut += !face.eyesSR->node().activeSelf();
    }
    // A 0.25 s blink is about 15 frames, so 10 asks for most of one blink, while 48 leaves room
    // for three with a frame to spare each.
    EXPECT_GE(shut, 10) << "at least one 0.25 s blink in 11 s";
    EXPECT_LE(shut, 3 * 16) << "blinks are short";
    // The argument works opposite to the name: false shuts the eyes and true shows them. The wait
    // spans another 11 s, so a blink that ends in that time must not open them again.
    car->SetEyeHide(false);
    frames(60 * 11);
    EXPECT_FALSE(face.eyesSR->node().activeSelf());
    car->SetEyeHide(true);
    EXPECT_TRUE(face.eyesSR->node().activeSelf());
}

TEST_F(CarMoveTest, TheTankFiresOnceForTwoQuickTouchesOthersHonk) {
    Car_General* tank = cars->GetCar(7);
    tank->SetBeep();
    frames(5);
    tank->SetBeep();
    EXPECT_EQ(played(SOUND_TYPE::tank_fire), 1);
    // A touch during a shot is ignored, so the next one has to wait until _isFire clears, for at
    // most 120 frames.
    for (int i = 0; i < 120 && tank->script_Fire->_isFire; ++i) frames();
    tank->SetBeep();
    EXPECT_EQ(played(SOUND_TYPE::tank_fire), 2) << "after the shot it fires again";
    car->SetBeep();
    EXPECT_EQ(played(SOUND_TYPE::beep), 1);
}

TEST_F(CarMoveTest, ADiskChangeShowsOnEveryWheelAndMakesTheCarJump) {
    bool jumped = false;
    move->script_Shake->OnShake_JumpComplete = [&] { jumped = true; };
    car->SetWhell(3);
    // The sprites change at once, while the jump finishes some frames later and is waited for
    // below.
    for (auto& w : move->list_Whell) EXPECT_EQ(w->srDisk->sprite, w->list_Sprites[3]);
    for (int i = 0; i < 600 && !jumped; ++i) frames();
    EXPECT_TRUE(jumped);
    car->SetWhell(99); // no such disk: nothing changes
    EXPECT_EQ(move->list_Whell[0]->srDisk->sprite, move->list_Whell[0]->list_Sprites[3]);
}

// A car given back to the catalogue forgets its last level's callbacks: a jump on a later disk
// change, an arrival or a departure calls nothing of it (a kept jump callback drove the car away).
TEST_F(CarMoveTest, ACarGivenBackForgetsItsLevelsCallbacks) {
    int called = 0;
    // Serves the three callbacks that receive the car; the two shake callbacks take no argument
    // and need their own lambdas.
    auto count = [&](Car_General*) { ++called; };
    car->OnCarGeneral_TouchDown = count;
    move->OnCarMove_ShowComplete = count;
    move->OnCarMove_HideComplete = count;
    move->script_Shake->OnShake_StopComplete = [&] { ++called; };
    move->script_Shake->OnShake_JumpComplete = [&] { ++called; };
    // Giving the car back is what must empty all five callbacks. The counter stays in place, so a
    // call made during the return itself would show up at the end as well.
    cars->AddCar(car);
    EXPECT_FALSE(car->OnCarGeneral_TouchDown);
    EXPECT_FALSE(move->OnCarMove_ShowComplete);
    EXPECT_FALSE(move->OnCarMove_HideComplete);
    EXPECT_FALSE(move->script_Shake->OnShake_StopComplete);
    EXPECT_FALSE(move->script_Shake->OnShake_JumpComplete);
    car = cars->GetCar(1); // taken again
    ASSERT_NE(car, nullptr);
    // A disk change makes the car jump, which would call a jump callback kept from before.
    car->SetWhell(2);
    // Runs all 600 frames with no early exit, the same span in which the disk test expects its
    // jump to finish, because the proof here is that nothing gets called.
    for (int i = 0; i < 600; ++i) frames();
    EXPECT_EQ(called, 0);
}

} // namespace
} // namespace game::test
