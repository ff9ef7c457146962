/*
 * Keeps a texture's pixels in a CPU vector and records what changed, so that a backend knows what
 * to upload. Construction and destruction enter and remove the object in one handle table shared
 * by all textures; its mutex guards the table alone, not the pixels or the lifetime of what find
 * returns. Successful image loads end in take, and writes through the other setters end in
 * markDirty. Row marks gather into a single span, which dirtyRowsSince offers only while no
 * whole-texture change is pending.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace eng {

namespace {

// Handles are never reused, so a stale handle finds nothing instead of a newer texture.
struct Registry {
    std::mutex mutex;
    std::unordered_map<Texture::Handle, Texture*> live;
    Texture::Handle next = 1;
};

// Built on first use, so a texture constructed during static initialisation already finds it
// ready.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

// The clamped members, not the arguments, size the buffer; this relies on width_ and height_ being
// declared before pixels_.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * height_) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    handle_ = r.next++;
    if (r.next == kNoHandle) r.next = 1;
    r.live[handle_] = this;
}

Texture::~Texture() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.erase(handle_);
}

Texture* Texture::find(Handle handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    return it == r.live.end() ? nullptr : it->second;
}

std::size_t Texture::liveCount() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.live.size();
}

namespace {
/// An oversized picture comes again with every reload of what shows it: one line is enough.
bool FirstRefusal(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> refused;
    std::lock_guard lock(mutex);
    // After a clear, a name already logged can be logged once more.
    if (refused.size() >= 1000) refused.clear(); // names come from outside too: keep the record small
    return refused.insert(name).second;
}
} // namespace

bool Texture::loadImage(std::span<const std::uint8_t> bytes, const PictureLimit& limit) {
    std::string error;
    bool oversized = false;
    // Decoding goes to a separate Image, so a failure leaves the present pixels untouched.
    std::optional<Image> image = ImageCodec::decode(bytes, &error, limit, &oversized);
    if (!image) {
        if (!oversized) Log::warning("texture '", name_, "': ", error);
        else if (FirstRefusal(name_)) Log::warning("texture '", name_, "': ", error, "; not kept");
        return false;
    }
    take(std::move(*image));
    return true;
}

bool Texture::loadImageInPlace(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Image> image = ImageCodec::decodeInto(pixels_, bytes, &error, PictureLimits::any, nullptr);
    if (!image) {
        Log::warning("texture '", name_, "': ", error);
        // The old buffer was handed to the decoder, so its contents no longer count; size and
        // pixels are reset together because pixel() indexes by width_ and height_.
        width_ = height_ = 1;
        pixels_.assign(1, Color32{});
        markDirty();
        return false;
    }
    take(std::move(*image));
    return true;
}

void Texture::take(Image&& image) {
    width_ = image.width;
    height_ = image.height;
    pixels_ = std::move(image.pixels);
    markDirty();
}

std::vector<std::uint8_t> Texture::encodeToPng() const { return ImageCodec::encodePng(width_, height_, pixels_); }

void Texture::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
    markDirty();
}

Color32 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows lie one after another: at width 4, (1, 2) is index 2 * 4 + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Color32 color) {
    // Unlike pixel(), coordinates outside are ignored, not clamped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    markDirty();
}

Color Texture::sampleBilinear(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size.
    const float fx = clamp01(u) * width_ - 0.5f;
    const float fy = clamp01(v) * height_ - 0.5f;
    // Floor, not truncation: u = 0 gives fx = -0.5, x0 = -1 and tx = 0.5, and pixel() clamps -1 to
    // the edge texel.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color c00 = pixel(x0, y0).toColor(), c10 = pixel(x0 + 1, y0).toColor();
    const Color c01 = pixel(x0, y0 + 1).toColor(), c11 = pixel(x0 + 1, y0 + 1).toColor();
    return Color::lerp(Color::lerp(c00, c10, tx), Color::lerp(c01, c11, tx), ty);
}

bool Texture::setPixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::error("texture '", name_, "': setPixels needs ", pixels_.size(), " pixels, got ", pixels.size());
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    markDirty();
    return true;
}

void Texture::fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    markDirty();
}

void Texture::markDirty() {
    dirty_ = true;
    // Stays set until clearDirty, so later row marks cannot narrow the upload.
    wholeDirty_ = true;
    ++revision_;
}

void Texture::markRowsDirty(int first, int last) {
    first = std::clamp(first, 0, height_ - 1);
    last = std::clamp(last, 0, height_ - 1);
    if (first > last) return;
    // An empty span (last below first) is replaced, otherwise widened: 2..3 and then 8..9 gives
    // 2..9, untouched rows included.
    if (dirtyRows_.first > dirtyRows_.last) dirtyRows_ = {first, last};
    else dirtyRows_ = {std::min(dirtyRows_.first, first), std::max(dirtyRows_.last, last)};
    dirty_ = true;
    ++revision_;
}

std::optional<Texture::RowRange> Texture::dirtyRowsSince(std::uint64_t revision) const {
    // A copy made at any revision but the last cleared one may lack earlier changes, so it gets no
    // range.
    if (wholeDirty_ || revision != cleanRevision_ || dirtyRows_.first > dirtyRows_.last) return std::nullopt;
    return dirtyRows_;
}

} // namespace eng
