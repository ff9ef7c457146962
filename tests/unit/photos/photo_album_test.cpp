// The photo album's files: newest first and at most the shown count, only its own files listed,
// read or deleted, the folder a player's photos go to, and damaged or oversized photos refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "game/photos/photo_album.h"
#include "tests/unit/platform/temp_folder.h"

namespace game::test {
namespace {

// The shade is kept in the red channel, so a test can tell which photo it loaded from a single
// pixel: Photo(5) has red 5 and blue 250. The 8 pixels must match 4 x 2.
eng::Image Photo(std::uint8_t shade) {
    return {4, 2, std::vector<eng::Color32>(8, eng::Color32{shade, 0, static_cast<std::uint8_t>(255 - shade), 255})};
}

TEST(PhotoAlbum, ListsTheNewestFirstAtMostTwelveAndOnlyItsOwnFiles) {
    TempFolder folder;
    PhotoAlbum album(folder / "Car Wash");
    EXPECT_TRUE(album.Newest().empty()) << "a folder not made yet is an empty album";
    std::string why;
    // Photo number i gets shade i, which is read back below as its age. Fourteen are more than the
    // album shows.
    for (int i = 1; i <= 14; ++i) ASSERT_TRUE(album.Save(Photo(static_cast<std::uint8_t>(i)), why)) << why;
    // Other files in the player's folder are not the album's.
    folder.write("Car Wash/holiday.png", "x");
    // Near misses of the album's own names: a letter after the digits, then an unfinished file's
    // ending, then a folder with a perfect name. Counted as a photo, number 500 would head the
    // list and push the next save to 501.
    folder.write("Car Wash/photo_12a.png", "x");
    folder.write("Car Wash/photo_000099.png.tmp", "x");
    std::filesystem::create_directory(folder / "Car Wash" / "photo_000500.png");

    const auto newest = album.Newest();
    ASSERT_EQ(newest.size(), PhotoAlbum::kShown);
    for (std::size_t i = 0; i < newest.size(); ++i) {
        const auto image = album.Load(newest[i]);
        ASSERT_TRUE(image) << newest[i];
        // The newest has shade 14, the one before it 13, and so on down.
        EXPECT_EQ(image->pixels.front().r, 14 - i) << "photo " << i << " is not the " << i << "th newest";
    }
    // Asking for more than there are gives all fourteen and none of the foreign files.
    EXPECT_EQ(album.Newest(100).size(), 14u);
    EXPECT_FALSE(album.Load(folder / "Car Wash" / "holiday.png"));

    // The next photo follows the highest number, also after the newest was deleted.
    ASSERT_TRUE(album.Delete(newest.front()));
    const auto next = album.Save(Photo(99), why);
    ASSERT_TRUE(next);
    // With 14 deleted the highest number left is 13, so 14 is given out again.
    EXPECT_EQ(next->filename(), "photo_000014.png");
    EXPECT_EQ(album.Newest().front(), *next);
}

TEST(PhotoAlbum, DeletesAndReadsOnlyPhotosOfItsOwnFolder) {
    TempFolder folder;
    PhotoAlbum album(folder / "album");
    std::string why;
    const auto photo = album.Save(Photo(5), why);
    ASSERT_TRUE(photo) << why;
    // A well-formed photo name, but one folder above the album, so that only its place can rule it
    // out.
    const auto elsewhere = folder.write("photo_000001.png", "keep me");
    const auto foreign = folder.write("album/notes.txt", "keep me");
    // The last path begins with the album's folder and still leads to the file outside through
    // "..", so comparing the start of the text would not be enough.
    for (const auto& path : {elsewhere, foreign, folder / "album" / ".." / "photo_000001.png"}) {
        EXPECT_FALSE(album.Delete(path)) << path;
        EXPECT_FALSE(album.Load(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(std::filesystem::exists(foreign));

    // Damaged and oversized photos are refused, not decoded.
    folder.write("album/photo_000002.png", "not a picture");
    EXPECT_FALSE(album.Load(folder / "album" / "photo_000002.png"));
    {
        std::ofstream big(folder / "album" / "photo_000003.png", std::ios::binary);
        // Seeking to the limit and writing one byte there makes a file of kMaxPhotoBytes + 1
        // bytes, one too many, without writing all the rest.
        big.seekp(static_cast<std::streamoff>(PhotoAlbum::kMaxPhotoBytes));
        big.put('x');
    }
    EXPECT_FALSE(album.Load(folder / "album" / "photo_000003.png"));
    EXPECT_TRUE(album.Delete(*photo));
    EXPECT_FALSE(std::filesystem::exists(*photo));
}

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv and unsetenv may make the pointer
    // from getenv invalid. An empty optional as value means the variable is to be unset.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    // Empty if the variable was not set before. The destructor then unsets it, which is not the
    // same as setting it to an empty text.
    std::optional<std::string> old_;
};

TEST(PhotoAlbum, APlayersPhotosGoToTheirPicturesFolderOrTheFallback) {
    TempFolder home;
    // $HOME stands in the file as written and has to be replaced by the reader. The desktop line
    // comes first, so the right key must be searched for.
    home.write(".config/user-dirs.dirs", "# user dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const std::filesystem::path fallback = "/data/photos";
    const struct {
        const char* name;
        std::optional<std::string> pictures, homeDir, config;
        std::filesystem::path want;
    } cases[] = {
        {"pictures folder set", "/srv/pics", home.path().string(), std::nullopt, "/srv/pics/Car Wash"},
        {"relative pictures folder ignored", "pics", std::nullopt, std::nullopt, fallback},
        {"named in user-dirs.dirs", std::nullopt, home.path().string(), std::nullopt, home / "Bilder" / "Car Wash"},
        {"no user-dirs.dirs", std::nullopt, home.path().string(), (home / "nowhere").string(),
         home / "Pictures" / "Car Wash"},
        {"no home", std::nullopt, std::nullopt, std::nullopt, fallback},
    };
    for (const auto& c : cases) {
        // All three variables are set or cleared for each row, so the values of the machine
        // running the test never matter, and they are put back at the end of each pass.
        ScopedEnv pictures("XDG_PICTURES_DIR", c.pictures), homeEnv("HOME", c.homeDir), config("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(PhotoAlbum::PlayerFolder(fallback), c.want) << c.name;
    }
}

} // namespace
} // namespace game::test
