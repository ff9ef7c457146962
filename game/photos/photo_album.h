#pragma once
// The child's photos: PNG files "photo_<number>.png" in one folder, numbered in the order they
// were taken. The album shows the newest first; only files of that name pattern in that folder
// are ever listed, read or deleted, whatever else the folder holds.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"

namespace game {

class PhotoAlbum {
public:
    /// Photos the album shows.
    static constexpr std::size_t kShown = 12;
    /// Largest photo file read back (a photo of a 4096-pixel screen fits with room to spare).
    static constexpr std::size_t kMaxPhotoBytes = std::size_t{64} << 20;

    explicit PhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The run's album (null when none is installed).
    static PhotoAlbum* current();
    static void setCurrent(PhotoAlbum* album);

    /// Where a player's photos go: "Car Wash" in $XDG_PICTURES_DIR (or the pictures folder named in
    /// ~/.config/user-dirs.dirs), else ~/Pictures/Car Wash; `fallback` when there is no home.
    static std::filesystem::path PlayerFolder(const std::filesystem::path& fallback);

    const std::filesystem::path& folder() const { return folder_; }
    /// Writes the photo (atomically) under the next number, creating the folder; its path, or
    /// nullopt with the reason in `why`.
    std::optional<std::filesystem::path> Save(const eng::Image& photo, std::string& why);
    /// The newest photos first, at most `count`.
    std::vector<std::filesystem::path> Newest(std::size_t count = kShown) const;
    /// A photo of this album decoded, or nullopt (not one of its photos, too large, damaged).
    std::optional<eng::Image> Load(const std::filesystem::path& photo) const;
    /// Removes a photo of this album; false for any other path.
    bool Delete(const std::filesystem::path& photo);

private:
    /// The photo's number, or -1 when the path is not a photo of this album.
    long long NumberOf(const std::filesystem::path& photo) const;

    std::filesystem::path folder_;
};

} // namespace game
