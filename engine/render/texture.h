#pragma once
// A picture kept on the CPU as RGBA8 pixels, rows counted from the bottom, the way the game
// samples it. Every texture carries a 32-bit handle that finds it again (Texture::find), which is
// how the drawing plug-in names the textures it paints. Render backends copy the pixels to the
// GPU when the texture is dirty; every pixel write marks it dirty.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/picture_limit.h"

namespace eng {

struct Image;

enum class FilterMode { Point, Bilinear };
/// Sampling outside 0..1 repeats the edge texel.
enum class WrapMode { Clamp };

class Texture {
public:
    using Handle = std::uint32_t;
    static constexpr Handle kNoHandle = 0;

    /// Pixels start transparent black. Sizes below 1 become 1.
    explicit Texture(int width = 4, int height = 4, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The live texture with this handle, or nullptr once it has been destroyed.
    static Texture* find(Handle handle);
    /// Number of live textures (for leak checks in tests).
    static std::size_t liveCount();

    Handle handle() const { return handle_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode) { filter_ = mode; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode) { wrap_ = mode; }

    /// Replaces size and pixels with a decoded PNG or JPEG. On bytes that do not decode, or a
    /// picture over `limit` for what the texture is for, the texture is left as it was (a new
    /// texture stays 4 × 4) and false is returned; an oversized picture is logged once per name.
    [[nodiscard]] bool loadImage(std::span<const std::uint8_t> bytes, const PictureLimit& limit = PictureLimits::any);
    /// The same, but the picture is decoded over the present one (a frame of an animation replacing
    /// the last: one picture's memory, not two). On failure the texture is left 1 × 1 and clear.
    [[nodiscard]] bool loadImageInPlace(std::span<const std::uint8_t> bytes);
    /// The pixels as a PNG file image.
    std::vector<std::uint8_t> encodeToPng() const;

    /// Changes the size; the pixels become transparent black.
    void resize(int width, int height);

    /// Pixel at (x, y), y from the bottom; coordinates are clamped to the edge.
    Color32 pixel(int x, int y) const;
    void setPixel(int x, int y, Color32 color);
    /// Bilinear sample at normalised coordinates (0,0 bottom-left), clamped at the edges.
    Color sampleBilinear(float u, float v) const;
    std::span<const Color32> pixels() const { return pixels_; }
    /// Writable pixels; the caller marks the texture dirty when done.
    std::span<Color32> mutablePixels() { return pixels_; }
    /// Replaces every pixel; `pixels` must hold exactly width × height entries.
    [[nodiscard]] bool setPixels(std::span<const Color32> pixels);
    void fill(Color32 color);

    /// Marks the pixels as changed so backends upload them again.
    void markDirty();
    /// Marks only rows first..last (inclusive, from the bottom) as changed, so a backend
    /// holding the previous upload can send just those rows.
    void markRowsDirty(int first, int last);
    /// The rows changed since `revision`, when that is the revision of the last upload
    /// and only whole rows were marked since; otherwise nothing (upload everything).
    struct RowRange {
        int first = 0, last = -1;
    };
    std::optional<RowRange> dirtyRowsSince(std::uint64_t revision) const;
    bool isDirty() const { return dirty_; }
    /// Called by a backend after uploading (upload state, so allowed on a const texture).
    void clearDirty() const {
        dirty_ = false;
        cleanRevision_ = revision_;
        dirtyRows_ = {};
        wholeDirty_ = false;
    }
    /// Grows on every change; a backend holding several GPU copies compares revisions.
    std::uint64_t revision() const { return revision_; }

private:
    /// Takes a decoded picture's size and pixels.
    void take(Image&& image);

    Handle handle_;
    int width_;
    int height_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::vector<Color32> pixels_;
    mutable bool dirty_ = true;
    std::uint64_t revision_ = 1;
    mutable std::uint64_t cleanRevision_ = 0;
    mutable RowRange dirtyRows_;
    mutable bool wholeDirty_ = true;
};

} // namespace eng
