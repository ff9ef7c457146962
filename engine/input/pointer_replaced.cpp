/*
 * Joins two sources into one stream: the window's events come first with its finger events
 * dropped, then whatever the pointer source polls, unfiltered.
 */
#include "engine/input/pointer_replaced.h"

namespace eng {

namespace {
bool IsFinger(const InputEvent& e) {
    using K = InputEvent::Kind;
    return e.kind == K::FingerDown || e.kind == K::FingerMove || e.kind == K::FingerUp || e.kind == K::FingerCancel;
}
} // namespace

void PointerReplaced::poll(std::vector<InputEvent>& out) {
    scratch_.clear();
    window_->poll(scratch_);
    for (const InputEvent& e : scratch_)
        if (!IsFinger(e)) out.push_back(e);
    pointer_->poll(out);
}

} // namespace eng
