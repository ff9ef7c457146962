#pragma once
// SDL events as raw input events. The left mouse button is finger 0 (mouse
// events that SDL makes up from touches are skipped); touch fingers are 1, 2,
// ... in the order they went down, a number freed when its finger lifts.
// Positions are the drawable's pixels with the origin at the bottom-left; the
// caller owns the window and tells this source the drawable's size
// (setWindowSize). Mouse positions, which SDL gives in the window's points,
// are scaled to those pixels (a dense screen has more pixels than points).
// Also: window focus, entering background / foreground as pause, Escape and
// the Android back key as back, SDL_QUIT as quit.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/input_source.h"

namespace eng {

class SdlInputSource : public IInputSource {
public:
    SdlInputSource(int windowWidth, int windowHeight) { setWindowSize(windowWidth, windowHeight); }
    void setWindowSize(int width, int height);

    /// Drains SDL's event queue (SDL_PollEvent) and translates each event.
    void poll(std::vector<InputEvent>& out) override;
    /// Translates one SDL event (an `const SDL_Event*`); for callers that pump
    /// SDL's queue themselves. False when it is no input event.
    bool translate(const void* sdlEvent, std::vector<InputEvent>& out);
    /// Called by poll with every SDL event (as `const SDL_Event*`), input or
    /// not, so the window's owner can see resizes and the like.
    std::function<void(const void* sdlEvent)> onSdlEvent;

private:
    Vec2 mousePixels(std::uint32_t windowId, int x, int y) const;
    int fingerFor(std::int64_t sdlFinger, bool allocate);
    void release(std::int64_t sdlFinger);
    int width_ = 1;
    int height_ = 1;
    bool mouseDown_ = false;
    std::vector<std::int64_t> fingers_; ///< slot i holds finger i + 1; 0 where free
    std::vector<bool> used_;
};

} // namespace eng
