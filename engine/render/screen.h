#pragma once
// The size of the drawable screen in pixels. The Renderer sets it from its backend every frame
// (the app sets it at start-up), and cameras read it for their aspect and conversions.
namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    /// Sizes below 1 become 1.
    static void setSize(int width, int height);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace eng
