/*
 * Numbers renderables from one shared atomic counter as they are constructed, and flattens their
 * node's matrix.
 */
#include "engine/render/renderable.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint64_t> g_nextOrder{1};
} // namespace

Renderable::Renderable() : order_(g_nextOrder++) {}

Affine2 Renderable::worldMatrix() const { return Affine2::fromMat4(node().localToWorld()); }

} // namespace eng
