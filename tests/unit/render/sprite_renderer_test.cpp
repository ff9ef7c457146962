/*
 * Checks a sprite renderer attached to a node: the world bounds it reports and the draw commands
 * it appends. The tests change the node's transform and the renderer's public fields, then query
 * again without any refresh call, so results must follow the current values. Expected boxes
 * combine the sprite's size in units, its pivot and the scale of the node and its parent.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

void expectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-4f);
    EXPECT_NEAR(r.y, e.y, 1e-4f);
    EXPECT_NEAR(r.w, e.w, 1e-4f);
    EXPECT_NEAR(r.h, e.h, 1e-4f);
}

TEST(SpriteRenderer, WorldBoundsFollowPivotScaleFlipAndParents) {
    World world;
    auto texture = std::make_shared<Texture>(200, 100);
    Node* parent = world.createNode("parent");
    parent->setPosition({1, 1, 0});
    parent->setLocalScale({2, 2, 1});
    Node* node = parent->createChild("sprite");
    node->setLocalPosition({1, 0, 0});  // world (3, 1)
    auto* renderer = node->add<SpriteRenderer>();
    renderer->sprite = Sprite::create(texture, {0.25f, 0}, 100);  // 2 × 1 units

    struct Case { Vec3 scale; bool flipX, flipY; Rect expected; };
    const Case cases[] = {
        {{1, 1, 1}, false, false, {3 - 1, 1, 4, 2}},          // pivot a quarter in: 0.5 units left of it, × 2
        {{1, 1, 1}, true, false, {3 - 3, 1, 4, 2}},           // mirrored around the pivot
        {{1, 1, 1}, false, true, {2, -1, 4, 2}},
        {{1.5f, 0.5f, 1}, false, false, {3 - 1.5f, 1, 6, 1}},
        {{-1, 1, 1}, false, false, {3 - 3, 1, 4, 2}},         // negative scale mirrors like flipX
        {{-1, 1, 1}, true, false, {3 - 1, 1, 4, 2}},          // and flipping it back restores it
    };
    // One node and renderer serve all cases; each pass sets the scale and both flips again, so
    // nothing carries over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << "," << c.scale.y << " flip " << c.flipX << c.flipY);
        node->setLocalScale(c.scale);
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        // For scale (1.5, 0.5) the parent's 2 makes it (3, 1): the 2 × 1 sprite becomes 6 × 1, and
        // the pivot, 0.5 units in, lies 1.5 from the left edge.
        expectRect(renderer->worldBounds(), c.expected);
    }

    // Rotated 90°: the 4 × 2 box stands up.
    node->setLocalScale({1, 1, 1});
    renderer->flipX = renderer->flipY = false;
    node->setLocalEuler({0, 0, 90});
    // Around the pivot the box spans x -1..3 and y 0..2. A quarter turn maps (x, y) to (-y, x),
    // giving x -2..0 and y -1..3 around (3, 1).
    expectRect(renderer->worldBounds(), {3 - 2, 1 - 1, 2, 4});
}

TEST(SpriteRenderer, SlicedBoundsUseTheSizeAndNoSpriteIsAPoint) {
    World world;
    Node* node = world.createNode("panel");
    node->setPosition({5, 5, 0});
    auto* renderer = node->add<SpriteRenderer>();
    // Without a sprite the bounds collapse to the node's position with zero size.
    EXPECT_EQ(renderer->worldBounds(), Rect(5, 5, 0, 0));
    std::vector<DrawCommand> out;
    renderer->appendDrawCommands(Affine2{}, out);
    EXPECT_TRUE(out.empty());

    renderer->sprite = Sprite::create(std::make_shared<Texture>(30, 30), {0, 0, 30, 30}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
    renderer->drawMode = SpriteDrawMode::Sliced;
    renderer->size = {8, 4};
    expectRect(renderer->worldBounds(), {1, 3, 8, 4});
    renderer->appendDrawCommands(Affine2{}, out);
    // Borders take 10 px / 10 = 1 unit a side, so 8 × 4 leaves room for a middle row and column
    // and all nine cells are drawn.
    EXPECT_EQ(out.size(), 9u);
    renderer->color.a = 0;
    // Drops the nine commands from the previous call, so an empty list shows that the next one
    // added nothing.
    out.clear();
    renderer->appendDrawCommands(Affine2{}, out);
    EXPECT_TRUE(out.empty()) << "fully transparent sprites draw nothing";
}

} // namespace
} // namespace eng
