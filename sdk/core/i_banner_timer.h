#pragma once
// What the per-second timer needs of the showing banner: whether it shows,
// its remaining display seconds, and the end of its display time.

namespace zanu {

class IBannerTimer {
public:
    virtual ~IBannerTimer() = default;
    /// The banner scenario exists and its banner is on screen.
    virtual bool _isBannerShowing() const = 0;
    virtual int GetShowTime() const = 0;
    virtual void SetShowTime(int _seconds) = 0;
    /// Display time over: the banner goes and the next one loads.
    virtual void OnTimerFinish() = 0;
};

} // namespace zanu
