#pragma once
// Base of the components the Renderer draws (sprites, text, particles). Each one turns itself
// into screen-space draw commands for a camera; the Renderer orders them by world z (smaller z
// is nearer and drawn later) and, at equal z, by creation order.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_command.h"

namespace eng {

class Renderable : public Component {
public:
    /// Appends this frame's quads, carried from world x/y to the screen by `worldToScreen`.
    virtual void appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) = 0;
    /// Depth used for sorting: the node's world z.
    virtual float sortDepth() const { return node().position().z; }
    /// Creation order, the tie-break at equal depth.
    std::uint64_t creationOrder() const { return order_; }

protected:
    Renderable();

    /// The node's world matrix reduced to x/y.
    Affine2 worldMatrix() const;

private:
    std::uint64_t order_;
};

} // namespace eng
