/*
 * Shows the newest photos as a grid over the menu, enlarges the one tapped and deletes it once the
 * grown-up gate has been passed. Open takes the list of paths, locks ordinary touches and builds
 * the grid; from then on the blocker's touches go through OnTap, which picks the action from the
 * stored centres and rectangles. large_ is an index into photos_, or -1 while the grid is shown.
 * Both views build their nodes anew after ClearItems, and Close gives back the touch lock.
 */
#include "game/photos/menu_album.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/audio/audio_controller.h"
#include "game/flow/grown_up_gate.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"
#include "game/photos/photo_album.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"

namespace game {

namespace {

// kShown has to be a multiple of kColumns, since the division drops a remainder while
// ShowThumbnails still fills all kShown cells.
constexpr int kRows = static_cast<int>(PhotoAlbum::kShown) / Menu_Album::kColumns;
constexpr float kFrame = 0.025f; // the white frame around a photo, world units

eng::Camera* UiCamera() {
    CameraController* cc = CameraController::instance.get();
    return cc ? cc->GuiCamera() : nullptr;
}

/// The image shrunk by a whole factor to at most `maxWidth` pixels wide (box average).
eng::Image Shrunk(const eng::Image& image, int maxWidth) {
    // Rounds the factor up so the result never exceeds maxWidth: 1000 pixels with a limit of 320
    // give 1319 / 320 = 4, hence 250 wide. Rows and columns left over at the far edges are
    // dropped, so a height of 563 becomes 140.
    const int step = std::max(1, (image.width + maxWidth - 1) / maxWidth);
    if (step == 1) return image;
    eng::Image out{image.width / step, image.height / step, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            // Sums a step by step block for each output pixel; the wide counters keep the 8-bit
            // channels from wrapping before the division.
            for (int dy = 0; dy < step; ++dy)
                for (int dx = 0; dx < step; ++dx) {
                    const eng::Color32 c = image.pixels[static_cast<std::size_t>(y * step + dy) * image.width + x * step + dx];
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
            const unsigned n = static_cast<unsigned>(step * step);
            out.pixels.push_back({static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                  static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n)});
        }
    return out;
}

void Tap() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::button);
}

} // namespace

// Both handlers are set before Init and hold the menu through a Ref, so a late click or touch does
// nothing after the menu has gone.
void Menu_Album::start() {
    if (eng::Node* p = panel.get()) p->setActive(false);
    if (ButtonGeneral* button = button_Album.get()) {
        eng::Ref<Menu_Album> self(this);
        button->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
            if (self) self->Open();
        };
        button->Init();
    }
    if (TouchObject* touch = blocker.get()) {
        eng::Ref<Menu_Album> self(this);
        // Acts on release and looks at the first touch alone, converted to the world units in
        // which the rectangles and centres are kept.
        touch->OnTouchObject_TouchUp = [self](TouchObject&, const TouchList& touches) {
            eng::Camera* cam = UiCamera();
            if (!self || !cam || touches.empty()) return;
            self->OnTap(cam->screenToWorld({touches.front().position.x, touches.front().position.y, 0}).xy());
        };
        touch->Init();
    }
}

void Menu_Album::update() {
    // The album belongs to the menu's first page: it comes and goes with the play button.
    ButtonGeneral* album = button_Album.get();
    const ButtonGeneral* play = button_Play.get();
    // While the album is open its button is left as it is.
    if (!album || !play || open_) return;
    const bool playShown = play->ButtonState() == OBJECT_STATE::show;
    const OBJECT_STATE state = album->ButtonState();
    // Show and Hide are called just from the opposite state, not on each frame.
    if (playShown && state == OBJECT_STATE::hide) album->Show();
    if (!playShown && state == OBJECT_STATE::show) album->Hide();
}

// A menu destroyed while open never reaches Close, so the lock taken in Open is released here;
// otherwise touches with the default tag would stay locked.
void Menu_Album::onDestroy() {
    if (open_)
        if (TouchController* tc = TouchController::instance.get()) tc->LockWatchObject(TOUCH_OBJECT_TAG::def, false);
}

// The orthographic size is half the view's height: 1 at 16:9 gives a view about 3.56 wide and 2
// high. The same figures serve when there is no UI camera.
eng::Rect Menu_Album::View() const {
    const eng::Camera* cam = UiCamera();
    const float halfH = cam ? cam->orthographicSize : 1.0f;
    const float halfW = halfH * (cam ? cam->aspect() : 16.0f / 9.0f);
    const eng::Vec2 c = cam ? cam->node().position().xy() : eng::Vec2{};
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

void Menu_Album::Open() {
    if (open_) return;
    PhotoAlbum* album = PhotoAlbum::current();
    // The list stays fixed while the album is open, so grid positions keep matching photos_; it is
    // read again after a deletion.
    photos_ = album ? album->Newest() : std::vector<std::filesystem::path>{};
    open_ = true;
    // Ordinary touches are locked and the blocker is registered for as long as the panel is up.
    // Close has to undo both.
    if (TouchController* tc = TouchController::instance.get()) tc->LockWatchObject(TOUCH_OBJECT_TAG::def, true);
    if (eng::Node* p = panel.get()) p->setActive(true);
    if (TouchController* tc = TouchController::instance.get())
        if (TouchObject* touch = blocker.get()) tc->AddObject(touch);
    if (eng::SpriteRenderer* d = dim.get()) {
        // Over the whole view, whatever the screen's shape.
        const eng::Rect view = View();
        const eng::Vec2 size = d->sprite ? d->sprite->size() : eng::Vec2{1, 1};
        d->node().setPosition({view.center().x, view.center().y, d->node().position().z});
        // Dividing by the sprite's size makes the scale independent of the picture used, and the
        // lower bound avoids a division by zero. The factor 1.1 lets the dimming reach past the
        // view's edges.
        d->node().setLocalScale({view.w * 1.1f / std::max(size.x, 1e-4f), view.h * 1.1f / std::max(size.y, 1e-4f), 1});
    }
    ShowThumbnails();
}

void Menu_Album::Close() {
    if (!open_) return;
    ClearItems();
    // Cleared together with the lock below, so onDestroy does not release the lock a second time.
    open_ = false;
    large_ = -1;
    if (TouchController* tc = TouchController::instance.get()) {
        if (TouchObject* touch = blocker.get()) tc->RemoveObject(touch);
        tc->LockWatchObject(TOUCH_OBJECT_TAG::def, false);
    }
    if (eng::Node* p = panel.get()) p->setActive(false);
}

// The nodes are children of the panel and would stay there if just the lists were emptied, so they
// are destroyed first.
void Menu_Album::ClearItems() {
    for (auto& item : items_)
        if (eng::Node* n = item.node.get()) n->destroy();
    for (auto& n : extras_)
        if (n) n->destroy();
    items_.clear();
    extras_.clear();
}

// Moves just the picture and keeps its depth. Taps are tested in OnTap against the stored centres,
// so those must be given the same position.
void Menu_Album::PlaceButton(eng::SpriteRenderer* art, eng::Vec2 centre, bool shown) {
    if (!art) return;
    art->node().setActive(shown);
    art->node().setPosition({centre.x, centre.y, art->node().position().z});
}

// Builds a framed picture under the panel, which must exist, and returns its node with the
// rectangle that accepts taps. The rectangle covers the photo without its frame.
Menu_Album::Item Menu_Album::AddPhoto(const eng::Image& image, eng::Vec2 centre, eng::Vec2 box, float z) {
    eng::Node* p = panel.get();
    auto texture = std::make_shared<eng::Texture>(std::max(1, image.width), std::max(1, image.height), "photo");
    // Pixels that the texture refuses leave a plain grey picture instead of undefined content.
    if (!texture->setPixels(image.pixels)) texture->fill({200, 200, 200, 255});
    texture->setFilterMode(eng::FilterMode::Bilinear);
    texture->setWrapMode(eng::WrapMode::Clamp);
    // Fitted into the box, keeping the photo's shape.
    const float scale = std::min(box.x / std::max(1, image.width), box.y / std::max(1, image.height));
    const eng::Vec2 size{image.width * scale, image.height * scale};
    eng::Node* node = p->createChild("photo");
    node->setPosition({centre.x, centre.y, p->position().z + z});
    if (white) {
        eng::Node* frame = node->createChild("frame");
        auto* fr = frame->add<eng::SpriteRenderer>();
        fr->sprite = white;
        const eng::Vec2 ws = white->size();
        frame->setLocalScale({(size.x + 2 * kFrame) / ws.x, (size.y + 2 * kFrame) / ws.y, 1});
    }
    eng::Node* picture = node->createChild("picture");
    // The small step in depth keeps the picture in front of its frame.
    picture->setLocalPosition({0, 0, -0.01f});
    auto* sr = picture->add<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::create(texture, {0.5f, 0.5f}, 1.0f / scale);
    // Set last, so that the frame and picture children get the UI layer too.
    node->setLayerRecursive(CameraController::kUiLayer);
    return {{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, eng::Ref<eng::Node>(node)};
}

// A faint placeholder for a cell without a photo. It goes into extras_ because it takes no taps
// and is kept merely to be cleared.
void Menu_Album::AddSlot(eng::Vec2 centre, eng::Vec2 size) {
    eng::Node* p = panel.get();
    if (!white || !p) return;
    eng::Node* node = p->createChild("slot");
    node->setPosition({centre.x, centre.y, p->position().z - 0.1f});
    auto* sr = node->add<eng::SpriteRenderer>();
    sr->sprite = white;
    sr->color = {1, 1, 1, 0.25f};
    const eng::Vec2 ws = white->size();
    node->setLocalScale({size.x / ws.x, size.y / ws.y, 1});
    node->setLayerRecursive(CameraController::kUiLayer);
    extras_.push_back(eng::Ref<eng::Node>(node));
}

void Menu_Album::ShowThumbnails() {
    ClearItems();
    large_ = -1;
    PhotoAlbum* album = PhotoAlbum::current();
    const eng::Rect view = View();
    // Four columns and three rows in the middle of the view, each cell of the screen's shape.
    const float aspect = view.w / view.h;
    // Width or height limits the cell, whichever is tighter. A view of 3.56 x 2 allows 0.71 by
    // width and 0.88 by height, so cells are 0.71 x 0.4.
    const float cellW = std::min(view.w * 0.8f / kColumns, view.h * 0.74f / kRows * aspect);
    const eng::Vec2 cell{cellW, cellW / aspect};
    const eng::Vec2 gap{cell.x * 0.12f, cell.y * 0.14f};
    // The centre of the top left cell; later rows go down from it. In the same view, centred on 0,
    // it is about (-1.19, 0.40), including the slight shift downwards.
    const eng::Vec2 origin{view.center().x - (kColumns * cell.x + (kColumns - 1) * gap.x) / 2 + cell.x / 2,
                           view.center().y + (kRows * cell.y + (kRows - 1) * gap.y) / 2 - cell.y / 2 - view.h * 0.03f};
    // Adds one entry to items_ per cell, even for an empty or unreadable photo, so that index i
    // means the same photo in items_ and photos_. OnTap depends on this.
    for (std::size_t i = 0; i < PhotoAlbum::kShown; ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const eng::Vec2 centre{origin.x + col * (cell.x + gap.x), origin.y - row * (cell.y + gap.y)};
        std::optional<eng::Image> image;
        if (i < photos_.size() && album) image = album->Load(photos_[i]);
        if (image) {
            // Photos are loaded in full one after another, and just the shrunk copy goes into the
            // texture.
            items_.push_back(AddPhoto(Shrunk(*image, kThumbnailWidth), centre, cell, -0.2f));
        } else {
            if (i < photos_.size()) eng::Log::warning("Menu_Album: ", photos_[i].string(), " cannot be shown");
            AddSlot(centre, cell);
            items_.push_back({{0, 0, 0, 0}, {}}); // nothing to tap
        }
    }
    closeCentre_ = {view.xMax() - 0.22f, view.yMax() - 0.22f};
    PlaceButton(closeArt.get(), closeCentre_, true);
    PlaceButton(deleteArt.get(), {}, false);
}

// The index must lie within photos_. The photo is loaded before the grid is cleared, so a failure
// leaves the thumbnails as they were.
void Menu_Album::ShowLarge(int index) {
    PhotoAlbum* album = PhotoAlbum::current();
    const auto image = album ? album->Load(photos_[static_cast<std::size_t>(index)]) : std::nullopt;
    if (!image) return;
    ClearItems();
    large_ = index;
    const eng::Rect view = View();
    items_.push_back(AddPhoto(*image, view.center(), {view.w * 0.78f, view.h * 0.78f}, -0.3f));
    const eng::Rect& shown = items_.back().rect;
    closeCentre_ = {view.xMax() - 0.22f, view.yMax() - 0.22f};
    // The button sits beside the photo's lower right corner but stays inside the view. With a 16:9
    // photo in a view 3.56 wide, 1.39 + 0.2 passes the limit of 1.58, so the limit is used.
    deleteCentre_ = {std::min(shown.xMax() + 0.2f, view.xMax() - 0.2f), shown.y + 0.18f};
    PlaceButton(closeArt.get(), closeCentre_, true);
    PlaceButton(deleteArt.get(), deleteCentre_, GrownUpGate::Available());
}

void Menu_Album::DeleteLarge() {
    if (large_ < 0) return;
    // The path is copied because the gate may answer later, when large_ and photos_ could have
    // changed.
    const std::filesystem::path photo = photos_[static_cast<std::size_t>(large_)];
    eng::Ref<Menu_Album> self(this);
    GrownUpGate::Open([self, photo] {
        PhotoAlbum* album = PhotoAlbum::current();
        if (!album || !album->Delete(photo)) {
            eng::Log::warning("Menu_Album: ", photo.string(), " was not deleted");
            return;
        }
        // If the menu was closed in the meantime the photo is still deleted, but nothing is
        // redrawn; the next Open reads the list again.
        if (!self || !self->open_) return;
        self->photos_ = album->Newest();
        self->ShowThumbnails();
    });
}

// The close button is tested first in both views: it leads from the large photo back to the grid,
// and from the grid out of the album.
void Menu_Album::OnTap(eng::Vec2 world) {
    if (!open_) return;
    const float buttonRadius = 0.15f;
    auto near = [&](eng::Vec2 c) { return (world - c).length() <= buttonRadius; };
    if (near(closeCentre_)) {
        Tap();
        if (large_ >= 0) ShowThumbnails();
        else Close();
        return;
    }
    // With a photo enlarged, any tap other than on an available delete button returns to the grid.
    if (large_ >= 0) {
        Tap();
        if (GrownUpGate::Available() && near(deleteCentre_)) DeleteLarge();
        else ShowThumbnails();
        return;
    }
    // Empty cells have no node and are skipped. The bound on photos_ keeps the index valid for
    // ShowLarge.
    for (std::size_t i = 0; i < items_.size() && i < photos_.size(); ++i)
        if (items_[i].node && items_[i].rect.contains(world)) {
            Tap();
            ShowLarge(static_cast<int>(i));
            return;
        }
}

// An empty cell gives (0, 0), the same as an index past the end. While a photo is enlarged, index
// 0 is that photo.
eng::Vec2 Menu_Album::ThumbnailCentre(std::size_t index) const {
    return index < items_.size() ? items_[index].rect.center() : eng::Vec2{};
}
eng::Vec2 Menu_Album::CloseCentre() const { return closeCentre_; }
eng::Vec2 Menu_Album::DeleteCentre() const { return deleteCentre_; }

} // namespace game
