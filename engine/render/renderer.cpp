/*
 * Turns a world into backend draw calls, one batch per camera. render() and renderCamera() both
 * begin the frame, update Screen and reset the command count, then hand their camera list to
 * drawCameras(), which clears, sorts and draws. Presenting is left to the caller.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/screen.h"

namespace eng {

namespace {

// Skips a root that is being destroyed with its whole subtree. The raw pointers are gathered anew
// on each call and not kept after the frame.
template <class T> std::vector<T*> liveInWorld(World& world) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        Node* root = world.root(i);
        if (root->isDestroying()) continue;
        for (T* t : root->getAllInChildren<T>()) {
            if (t->isActiveAndEnabled()) out.push_back(t);
        }
    }
    return out;
}

} // namespace

void Renderer::render(World& world) {
    // A backend may take the window's new size when its frame begins; the cameras need it then.
    backend_.beginFrame();
    Screen::setSize(backend_.width(), backend_.height());
    lastCommandCount_ = 0;

    std::vector<Camera*> cameras = liveInWorld<Camera>(world);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    drawCameras(world, cameras);
}

void Renderer::renderCamera(World& world, Camera& camera) {
    backend_.beginFrame();
    Screen::setSize(backend_.width(), backend_.height());
    lastCommandCount_ = 0;
    std::vector<Camera*> one{&camera};
    drawCameras(world, one);
}

void Renderer::drawCameras(World& world, const std::vector<Camera*>& cameras) {
    // Covers the case where no first camera clears the picture itself; without it the last frame
    // could show through.
    if (cameras.empty() || cameras.front()->clearFlags != CameraClear::SolidColor) backend_.clear(Color::black());

    std::vector<Renderable*> renderables = liveInWorld<Renderable>(world);
    struct Entry {
        Renderable* renderable;
        float depth;
    };
    std::vector<Entry> visible;
    for (Camera* camera : cameras) {
        if (camera->clearFlags == CameraClear::SolidColor) backend_.clear(camera->backgroundColor);
        visible.clear();
        for (Renderable* r : renderables) {
            if (!camera->seesLayer(r->node().layer())) continue;
            const float depth = r->sortDepth();
            visible.push_back({r, std::isnan(depth) ? 0.0f : depth});  // NaN would break the ordering
        }
        // Depths 2, 5, 2 with creation orders 7, 9, 4 come out as 9, 4, 7. The creation order
        // settles ties that std::sort would leave in no fixed order.
        std::sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.renderable->creationOrder() < b.renderable->creationOrder();
        });
        const Affine2 toScreen = camera->worldToScreenMatrix();
        commands_.clear();
        for (const Entry& e : visible) e.renderable->appendDrawCommands(toScreen, commands_);
        // Drawn before the next camera's turn, as that camera may clear and reuses commands_.
        backend_.draw(commands_);
        lastCommandCount_ += commands_.size();
    }
}

} // namespace eng
