// The car catalogue: templates 1..N, image loading (lazy, once, one request at
// a time), the live-car pool and Release.
#include <algorithm>
#include <numeric>

#include "cars_fixture.h"
#include "game/menu/menu_car_controller.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "game/cars/car_fire.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint_sprites.h"
#include "game/flow/config_games.h"

namespace game::test {
namespace {

// These tests drive the car controller and the picture store behind it, and check what is fetched,
// decoded, kept and let go. Most of them start with load(), then read the store through
// Cars_Textures::instance and live cars through GetCar. The length of http.sent() tells a picture
// that was fetched from one served out of bytes already held. Weak pointers and Refs tell whether
// a texture or a car is really gone. Destroyed cars and a replaced plug-in object are looked at
// only after a frame has run.
TEST_F(CarsTest, TemplatesCarryIds1ToNAndTheTankHasItsCannon) {
    // Car 7 is dereferenced below, so a shorter catalogue has to stop the test here.
    ASSERT_GE(cars->GetCarsCount(), 7);
    for (int id = 1; id <= cars->GetCarsCount(); ++id) ASSERT_NE(cars->GetPrefabCar(id), nullptr) << id;
    // Ids start at 1, so 0 and N + 1 are the nearest ids outside the catalogue on each side.
    EXPECT_EQ(cars->GetPrefabCar(0), nullptr);
    EXPECT_EQ(cars->GetPrefabCar(cars->GetCarsCount() + 1), nullptr);
    EXPECT_TRUE(cars->GetPrefabCar(7)->script_Fire) << "the tank fires";
    EXPECT_FALSE(cars->GetPrefabCar(1)->script_Fire);
    EXPECT_EQ(cars->GetCar(99), nullptr) << "no template, no car";
}

// Whoever asked early already holds these pointers, so the bytes must be decoded into the same
// texture and sprite. New objects would leave the early holder showing the 4-texel stand-by image.
TEST(CarsTexturesImgInfo, BytesArrivingAfterTheTextureWasAskedForFillThatTexture) {
    Cars_Textures::ImgInfo info("Cars/v_1", "early");
    const std::shared_ptr<eng::Texture> shown = info.ImgTexture(); // asked for before the bytes came
    const std::shared_ptr<eng::Sprite> sprite = info.ImgSprite();
    ASSERT_EQ(shown->width(), 4);
    eng::Texture picture(8, 6, "picture");
    // An off-centre pixel also catches a flip: in an 8 x 6 picture a mirrored (3, 2) would land in
    // column 4 or row 3.
    picture.setPixel(3, 2, eng::Color32{10, 20, 30, 255});
    info.ImgLoadBytes(picture.encodeToPng());
    EXPECT_EQ(info.ImgTexture(), shown);
    EXPECT_EQ(shown->width(), 8);
    EXPECT_EQ(shown->height(), 6);
    EXPECT_EQ(shown->pixel(3, 2), (eng::Color32{10, 20, 30, 255}));
    EXPECT_EQ(info.ImgSprite(), sprite);
    // The rect has to follow the new size, or the sprite would show just a part of the larger
    // picture.
    EXPECT_EQ(sprite->rect.w, 8);
    EXPECT_EQ(sprite->rect.h, 6);
    EXPECT_EQ(eng::ImageCodec::decode(info.EncodeToPNG())->width, 8);
}

TEST_F(CarsTest, TheMenusArrowsWalkEveryCarOnceEachWay) {
    const int count = cars->GetCarsCount();
    ASSERT_GE(count, 3);
    for (const int dir : {1, -1}) {
        std::vector<int> seen;
        int id = 1;
        for (int step = 0; step < count; ++step) {
            // The id is recorded before stepping, so car 1 is the first entry and the id left
            // after the last step must be 1 again.
            seen.push_back(id);
            id = Menu_CarController::GetCarID(id, dir);
        }
        EXPECT_EQ(id, 1) << "back at the first car after one round";
        // Exactly count ids were recorded, so a skipped car means another one came twice; sorting
        // exposes both whatever the order of the walk.
        std::sort(seen.begin(), seen.end());
        std::vector<int> all(static_cast<std::size_t>(count));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(seen, all) << "direction " << dir;
    }
}

TEST_F(CarsTest, LoadingTwiceFetchesNothingAndSharedWheelNamesLoadOnce) {
    load({1, 4});
    // Shared wheel, car 1's two layers, car 4's two layers and one wheel_offroad for both wheels.
    ASSERT_EQ(http.sent().size(), 6u);
    int offroad = 0;
    // The comparison adds 0 or 1, which counts the matching requests.
    for (const auto& s : http.sent()) offroad += s.request.url.find("wheel_offroad") != std::string::npos;
    EXPECT_EQ(offroad, 1);
    EXPECT_EQ(Cars_Textures::instance->GetLoadingCars(), (std::vector<int>{1, 4}));
    EXPECT_EQ(Cars_Textures::instance->GetCarInfo(4)->list_Wings_ImgInfo.size(), 1u);

    // The total runs on from the first load, so it must still be 6, and the load must finish
    // although no reply will arrive.
    load({4, 1});
    EXPECT_EQ(http.sent().size(), 6u) << "the second load fetches nothing and still reports";
    // Before its bytes arrive an image is 4 texels wide, so 560 can come only from a decoded
    // picture.
    auto back = Cars_Textures::instance->GetCarInfo(1)->bodyBack_ImgInfo->ImgTexture();
    EXPECT_EQ(back->width(), 560) << "decoded from the fetched bytes";
}

TEST_F(CarsTest, PicturesNoCarShowsAreLetGoAndDecodedAgainWhenShown) {
    load({1, 4});
    ASSERT_NE(cars->GetCar(1), nullptr); // car 1 is shown; car 4 only loaded
    const auto shown = Cars_Textures::instance->GetCarInfo(1)->bodyBack_ImgInfo->ImgTexture();
    auto unshown = Cars_Textures::instance->GetCarInfo(4)->bodyFront_ImgInfo;
    // Held weakly, because a shared pointer kept by the test would itself keep the texture alive.
    std::weak_ptr<eng::Texture> unshownTexture = unshown->ImgTexture();
    // The pixels are copied out now, since the texture they belong to is about to go.
    const std::vector<eng::Color32> pixels(unshownTexture.lock()->pixels().begin(), unshownTexture.lock()->pixels().end());
    const int width = unshownTexture.lock()->width();

    cars->ReleaseUnshownImages();
    EXPECT_TRUE(unshownTexture.expired()) << "car 4's front is let go";
    EXPECT_EQ(Cars_Textures::instance->GetCarInfo(1)->bodyBack_ImgInfo->ImgTexture(), shown) << "the shown car keeps its own";

    const auto again = unshown->ImgSprite();
    ASSERT_TRUE(again && again->texture);
    EXPECT_EQ(again->texture->width(), width);
    EXPECT_EQ(again->rect.w, static_cast<float>(width));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), again->texture->pixels().begin(), again->texture->pixels().end()))
        << "decoded again from the kept bytes, pixel for pixel";
    EXPECT_EQ(http.sent().size(), 6u) << "nothing is fetched again";
}

TEST_F(CarsTest, ParkedCarsButTheChosenOneAreDestroyedAndTheirPicturesGo) {
    load({1, 4});
    ConfigGames::selectedCarID = 1;
    // A Ref turns false once its car is destroyed, where a plain pointer would dangle.
    eng::Ref<Car_General> chosen(cars->GetCar(1));
    eng::Ref<Car_General> passing(cars->GetCar(4));
    std::weak_ptr<eng::Texture> passingPicture = Cars_Textures::instance->GetCarInfo(4)->bodyFront_ImgInfo->ImgTexture();
    cars->AddCarsAll(); // both parked, as at a level's end
    cars->ReleaseParkedCars();
    frames(1);
    EXPECT_TRUE(chosen) << "the chosen car keeps its state";
    EXPECT_FALSE(passing) << "the other parked car is destroyed";
    // The order matters: while the parked car exists its sprites still use the pictures, so the
    // cars go first and the images after.
    cars->ReleaseUnshownImages();
    EXPECT_TRUE(passingPicture.expired()) << "and its pictures go with it";
    Car_General* again = cars->GetCar(4);
    ASSERT_NE(again, nullptr) << "asked for again, it is made again";
    EXPECT_EQ(cars->GetCar(1), chosen.get());
}

TEST_F(CarsTest, LoadingCarsListsOnlyFinishedOnes) {
    bool done = false;
    cars->OnCarsController_LoadingCars_Complete = [&] { done = true; };
    cars->LoadingCars({2, 3});
    frames(1);
    EXPECT_TRUE(Cars_Textures::instance->GetLoadingCars().empty()) << "nothing is complete yet";
    // The bound makes a stalled load fail the checks below instead of hanging the run.
    for (int i = 0; i < 100 && !done; ++i) {
        ASSERT_LE(http.pendingCount(), 1u) << "one request at a time";
        frames();
    }
    EXPECT_EQ(http.sent().size(), 4u);
    EXPECT_EQ(Cars_Textures::instance->GetLoadingCars(), (std::vector<int>{2, 3}));
}

TEST_F(CarsTest, PoolKeepsTheCarAndReleaseReplacesThePluginOnlyWithLiveCars) {
    cars->Release();
    EXPECT_EQ(drawObjects, 0) << "no live car: the drawing client is left alone";
    load({1});
    Car_General* car = cars->GetCar(1);
    ASSERT_NE(car, nullptr);
    // A handler left on a parked car would call into whoever used it last, so parking must clear
    // it.
    car->OnCarGeneral_TouchDown = [](Car_General*) {};
    cars->AddCarsAll();
    EXPECT_FALSE(car->node().activeSelf());
    EXPECT_FALSE(car->OnCarGeneral_TouchDown);
    EXPECT_EQ(cars->GetCar(1), car) << "the same object comes back";
    EXPECT_TRUE(car->node().activeSelf());
    // Created before the count is taken; otherwise its first creation could pass for the
    // replacement expected below.
    DrawPlatform::getInstanse(); // the plug-in object of this game
    const int before = drawObjects;
    cars->Release();
    frames();
    EXPECT_EQ(drawObjects, before + 1) << "a new game gets a new plug-in object";
    EXPECT_TRUE(cars->list_Cars.empty());
    EXPECT_NE(cars->GetCar(1), nullptr) << "and fresh cars";
}

TEST_F(CarsTest, PaintSpritesRunOnceAndMakePrivateSurfaces) {
    load({4});
    Car_General* car = cars->GetCar(4);
    Car_PaintSprites& ps = *car->script_PaintSprites;
    auto canvas = ps.canvas_SR->sprite;
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->texture->name(), "canvas");
    EXPECT_EQ(canvas->texture->width(), ps.bodyBack_SR->sprite->texture->width());
    auto dirty = ps.list_WhellsInfo[0].dirtySR->sprite->texture;
    EXPECT_NE(dirty, ps.list_WhellsInfo[0].imgSR->sprite->texture) << "the plug-in never draws into the shared image";
    // Separate textures with equal texels: the dirty surface starts as a copy of the wheel
    // picture.
    EXPECT_EQ(dirty->pixel(88, 88), ps.list_WhellsInfo[0].imgSR->sprite->texture->pixel(88, 88));
    ps.Init(4, false);
    EXPECT_EQ(ps.canvas_SR->sprite, canvas) << "a second Init changes nothing";
}

} // namespace
} // namespace game::test
