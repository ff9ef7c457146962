#pragma once
// Where the mixer's sound goes. The SDL device plays it on the sound card from
// its own thread; the null device mixes on the caller's thread as game time
// passes, so tests and headless runs see sounds start and end on time.
namespace eng {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    /// Starts output; false (with a logged warning) when the device cannot be opened.
    [[nodiscard]] virtual bool open() = 0;
    /// Stops output; the mixer is not called any more once this returns.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Tells the device that `seconds` of game time passed. A device that pulls
    /// sound on its own clock ignores it; the null device mixes that much.
    virtual void advance(double seconds) = 0;
    /// Short name for logs: "sdl" or "null".
    virtual const char* name() const = 0;
};

} // namespace eng
