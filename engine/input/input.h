#pragma once
// This frame's touches, focus and pause state and the back key, built once a
// frame from the raw events of an input source (Input::beginFrame, the frame
// loop's input stage).
//
// Frame rules, so that no down or up is lost:
// - each finger gives at most one sample a frame;
// - a finger that went down gives Began, and nothing else that frame: a move
//   or up of it that arrived in the same frame waits for the next frame (so a
//   down and up in one frame give Began now and Ended next frame);
// - moves within a frame merge into one Moved (position: the last one; delta:
//   from the previous frame's sample); a move to the same place, or no event,
//   gives Stationary; an up gives Ended at the up position and merges the
//   moves before it; a new down of that finger after its up waits a frame;
// - losing focus cancels every finger that is down (Canceled), since the
//   platform sends no up for them then (a source may also send FingerCancel);
// - a down of a finger that is already down counts as a move; a move or up of
//   a finger that is not down is ignored;
// - a finger's sample is gone the frame after its Ended or Canceled.
// Touches are listed in the order their fingers went down.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace eng {

class Input {
public:
    using Listener = std::function<void(bool)>;

    Input();
    explicit Input(std::unique_ptr<IInputSource> source);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The most recently made Input that is still alive, or null.
    static Input* current();

    void setSource(std::unique_ptr<IInputSource> source);
    IInputSource* source() const { return source_.get(); }
    /// Queues a raw event for the next beginFrame (after what the source polls).
    void push(const InputEvent& event) { queued_.push_back(event); }
    /// Starts a frame: polls the source and builds this frame's samples.
    void beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Sample i of this frame; out of range: an error line and a sample with fingerId -1.
    Touch touch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }
    /// Where the primary pointer (the finger down longest, or the mouse) went down, when it did
    /// so this frame.
    std::optional<Vec2> primaryPointerDown() const;

    bool hasFocus() const { return focus_; }
    bool isPaused() const { return paused_; }
    /// Escape on desktop, the back key on Android, during this frame.
    bool backPressed() const { return back_; }
    /// Takes this frame's back key for the caller: later readers this frame see none.
    void consumeBack() { back_ = false; }
    /// Stays true once the platform asked to quit.
    bool quitRequested() const { return quit_; }

    /// Called with the new state when focus or pause changes; returns an id for removal.
    int onFocus(Listener listener);
    int onPause(Listener listener);
    void removeListener(int id);

private:
    struct Finger {
        int id;
        Vec2 position;      ///< latest known
        Vec2 framePosition; ///< at the previous frame's sample
        TouchPhase phase;   ///< this frame
        bool down;          ///< after the events applied so far
    };
    struct Subscription {
        int id;
        bool focus; ///< else pause
        Listener listener;
    };
    Finger* finger(int id);
    bool apply(const InputEvent& event); ///< false: must wait for the next frame
    void announce(bool focus, bool state);

    std::unique_ptr<IInputSource> source_;
    std::vector<InputEvent> queued_;  ///< pushed by hand
    std::vector<InputEvent> waiting_; ///< deferred to the next frame
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Subscription> subscriptions_;
    int nextSubscription_ = 1;
    bool focus_ = true;
    bool paused_ = false;
    bool back_ = false;
    bool quit_ = false;
};

} // namespace eng
