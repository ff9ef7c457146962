/*
 * Translates SDL's mouse, touch, window, application and key events into InputEvents. poll drains
 * the queue through translate, which callers may also feed directly. mouseDown_ and the finger
 * slots persist between events, so events must arrive in order for presses, moves and releases to
 * pair up. Positions use the size last given to setWindowSize.
 */
#include "engine/backends/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

void SdlInputSource::setWindowSize(int width, int height) {
    // Sizes below 1 are raised to 1, so scaling never multiplies positions by zero or a negative
    // size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void SdlInputSource::poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translate(&event, out);
        // The callback runs after translation, so a setWindowSize made there applies from the next
        // event on.
        if (onSdlEvent) onSdlEvent(&event);
    }
}

Vec2 SdlInputSource::mousePixels(std::uint32_t windowId, int x, int y) const {
    // SDL gives the mouse in the window's points; on a dense screen (a page at pixel ratio 2, a
    // high-density display) a point is several of the drawable's pixels.
    float scaleX = 1.0f, scaleY = 1.0f;
    // With window id 0 or an unknown window the scale stays 1, treating points as pixels.
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(width_) / static_cast<float>(w);
            scaleY = static_cast<float>(height_) / static_cast<float>(h);
        }
    }
    // A 1600 × 1200 drawable in an 800 × 600 window scales by 2, so point (100, 50) becomes pixel
    // (200, 1100).
    return {static_cast<float>(x) * scaleX, static_cast<float>(height_) - static_cast<float>(y) * scaleY};
}

// Returns the number a held finger already has, or else, if allocate is set, the lowest free one.
// Fingers A and B get 1 and 2; when A lifts, C takes 1 while B remains 2. Numbers start at 1
// because 0 is the mouse, and -1 means the finger is not held.
int SdlInputSource::fingerFor(std::int64_t sdlFinger, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == sdlFinger) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = sdlFinger;
            return static_cast<int>(i) + 1;
        }
    fingers_.push_back(sdlFinger);
    used_.push_back(true);
    return static_cast<int>(fingers_.size());
}

void SdlInputSource::release(std::int64_t sdlFinger) {
    // The old id stays in its slot, which is why lookups test used_ as well as the id.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == sdlFinger) used_[i] = false;
}

bool SdlInputSource::translate(const void* sdlEvent, std::vector<InputEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    const float h = static_cast<float>(height_);
    const float w = static_cast<float>(width_);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        const Vec2 p = mousePixels(e.button.windowID, e.button.x, e.button.y);
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_) return false; // a repeated press or a release we never saw pressed
        mouseDown_ = down;
        out.push_back(down ? InputEvent::down(0, p) : InputEvent::up(0, p));
        return true;
    }
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so hovering produces no events.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        out.push_back(InputEvent::move(0, mousePixels(e.motion.windowID, e.motion.x, e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives 0..1 of the window, y from the top.
        Vec2 p{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
        std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            out.push_back(InputEvent::down(fingerFor(id, true), p));
            return true;
        }
        int finger = fingerFor(id, false);
        // A move or lift of a finger whose press was not seen is dropped instead of claiming a
        // number.
        if (finger < 0) return false;
        if (e.type == SDL_FINGERMOTION) {
            out.push_back(InputEvent::move(finger, p));
        } else {
            out.push_back(InputEvent::up(finger, p));
            // Frees the number for the next touch; otherwise the slots would grow with each new
            // SDL finger id.
            release(id);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(InputEvent::focus(true));
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Once mouseDown_ is cleared, motion and a late button release are ignored until the
            // next press.
            out.push_back(InputEvent::focus(false));
            mouseDown_ = false; // the release goes to another window; Input cancels the finger
        } else return false;
        return true;
    case SDL_APP_WILLENTERBACKGROUND: out.push_back(InputEvent::pause(true)); return true;
    case SDL_APP_DIDENTERFOREGROUND: out.push_back(InputEvent::pause(false)); return true;
    case SDL_KEYDOWN:
        // Skipping key repeats makes one long press of Escape a single back event.
        if (e.key.repeat || (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)) return false;
        out.push_back(InputEvent::back());
        return true;
    case SDL_QUIT: out.push_back(InputEvent::quit()); return true;
    default: return false;
    }
}

} // namespace eng
