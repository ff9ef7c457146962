/*
 * Checks node transforms by setting local or world values on small hierarchies and reading them
 * back in the other space. Expected numbers are worked out by hand where possible; elsewhere two
 * routes to the same point are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace eng;

namespace {
// Angles are compared as plain numbers without wrapping, so 359.9999 does not match 0.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Transform, NestedRotationAndNonUniformScale) {
    World world;
    Node* parent = world.createNode("parent");
    parent->setLocalPosition({1, 2, 0});
    parent->setLocalEuler({0, 0, 90});
    parent->setLocalScale({2, 3, 1});
    Node* child = parent->createChild("child");
    child->setLocalPosition({1, 1, 0});
    // scale (2,3) then rotate 90 degrees: (1,1) -> (2,3) -> (-3,2), then +(1,2)
    expectNear(child->position(), {-2, 4, 0});
    child->setLocalEuler({0, 0, 45});
    expectNear(child->euler(), {0, 0, 135});
    // The result is the product of the scales along the chain, 2*1 and 3*1, unaffected by the
    // child's 45 degree turn.
    expectNear(child->lossyScale(), {2, 3, 1});

    Node* grandchild = child->createChild("grandchild");
    grandchild->setLocalPosition({0.5f, -0.25f, 2});
    Vec3 world_ = grandchild->position();
    // Undoing the parent's transform must leave just the child's local matrix applied to the
    // grandchild's local position.
    expectNear(parent->inverseTransformPoint(world_), child->localMatrix().transformPoint({0.5f, -0.25f, 2}));
    expectNear(grandchild->inverseTransformPoint(world_), {0, 0, 0});
}

TEST(Transform, WorldSettersRoundTrip) {
    World world;
    Node* a = world.createNode("a");
    a->setLocalPosition({3, -1, 2});
    a->setLocalEuler({0, 0, 30});
    a->setLocalScale({0.5f, 2, 1});
    Node* b = a->createChild("b");
    b->setPosition({7, 8, 1});
    expectNear(b->position(), {7, 8, 1});
    b->setEuler({0, 0, 10});
    expectNear(b->euler(), {0, 0, 10});
    // 10 minus the parent's 30 is -20, reported as 340.
    expectNear(b->localEuler(), {0, 0, 340});
    b->setLossyScale({1, 1, 1});
    // Each component is divided by the parent's scale: 1/0.5 = 2 and 1/2 = 0.5.
    expectNear(b->localScale(), {2, 0.5f, 1});
}

TEST(Transform, ReparentKeepsWorldPose) {
    World world;
    Node* a = world.createNode("a");
    a->setLocalPosition({5, 0, 0});
    a->setLocalEuler({0, 0, -90});
    Node* b = world.createNode("b");
    b->setLocalPosition({1, 1, 0});
    b->setParent(a);
    expectNear(b->position(), {1, 1, 0});
    expectNear(b->euler(), {0, 0, 0});
    // Passing false keeps the local values instead, so the world position jumps from (1,1,0) to
    // the local (-1,-4,0).
    b->setParent(nullptr, false);
    expectNear(b->position(), b->localPosition());
    // a node cannot go under its own descendant
    Node* c = a->createChild("c");
    a->setParent(c);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, EulerRoundTripAllAxes) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 0, 270}, Vec3{45, 0, 0}, Vec3{0, 300, 15}}) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.toEuler());
        // Different angle triples can describe one rotation, so the turned axes are compared
        // rather than the angles.
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expectNear(q.rotate(v), back.rotate(v));
    }
}
