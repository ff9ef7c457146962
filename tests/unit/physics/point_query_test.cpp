#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/unit/core/world_fixture.h"

namespace eng::test {
namespace {

class PointQueryTest : public WorldTest {
protected:
    Physics2D physics{world};
    Node* node(const char* name, Vec3 pos = {}, Vec3 euler = {}, Vec3 scale = {1, 1, 1}, Node* parent = nullptr) {
        Node* n = world.createNode(name, parent);
        n->setLocalPosition(pos);
        n->setLocalEuler(euler);
        n->setLocalScale(scale);
        return n;
    }
};

struct PointCase {
    Vec2 point;
    bool inside;
};

void expectPoints(const Collider2D& c, std::initializer_list<PointCase> cases) {
    for (const PointCase& pc : cases)
        EXPECT_EQ(c.overlapPoint(pc.point), pc.inside) << "point (" << pc.point.x << ", " << pc.point.y << ")";
}

TEST_F(PointQueryTest, RotatedBoxIsADiamond) {
    // A 2 x 2 box turned 45 degrees reaches sqrt(2) along the axes but not its old corners.
    auto* box = node("box", {10, 0, 0}, {0, 0, 45})->add<BoxCollider2D>(Vec2{2, 2});
    expectPoints(*box, {{{10, 0}, true}, {{11.4f, 0}, true}, {{10, -1.4f}, true},
                        {{10.9f, 0.9f}, false}, {{9.1f, -0.9f}, false}, {{11.5f, 0}, false}});
}

TEST_F(PointQueryTest, BoxFollowsOffsetAndNonUniformScaleOfParents) {
    Node* parent = node("parent", {0, 0, 0}, {0, 0, 90}, {2, 1, 1});
    // Offset (1, 0) in the child; the parent's rotation turns it onto +y, its
    // x scale of 2 stretches what becomes world y.
    auto* box = node("child", {}, {}, {1, 3, 1}, parent)->add<BoxCollider2D>(Vec2{1, 1}, Vec2{1, 0});
    // Local x in [0.5, 1.5] -> world y in [1, 3]; local y in [-1.5, 1.5] -> world x in [-1.5, 1.5].
    expectPoints(*box, {{{0, 2}, true}, {{1.4f, 1.1f}, true}, {{-1.4f, 2.9f}, true},
                        {{0, 0.9f}, false}, {{0, 3.1f}, false}, {{1.6f, 2}, false}});
    Rect b = box->worldBounds();
    EXPECT_NEAR(b.x, -1.5f, 1e-4f);
    EXPECT_NEAR(b.yMax(), 3.0f, 1e-4f);
}

TEST_F(PointQueryTest, MirroredAndZeroScaleBoxes) {
    auto* mirrored = node("m", {}, {}, {-1, 1, 1})->add<BoxCollider2D>(Vec2{1, 1}, Vec2{2, 0});
    expectPoints(*mirrored, {{{-2, 0}, true}, {{2, 0}, false}});
    auto* flat = node("flat", {}, {}, {0, 1, 1})->add<BoxCollider2D>(Vec2{4, 4});
    expectPoints(*flat, {{{0, 0}, false}});
}

TEST_F(PointQueryTest, CircleUnderNonUniformScaleUsesTheLargerAxis) {
    auto* circle = node("c", {5, 5, 0}, {}, {3, 1, 1})->add<CircleCollider2D>(1.0f, Vec2{1, 0});
    // Centre at 5 + 1 * 3 = 8 on x; radius 1 * max(3, 1) = 3 in every direction.
    expectPoints(*circle, {{{8, 5}, true}, {{8, 7.9f}, true}, {{5.1f, 5}, true}, {{8, 8.1f}, false},
                           {{10.2f, 7.2f}, false}});
}

TEST_F(PointQueryTest, ConcavePolygonLeavesItsNotchOut) {
    // An L: the square 0..2 minus the top-right quarter.
    auto* l = node("l", {0, 0, 0}, {0, 0, 90})
                  ->add<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Turned 90 degrees: local (x, y) -> world (-y, x).
    expectPoints(*l, {{{-0.5f, 0.5f}, true}, {{-0.5f, 1.5f}, true}, {{-1.5f, 0.5f}, true},
                      {{-1.5f, 1.5f}, false}, {{0.5f, 0.5f}, false}});
    l->points = {{0, 0}, {1, 0}};
    expectPoints(*l, {{{0, 0}, false}, {{-0.5f, 0}, false}});
}

TEST_F(PointQueryTest, QueriesSeeOnlyLiveColliders) {
    auto* a = node("a")->add<BoxCollider2D>();
    auto* b = node("b")->add<CircleCollider2D>();
    auto* c = node("c")->add<PolygonCollider2D>(std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}});
    auto* d = node("d")->add<BoxCollider2D>();
    auto* e = node("e")->add<BoxCollider2D>(Vec2{1, 1}, Vec2{5, 5});
    EXPECT_EQ(physics.overlapPointAll({0, 0}), (std::vector<Collider2D*>{a, b, c, d}));
    a->setEnabled(false);
    b->node().setActive(false);
    c->node().destroy();
    EXPECT_EQ(physics.overlapPointAll({0, 0}), (std::vector<Collider2D*>{d}));
    EXPECT_EQ(physics.overlapPoint({5, 5}), e);
    EXPECT_EQ(physics.overlapPoint({3, 3}), nullptr);
    frames(1); // c is deleted; queries still work
    EXPECT_EQ(physics.overlapPointAll({0, 0}).size(), 1u);
    EXPECT_EQ(Physics2D::current().overlapPoint({0, 0}), d);
}

TEST_F(PointQueryTest, NearestToCameraIsSmallestZThenMostRecent) {
    auto* back = node("back", {0, 0, 5})->add<BoxCollider2D>(Vec2{10, 10});
    auto* front = node("front", {0, 0, -2})->add<BoxCollider2D>();
    auto* later = node("later", {0, 0, -2})->add<CircleCollider2D>();
    auto* other = node("other", {0, 0, 0})->add<BoxCollider2D>();
    EXPECT_EQ(physics.overlapPoint({0, 0}), later);
    later->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), front);
    // Creation order decides, not the order in the tree: move the earlier one last.
    later->setEnabled(true);
    front->node().setParent(&other->node());
    EXPECT_EQ(physics.overlapPoint({0, 0}), later);
    EXPECT_EQ(physics.overlapPoint({4, 4}), back);
}

TEST_F(PointQueryTest, BoxCollider3DLooksAlongZ) {
    // A flat blocker (depth 0) still catches points; a turned one covers its projection.
    auto* flat = node("flat", {0, 0, 1})->add<BoxCollider3D>(Vec3{4, 2, 0});
    auto* turned = node("turned", {10, 0, -1}, {0, 0, 45})->add<BoxCollider3D>(Vec3{2, 2, 2}, Vec3{0, 0, 0});
    EXPECT_TRUE(flat->overlapPoint({1.9f, 0.9f}));
    EXPECT_FALSE(flat->overlapPoint({2.1f, 0}));
    EXPECT_TRUE(turned->overlapPoint({11.4f, 0}));
    EXPECT_FALSE(turned->overlapPoint({10.9f, 0.9f}));
    // Tilted about y, the box's depth widens its shadow on x.
    auto* tilted = node("tilted", {20, 0, 0}, {0, 90, 0})->add<BoxCollider3D>(Vec3{0.2f, 2, 4});
    EXPECT_TRUE(tilted->overlapPoint({21.9f, 0}));
    auto* near = node("near", {0, 0, -3})->add<BoxCollider3D>(Vec3{1, 1, 1});
    EXPECT_EQ(physics.overlapPoint3D({0, 0}), near);
    EXPECT_EQ(physics.overlapPointAll3D({0, 0}), (std::vector<BoxCollider3D*>{flat, near}));
    near->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint3D({0, 0}), flat);
    EXPECT_EQ(physics.overlapPoint3D({5, 5}), nullptr);
}

} // namespace
} // namespace eng::test

namespace eng::test {
TEST(PhysicsWithoutWorld, CurrentFindsNothing) {
    ASSERT_EQ(World::currentOrNull(), nullptr);
    EXPECT_EQ(Physics2D::current().overlapPoint({0, 0}), nullptr);
    Physics2D::current().step(0.02f);
}
} // namespace eng::test
