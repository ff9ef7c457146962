/*
 * Runs the asset reader against real temporary folders and symbolic links, so path checks meet an
 * actual file system. Each test builds its own Resources on the asset folder, then reads, lists or
 * loads through it by relative path. The cache tests register a loader before expecting a value,
 * and tell a cached value from a fresh one by comparing shared pointers and counting loader calls.
 */
#include "engine/platform/resources.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;

namespace {

struct ResourcesFixture : ::testing::Test {
    TempFolder outside;
    TempFolder assets;
    void SetUp() override {
        // The explicit length keeps the embedded zero: built from the bare literal, the string
        // would end after the G, at 4 bytes instead of 6.
        assets.write("Images/Cars/car1.bytes", std::string("\x89PNG\0\1", 6));
        assets.write("Images/Cars/car0.bytes", "zero");
        assets.write("Texts/Setting/locale.txt", "key;text\n");
        outside.write("secret.txt", "do not read");
        // The links come after the writes because creating one fails unless its parent folder,
        // such as Images, already exists.
        std::filesystem::create_directory_symlink(outside.path(), assets / "linkOut");
        std::filesystem::create_symlink(outside / "secret.txt", assets / "Images/secretLink");
        std::filesystem::create_symlink(assets / "Images/Cars/car0.bytes", assets / "Images/inside");
    }
};

} // namespace

TEST_F(ResourcesFixture, ReadsTextBytesAndFolders) {
    Resources resources(assets.path());
    auto bytes = resources.readBytes("Images/Cars/car1.bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    EXPECT_EQ(resources.readText("Texts/Setting/locale.txt"), "key;text\n");
    EXPECT_EQ(resources.readText("Images/inside"), "zero"); // a link that stays inside is fine
    EXPECT_TRUE(resources.exists("Images/Cars"));
    EXPECT_FALSE(resources.exists("Images/Cars/car9.bytes"));
    EXPECT_FALSE(resources.readBytes("Images/Cars/car9.bytes"));
    EXPECT_FALSE(resources.readBytes("Images/Cars")); // a folder is not a file
    EXPECT_EQ(resources.listFolder("Images/Cars"), (std::vector<std::string>{"car0.bytes", "car1.bytes"}));
    EXPECT_EQ(resources.listFolder("Images/Cars/"), resources.listFolder("Images/Cars"));
    // An empty path lists the root itself. The outward link appears by name, although reading
    // through it is refused.
    EXPECT_EQ(resources.listFolder(""), (std::vector<std::string>{"Images", "Texts", "linkOut"}));
    EXPECT_TRUE(resources.listFolder("Nothing").empty());
}

TEST_F(ResourcesFixture, PathsNeverLeaveTheAssetRoot) {
    Resources resources(assets.path());
    // Even "Images/..", which lands back on the root, is refused. The last entry is 22 characters
    // of a real file's path, a zero and an x, so code that stopped at the zero would open
    // car0.bytes.
    std::string escapes[] = {
        "../" + outside.path().filename().string() + "/secret.txt",
        "Images/../../" + outside.path().filename().string() + "/secret.txt",
        "Images/..",
        "..",
        (outside / "secret.txt").string(),
        "/etc/passwd",
        "linkOut/secret.txt",
        "Images/secretLink",
        std::string("Images/Cars/car0.bytes\0x", 24),
    };
    for (const auto& path : escapes) {
        EXPECT_FALSE(resources.resolve(path)) << path;
        EXPECT_FALSE(resources.readBytes(path)) << path;
        EXPECT_FALSE(resources.exists(path)) << path;
        EXPECT_TRUE(resources.listFolder(path).empty()) << path;
    }
    // ".." inside a name is an ordinary name.
    assets.write("Images/a..b", "dots");
    EXPECT_EQ(resources.readText("Images/a..b"), "dots");
}

TEST_F(ResourcesFixture, RootComesFromTheEnvironment) {
    setenv("CARWASH_ASSETS", assets.path().c_str(), 1);
    EXPECT_EQ(Resources::defaultRoot(), assets.path());
    // The fallback shows only with the variable unset; this also keeps the setting from reaching
    // later tests in the same process.
    unsetenv("CARWASH_ASSETS");
    EXPECT_EQ(Resources::defaultRoot().filename(), "assets");
}

TEST_F(ResourcesFixture, LoadersAreCalledOncePerPathAndType) {
    struct Blob {
        std::string text;
    };
    Resources resources(assets.path());
    EXPECT_EQ(resources.load<Blob>("Images/Cars/car0.bytes"), nullptr); // no loader yet
    int calls = 0;
    resources.setLoader<Blob>([&calls](Resources& self, const std::string& path) -> std::shared_ptr<Blob> {
        ++calls;
        auto text = self.readText(path);
        return text ? std::make_shared<Blob>(Blob{*text}) : nullptr;
    });
    // This path gave null before the loader was set, so that miss must not have been remembered.
    auto first = resources.load<Blob>("Images/Cars/car0.bytes");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "zero");
    EXPECT_EQ(resources.load<Blob>("Images/Cars/car0.bytes"), first);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(resources.load<Blob>("missing"), nullptr);
    EXPECT_EQ(resources.load<Blob>("missing"), nullptr);
    EXPECT_EQ(calls, 3); // failures are not cached
    resources.clearCache();
    // Holding first keeps its address from being reused, so a different pointer proves a new
    // object.
    EXPECT_NE(resources.load<Blob>("Images/Cars/car0.bytes"), first);
}

TEST_F(ResourcesFixture, ReleasingKeepsWhatIsStillHeld) {
    struct Blob {
        std::string text;
    };
    Resources resources(assets.path());
    int calls = 0;
    resources.setLoader<Blob>([&calls](Resources&, const std::string& path) {
        ++calls;
        return std::make_shared<Blob>(Blob{path});
    });
    auto held = resources.load<Blob>("Images/Cars/car0.bytes");
    resources.load<Blob>("Images/Cars/car1.bytes"); // used once, by nobody now
    EXPECT_EQ(resources.releaseUnused(), 1u);
    EXPECT_EQ(resources.load<Blob>("Images/Cars/car0.bytes"), held) << "a value in use is not loaded again";
    EXPECT_EQ(calls, 2);
    resources.load<Blob>("Images/Cars/car1.bytes");
    EXPECT_EQ(calls, 3) << "the released one is loaded afresh";
}

TEST_F(ResourcesFixture, ReleasingLetsGoAValueHeldOnlyByAnotherCachedValue) {
    struct Picture {
        int id = 0;
    };
    struct Framed {
        std::shared_ptr<Picture> picture;
    };
    Resources resources(assets.path());
    resources.setLoader<Picture>([](Resources&, const std::string&) { return std::make_shared<Picture>(); });
    // This loader calls load again from inside a load, so both types end up cached under the same
    // path.
    resources.setLoader<Framed>([](Resources& r, const std::string& path) {
        return std::make_shared<Framed>(Framed{r.load<Picture>(path)});
    });
    // The temporary Framed pointer dies with this statement, and a weak pointer owns nothing, so
    // only the cache keeps the two values alive.
    std::weak_ptr<Picture> picture = resources.load<Framed>("Images/Cars/car0.bytes")->picture;
    // The picture has two owners, the cache and the Framed value, so it becomes unused only once
    // the Framed value is dropped; both must go in one call.
    EXPECT_EQ(resources.releaseUnused(), 2u);
    EXPECT_TRUE(picture.expired()) << "the picture goes with the only value that held it";
}
