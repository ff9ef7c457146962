#pragma once
// The menu's photo album: a button that opens a panel over the dimmed menu with the newest
// photos (PhotoAlbum::kShown at most) as thumbnails, newest first; a tap on one shows it large,
// a tap on the large photo goes back to the thumbnails, the close button closes the panel.
// Nothing here leads out of the game. Deleting the large photo is a grown-up's action: its
// button shows only when a grown-up's gate is installed (`GrownUpGate`), and the photo goes only once the
// gate was answered. While the panel is up the menu's own touch objects are locked.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/image_codec.h"

namespace eng {
class Node;
struct Sprite;
class SpriteRenderer;
class Texture;
} // namespace eng

namespace game {

class ButtonGeneral;
class TouchObject;

class Menu_Album : public eng::Component {
public:
    static constexpr int kColumns = 4;
    /// Thumbnails are shrunk to at most this width in pixels.
    static constexpr int kThumbnailWidth = 320;

    eng::Ref<ButtonGeneral> button_Album;
    eng::Ref<ButtonGeneral> button_Play; ///< the album button shows while this one does
    eng::Ref<eng::Node> panel;           ///< inactive until opened
    eng::Ref<eng::SpriteRenderer> dim;   ///< full screen; also what catches the panel's taps
    eng::Ref<TouchObject> blocker;       ///< on the dim sprite, popup tag
    eng::Ref<eng::SpriteRenderer> closeArt, deleteArt;
    std::shared_ptr<eng::Sprite> white; ///< the frames and empty slots (tinted)

    bool IsOpen() const { return open_; }
    /// The photo shown large (-1: the thumbnails are shown).
    int LargeIndex() const { return large_; }
    /// The photos listed when the panel opened, newest first.
    const std::vector<std::filesystem::path>& Listed() const { return photos_; }

    void Open();
    void Close();
    /// A tap at a point of the UI camera's world (what the panel's touch object hands over).
    void OnTap(eng::Vec2 world);
    /// World centres of the thumbnails, of the close and the delete button (for tests).
    eng::Vec2 ThumbnailCentre(std::size_t index) const;
    eng::Vec2 CloseCentre() const;
    eng::Vec2 DeleteCentre() const;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Item {
        eng::Rect rect; ///< world rectangle that takes the tap
        eng::Ref<eng::Node> node;
    };
    void ShowThumbnails();
    void ShowLarge(int index);
    void ClearItems();
    void DeleteLarge();
    /// A photo sprite fitted into a box, in a white frame, under the panel.
    Item AddPhoto(const eng::Image& image, eng::Vec2 centre, eng::Vec2 box, float z);
    void AddSlot(eng::Vec2 centre, eng::Vec2 size);
    void PlaceButton(eng::SpriteRenderer* art, eng::Vec2 centre, bool shown);
    eng::Rect View() const;

    bool open_ = false;
    int large_ = -1;
    std::vector<std::filesystem::path> photos_;
    std::vector<Item> items_;
    std::vector<eng::Ref<eng::Node>> extras_;
    eng::Vec2 closeCentre_, deleteCentre_;
};

} // namespace game
