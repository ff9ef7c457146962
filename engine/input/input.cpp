/*
 * Turns raw events into one list of touches per frame, such that a finger's Began and its end
 * never fall in the same frame. beginFrame gathers events, apply updates the finger they name or
 * refuses, and refused events wait for the next frame. touches_ is a snapshot taken at the end, so
 * focus and pause listeners, called during the event loop, still see the previous frame's touches.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/log.h"

namespace eng {
namespace {
std::vector<Input*>& liveInputs() {
    static std::vector<Input*> inputs;
    return inputs;
}

bool isFingerEvent(InputEvent::Kind kind) {
    using K = InputEvent::Kind;
    return kind == K::FingerDown || kind == K::FingerMove || kind == K::FingerUp || kind == K::FingerCancel;
}
} // namespace

// Every instance joins a shared list; current() returns the newest one still alive, so a temporary
// Input gives way to the older one when it is destroyed.
Input::Input() { liveInputs().push_back(this); }

Input::Input(std::unique_ptr<IInputSource> source) : Input() { source_ = std::move(source); }

Input::~Input() {
    auto& inputs = liveInputs();
    inputs.erase(std::remove(inputs.begin(), inputs.end(), this), inputs.end());
}

Input* Input::current() { return liveInputs().empty() ? nullptr : liveInputs().back(); }

void Input::setSource(std::unique_ptr<IInputSource> source) { source_ = std::move(source); }

// The pointer goes into fingers_ and is invalid once a finger is added or removed.
Input::Finger* Input::finger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// Call once per frame. A down and an up that arrive together spread over frames: the first shows
// Began and holds the up back, the second shows Ended, and the third drops the finger.
void Input::beginFrame() {
    // Last frame's ended fingers are gone; the rest start out stationary.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; }),
                   fingers_.end());
    for (Finger& f : fingers_) {
        f.framePosition = f.position;
        f.phase = TouchPhase::Stationary;
    }
    back_ = false;

    // Held-back events go ahead of new ones, so a finger's old up is seen before its next down.
    std::vector<InputEvent> events = std::move(waiting_);
    waiting_.clear();
    if (source_) source_->poll(events);
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();

    // Once one event of a finger waits, its later ones wait too, to keep their order.
    std::set<int> blocked;
    auto handleFinger = [&](const InputEvent& e) {
        if (blocked.count(e.fingerId) || !apply(e)) {
            blocked.insert(e.fingerId);
            waiting_.push_back(e);
        }
    };
    for (const InputEvent& e : events) {
        if (isFingerEvent(e.kind)) {
            handleFinger(e);
            continue;
        }
        switch (e.kind) {
        case InputEvent::Kind::Focus:
            if (e.state == focus_) break;
            focus_ = e.state;
            if (!focus_) {
                // Losing focus cancels the fingers that are down and also those with waiting
                // events, whose down may not have been applied yet. The set is a copy because
                // handleFinger adds to blocked during the loop.
                std::set<int> held(blocked);
                for (const Finger& f : fingers_)
                    if (f.down) held.insert(f.id);
                for (int id : held) handleFinger(InputEvent::cancel(id));
            }
            announce(true, focus_);
            break;
        case InputEvent::Kind::Pause:
            if (e.state == paused_) break;
            paused_ = e.state;
            announce(false, paused_);
            break;
        case InputEvent::Kind::Back: back_ = true; break;
        case InputEvent::Kind::Quit: quit_ = true; break;
        default: break;
        }
    }

    touches_.clear();
    for (const Finger& f : fingers_) {
        // Measured from the start of the frame, so several moves add up: 10 to 12 to 15 gives 5.
        Vec2 delta = f.phase == TouchPhase::Began ? Vec2{} : f.position - f.framePosition;
        touches_.push_back({f.id, f.position, delta, f.phase});
    }
}

// False means "try again next frame". True means handled or dropped, as with a move or an up for a
// finger that is not down.
bool Input::apply(const InputEvent& e) {
    Finger* f = finger(e.fingerId);
    switch (e.kind) {
    case InputEvent::Kind::FingerDown:
        if (!f) {
            fingers_.push_back({e.fingerId, e.position, e.position, TouchPhase::Began, true});
            return true;
        }
        if (!f->down) return false; // went up this frame: the new down waits
        [[fallthrough]];            // already down: a move
    case InputEvent::Kind::FingerMove:
        if (!f || !f->down) return true;
        // Waits so that the Began frame keeps the position where the finger went down.
        if (f->phase == TouchPhase::Began) return false;
        f->position = e.position;
        // Compared with the frame's start, so a finger that moves away and back within one frame
        // is Stationary.
        f->phase = f->position == f->framePosition ? TouchPhase::Stationary : TouchPhase::Moved;
        return true;
    case InputEvent::Kind::FingerUp:
    case InputEvent::Kind::FingerCancel:
        if (!f || !f->down) return true;
        if (f->phase == TouchPhase::Began) return false;
        // A cancel keeps the last known position.
        if (e.kind == InputEvent::Kind::FingerUp) f->position = e.position;
        f->phase = e.kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        f->down = false;
        return true;
    default: return true;
    }
}

Touch Input::touch(int i) const {
    if (i < 0 || i >= touchCount()) {
        Log::error("Input::touch(", i, "): only ", touchCount(), " touches this frame");
        return {};
    }
    return touches_[static_cast<std::size_t>(i)];
}

// Focus and pause listeners share one id counter, so removeListener needs no kind.
int Input::onFocus(Listener listener) {
    subscriptions_.push_back({nextSubscription_, true, std::move(listener)});
    return nextSubscription_++;
}

int Input::onPause(Listener listener) {
    subscriptions_.push_back({nextSubscription_, false, std::move(listener)});
    return nextSubscription_++;
}

void Input::removeListener(int id) {
    subscriptions_.erase(std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                                        [id](const Subscription& s) { return s.id == id; }),
                         subscriptions_.end());
}

void Input::announce(bool focus, bool state) {
    // A copy: listeners may subscribe or unsubscribe while being called.
    std::vector<Subscription> subs = subscriptions_;
    for (const Subscription& s : subs) {
        if (s.focus != focus || !s.listener) continue;
        // A listener removed by an earlier one in this round is skipped; one added during the
        // round waits for the next change.
        bool stillThere = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                      [&](const Subscription& o) { return o.id == s.id; });
        if (!stillThere) continue;
        try {
            s.listener(state);
        } catch (const std::exception& e) {
            Log::error(focus ? "focus" : "pause", " listener threw: ", e.what());
        } catch (...) {
            Log::error(focus ? "focus" : "pause", " listener threw");
        }
    }
}

// Fingers keep the order in which they went down, so the front is the oldest. A second finger
// landing while the first is held gives no value.
std::optional<Vec2> Input::primaryPointerDown() const {
    if (touches_.empty() || touches_.front().phase != TouchPhase::Began) return std::nullopt;
    return touches_.front().position;
}

} // namespace eng
