#include "game/toolkit/packed_frames.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace game {

PackedFrames::PackedFrames(std::vector<std::vector<std::uint8_t>> files, std::string name, eng::Vec2 pivot,
                           float pixelsPerUnit)
    : files_(std::move(files)), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      texture_(std::make_shared<eng::Texture>(4, 4, std::move(name))) {
    texture_->setFilterMode(eng::FilterMode::Bilinear);
}

PackedFrames::~PackedFrames() = default;

std::shared_ptr<eng::Sprite> PackedFrames::Show(int index) {
    if (index < 0 || index >= Count()) return sprite_;
    if (index == shown_ && sprite_) return sprite_;
    const int width = texture_->width(), height = texture_->height();
    // Decoded over the frame on show: a strip costs one picture even while the next decodes.
    if (!texture_->loadImageInPlace(files_[static_cast<std::size_t>(index)])) {
        // The frame on show is gone with the failed one: it is decoded once more (it did before).
        if (shown_ < 0 || !texture_->loadImageInPlace(files_[static_cast<std::size_t>(shown_)])) shown_ = -1;
        return sprite_;
    }
    shown_ = index;
    // Frames of one strip share a size; a frame of another size gets a sprite of its own size.
    if (!sprite_ || texture_->width() != width || texture_->height() != height)
        sprite_ = eng::Sprite::create(texture_, pivot_, pixelsPerUnit_);
    return sprite_;
}

} // namespace game
