// Parallax layers: filling the view, moving, recycling, limits and flips, and
// the game's background-car item.
#include <cmath>

#include "cars_fixture.h"
#include "content/game/paralax_templates.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/cars_textures.h"
#include "game/parallax/common_paralax_item_cars.h"
#include "game/parallax/common_paralax_item_clouds.h"
#include "game/parallax/paralax_controller.h"
#include "game/parallax/paralax_item.h"
#include "game/toolkit/object_size_getter.h"

namespace game::test {
namespace {

// A controller with one layer of plain boxes is stepped frame by frame, and the items' positions,
// counts and reuse are checked. SetUp registers the box template and links layer and controller; a
// test then sets the layer's fields, calls Init to place the items and SetSpeed to move them.
// Negative speeds scroll to the left, where items leave the view and return to the pool. A frame
// lasts 1/60 s, so the distances follow from the frame counts. The last tests use the game's own
// cloud and background-car templates instead of the boxes.
constexpr float kItemWidth = 0.5f;

class ParalaxTest : public CarsTest {
protected:
    ParalaxController* controller = nullptr;
    ParalaxLayer* layer = nullptr;
    // Counts boxes constructed from the template; one taken back from the pool does not raise it.
    int built = 0;

    void SetUp() override {
        CarsTest::SetUp();
        world.registerTemplate("Test/Box", [this](eng::Node& root) {
            ++built;
            auto* item = root.add<ParalaxItem>();
            auto* size = root.add<objectSizeGetter>();
            eng::Node* n = root.createChild("sprite");
            // The item's Box is measured through this list, so the sprite must be in it for the
            // spacing to come out at kItemWidth.
            size->list_spritesRender.push_back(eng::Ref<eng::SpriteRenderer>(addBoxSprite(*n, {kItemWidth, 0.3f})));
            item->script_objectSizeGetter = eng::Ref<objectSizeGetter>(size);
        });
        eng::Node* n = world.createNode("Paralax");
        controller = n->add<ParalaxController>();
        layer = n->createChild("Layer")->add<ParalaxLayer>();
        layer->prefabObjectList = {"Test/Box"};
        controller->list_ParalaxLayer.push_back(eng::Ref<ParalaxLayer>(layer));
    }
    // In world units: a view 3.556 wide gives 1.778.
    float halfW() const { return UsefulFeatures::CameraSize().x / 2; }
    // A snapshot of the live items. Items come and go as frames run, so tests call it again after
    // moving the layer.
    std::vector<ParalaxItem*> items() const {
        std::vector<ParalaxItem*> out;
        for (auto& r : layer->List_ParalaxItem()) out.push_back(r.get());
        return out;
    }
};

TEST_F(ParalaxTest, ADistanceBetweenLayerFillsTheViewFromItsLeftEdge) {
    controller->Init();
    auto list = items();
    ASSERT_GE(list.size(), 2u);
    EXPECT_NEAR(list[0]->node().position().x, -halfW(), 1e-4) << "the start line is half a view left of centre";
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_NEAR(list[i]->Box().x, list[i - 1]->Box().xMax(), 1e-4) << "edge to edge";
    // With a view 3.556 units wide, boxes of 0.5 set edge to edge make eight that start before the
    // right edge and a ninth that waits.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) EXPECT_TRUE(list[i]->IsShow());
    EXPECT_FALSE(list.back()->IsShow()) << "one item waits beyond the right edge";
    // Together with the next check this pins the stock to one waiting item: the last starts past
    // the edge, the one before it does not.
    EXPECT_GE(list.back()->Box().x, halfW());
    EXPECT_LT(list[list.size() - 2]->Box().x, halfW());
}

TEST_F(ParalaxTest, ItemsAreSpacedAlongTheLayersAxisByThatAxissOffset) {
    struct Case {
        DIRECTION_MODE direction;
        eng::Vec2 offsetX, offsetY;
    };
    // Both ends of each range are equal, so the gap is exactly 0.2, and the other axis has none,
    // which shows an offset taken from the wrong axis.
    for (const Case c : {Case{DIRECTION_MODE::horisontal, {0.2f, 0.2f}, {0, 0}},
                         Case{DIRECTION_MODE::vertical, {0, 0}, {0.2f, 0.2f}}}) {
        const bool horizontal = c.direction == DIRECTION_MODE::horisontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        // The cases share one layer, so the old items and the generation count are cleared before
        // Init fills it again.
        layer->RemoveAllItems();
        layer->directionMode = c.direction;
        layer->itemsOffsetX = c.offsetX;
        layer->itemsOffsetY = c.offsetY;
        layer->objectGenerationCount = 0;
        controller->Init();
        auto list = items();
        ASSERT_GE(list.size(), 3u);
        for (std::size_t i = 1; i < list.size(); ++i) {
            const eng::Rect a = list[i - 1]->Box(), b = list[i]->Box();
            // Distance between the starts less one box: 0.7 - 0.5 = 0.2 across the view. The
            // absolute value accepts items laid out in either direction.
            const float gap = horizontal ? std::fabs(b.x - a.x) - a.w : std::fabs(b.y - a.y) - a.h;
            EXPECT_NEAR(gap, 0.2f, 1e-4) << "between items " << i - 1 << " and " << i;
            EXPECT_NEAR(horizontal ? b.y : b.x, horizontal ? a.y : a.x, 1e-4) << "nothing across the axis";
        }
    }
}

TEST_F(ParalaxTest, ALayerMovesAtTheControllersSpeedTimesItsFactor) {
    for (const float factor : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(factor);
        layer->RemoveAllItems();
        layer->speedKoef = factor;
        controller->Init();
        controller->SetSpeed(-1, 0, eng::Ease::Linear);
        const float x = items()[0]->node().position().x;
        frames(6);
        // Six frames are 0.1 s, so factors 1, 0.5 and 2 move the item 0.1, 0.05 and 0.2 to the
        // left.
        EXPECT_NEAR(items()[0]->node().position().x, x - 0.1f * factor, 1e-3);
        // Stopped here so that the next case measures from a layer at rest.
        controller->SetSpeed(0, 0, eng::Ease::Linear);
        frames(1);
    }
}

// A timed layer makes an item every interval; a fixed-distance one every offset plus item width
// travelled.
TEST_F(ParalaxTest, TimedAndFixedDistanceLayersGenerateAtTheirRate) {
    struct Case {
        ITEM_GENERATION_MODE mode;
        int expected; ///< items made in 6 s at speed 1 (the fixed marks start one step on)
    };
    for (const Case c : {Case{ITEM_GENERATION_MODE::time, 12}, Case{ITEM_GENERATION_MODE::distance_fixed, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        layer->RemoveAllItems();
        layer->itemGenerationMode = c.mode;
        // Equal ends take the chance out of the interval: one item every 0.5 s makes 12 in 6 s.
        layer->itemsGenerayionTime = {0.5f, 0.5f};
        layer->itemsOffsetX = {0.5f, 0.5f}; // a mark every 1.0 (offset + width)
        controller->Init();
        controller->SetSpeed(-1, 0, eng::Ease::Linear);
        // One frame runs before the count is taken, so items made while the layer starts up are
        // left out.
        frames(1);
        const int before = layer->ObjectGenerationCount();
        // 360 frames are 6 s, or 6 units of travel at speed 1.
        frames(360);
        EXPECT_NEAR(layer->ObjectGenerationCount() - before, c.expected, 1);
        controller->SetSpeed(0, 0, eng::Ease::Linear);
        frames(1);
    }
}

TEST_F(ParalaxTest, NothingMovesWithoutSpeedOrWithTimeStopped) {
    controller->Init();
    const float x = items()[0]->node().position().x;
    frames(10);
    EXPECT_FLOAT_EQ(items()[0]->node().position().x, x);
    controller->SetSpeed(-1, 0, eng::Ease::Linear);
    // The speed stays at -1, so the stopped clock alone must hold the items still.
    world.time().timeScale = 0;
    frames(10);
    EXPECT_FLOAT_EQ(items()[0]->node().position().x, x);
    world.time().timeScale = 1;
    frames(6);
    // Six frames give 0.1 and no more: the ten frames spent stopped are not caught up.
    EXPECT_NEAR(items()[0]->node().position().x, x - 0.1f, 1e-3);
}

TEST_F(ParalaxTest, ItemsLeaveAsTheirRightEdgePassesTheLeftBorderAndAreReused) {
    controller->Init();
    controller->SetSpeed(-1, 0, eng::Ease::Linear);
    ParalaxItem* first = items()[0];
    const std::size_t live = items().size();
    int frame = 0;
    while (first->node().activeSelf() && frame < 120) {
        // Taken before the step, because an item back in the pool no longer tells where its edge
        // was. Less 1/60, the travel of one frame, it gives the place where the edge would have
        // ended.
        const float right = first->Box().xMax();
        frames();
        ++frame;
        if (first->node().activeSelf()) EXPECT_GE(first->Box().xMax(), -halfW() - 1e-4f);
        else EXPECT_LT(right - 1.0f / 60, -halfW() + 1e-4f) << "left on the frame its edge passed";
    }
    EXPECT_FALSE(first->node().activeSelf()) << "back in the pool";
    // Four more units of travel, eight box widths, so several boxes must come in again on the
    // right.
    frames(240);
    EXPECT_EQ(items().size(), live) << "a steady stream";
    // Had each box scrolled in been a new one, the count would have passed this figure.
    EXPECT_EQ(built, layer->startGenerationPoolCount + static_cast<int>(live) - 1)
        << "scrolling reuses pooled items";
}

TEST_F(ParalaxTest, AGenerationLimitOf3MakesThreeAndReportsWhenTheLastHasLeft) {
    layer->maxObjectGenerationCount = 3;
    int complete = 0;
    layer->OnParalaxLayerGenerationComplete = [&](ParalaxLayer*) { ++complete; };
    controller->Init();
    controller->SetSpeed(-2, 0, eng::Ease::Linear);
    // Stops at the report, or after 10 s if none comes, so a missing report fails below instead of
    // hanging.
    for (int i = 0; i < 600 && complete == 0; ++i) frames();
    EXPECT_EQ(layer->ObjectGenerationCount(), 3);
    EXPECT_EQ(complete, 1);
    EXPECT_TRUE(items().empty());
}

TEST_F(ParalaxTest, EverySecondItemIsMirrored) {
    layer->isItemFlip = true;
    controller->Init();
    controller->SetSpeed(-2, 0, eng::Ease::Linear);
    // Four units of travel, more than the width of the view, so reused boxes are in the list too.
    // A flip left over from an earlier use would break the odd-even rule.
    frames(120);
    auto list = items();
    ASSERT_GE(list.size(), 3u);
    for (ParalaxItem* item : list) {
        const bool flipped = item->node().getInChildren<eng::SpriteRenderer>()->flipX;
        EXPECT_EQ(flipped, item->itemGenerationNum % 2 == 1) << item->itemGenerationNum;
    }
}

TEST_F(ParalaxTest, CloudsGetARandomSizeInTheirRange) {
    content::ParalaxTemplates::Register(world, {});
    // Twenty draws go round the four cloud templates, five for each.
    for (int i = 0; i < 20; ++i) {
        eng::Node* n = world.instantiate(content::ParalaxTemplates::CloudPath(i % 4));
        auto* cloud = n->get<Common_ParalaxItem_Clouds>();
        cloud->SetImg();
        const float s = n->localScale().x;
        EXPECT_GE(s, cloud->cloudSize_Range.x);
        EXPECT_LE(s, cloud->cloudSize_Range.y);
        // One random number must scale both axes, or the cloud would be stretched.
        EXPECT_EQ(n->localScale().y, s);
    }
}

TEST_F(ParalaxTest, BackgroundCarsShowOnlyLoadedModelsFacingTheirWay) {
    content::ParalaxTemplates::Register(world, cars->list_CarsPrefabPath);
    auto* item = world.instantiate(content::ParalaxTemplates::kBgCarPath)->get<Common_ParalaxItem_Cars>();
    item->SetImg();
    EXPECT_EQ(item->ShownCar(), nullptr) << "nothing loaded, nothing shown";
    load({3, 5});
    // The pick may change from call to call, so it is repeated to give a model that was not loaded
    // the chance to turn up.
    for (int i = 0; i < 10; ++i) {
        item->SetImg();
        Car_General* car = item->ShownCar();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->carID == 3 || car->carID == 5);
        int active = 0;
        // Adds 0 or 1 per model: the one shown before must be switched off when another is picked.
        for (auto& c : item->list_Cars) active += c->node().activeSelf();
        EXPECT_EQ(active, 1);
        // A negative shift stands for driving to the left, and the item takes its facing from that
        // sign.
        item->SetShift(-0.1f, DIRECTION_MODE::horisontal, ITEM_MOVE_DIRECTION_MODE::forward);
        EXPECT_LT(car->node().localScale().x, 0) << "driving left, the right-facing art is mirrored";
    }
}

TEST_F(ParalaxTest, ABackgroundCarTakenOffTheRoadLetsGoOfItsPicturesUntilItComesBack) {
    content::ParalaxTemplates::Register(world, cars->list_CarsPrefabPath);
    load({3, 5});
    auto* item = world.instantiate(content::ParalaxTemplates::kBgCarPath)->get<Common_ParalaxItem_Cars>();
    item->SetImg();
    const int first = item->ShownCar()->carID;
    auto info = Cars_Textures::instance->GetCarInfo(first)->bodyFront_ImgInfo;
    // Held weakly, so that the test doesn't keep the picture alive itself. SetImg is then repeated
    // until the other loaded car is shown.
    std::weak_ptr<eng::Texture> picture = info->ImgTexture();
    const int width = picture.lock()->width();
    while (item->ShownCar()->carID == first) item->SetImg();
    EXPECT_TRUE(picture.expired()) << "car " << first << " is shown by nothing now";
    while (item->ShownCar()->carID != first) item->SetImg();
    const auto* front = item->ShownCar()->script_PaintSprites->bodyFront_SR.get();
    ASSERT_TRUE(front && front->sprite && front->sprite->texture) << "shown again, with its pictures";
    EXPECT_EQ(front->sprite->texture->width(), width);
    // The sprite must use the texture the store hands out, not a second copy decoded for this car.
    EXPECT_EQ(front->sprite->texture, info->ImgTexture());
}

} // namespace
} // namespace game::test
