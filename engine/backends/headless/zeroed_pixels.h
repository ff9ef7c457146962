#pragma once
// A buffer of pixels that starts transparent black without writing them: its memory comes zeroed
// from the system (calloc), so pages nobody draws on never become resident (a headless run that
// draws no frame holds no frame).
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

#include "engine/render/color32.h"

namespace eng {

class ZeroedPixels {
public:
    /// Replaces the pixels with `count` transparent black ones.
    void assign(std::size_t count) {
        pixels_.reset();  // the old block goes back first, so two are never held at once
        size_ = 0;
        if (count == 0) return;
        auto* block = static_cast<Color32*>(std::calloc(count, sizeof(Color32)));
        if (!block) throw std::bad_alloc();
        pixels_.reset(block);
        size_ = count;
    }
    Color32* data() { return pixels_.get(); }
    const Color32* data() const { return pixels_.get(); }
    std::size_t size() const { return size_; }
    Color32& operator[](std::size_t i) { return pixels_[i]; }
    const Color32& operator[](std::size_t i) const { return pixels_[i]; }
    operator std::span<Color32>() { return {data(), size_}; }
    operator std::span<const Color32>() const { return {data(), size_}; }

private:
    struct Free {
        void operator()(Color32* p) const { std::free(p); }
    };
    std::unique_ptr<Color32[], Free> pixels_;
    std::size_t size_ = 0;
};

} // namespace eng
