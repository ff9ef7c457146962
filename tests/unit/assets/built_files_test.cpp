// Every asset the game and the service layer load by name exists in the built asset folder,
// decodes, and has the size or length the code relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/mixer.h"
#include "tools/contactsheet/asset_catalogue.h"
#include "tools/contactsheet/image_probe.h"
#include "tools/contactsheet/wav_probe.h"

namespace fs = std::filesystem;

namespace {

// Without CARWASH_ASSETS the path is relative, so the tests must then run from the directory that
// holds the assets folder.
std::string root() {
  const char* dir = std::getenv("CARWASH_ASSETS");
  return dir ? dir : "assets";
}

fs::path at(const std::string& rel) { return fs::path(root()) / rel; }

// Parses with exceptions off: a missing or malformed file gives a discarded value, for which
// is_array() and is_object() are false, so a test fails on its own assertion instead of by a
// throw.
nlohmann::json readJson(const std::string& rel) {
  std::ifstream in(at(rel));
  return nlohmann::json::parse(in, nullptr, false);
}

// Decodes an image; width/height 0 accept any size.
void expectImage(const std::string& rel, int width = 0, int height = 0) {
  SCOPED_TRACE(rel);
  assetprobe::Image img = assetprobe::loadImage(at(rel).string());
  // A fatal assertion in a helper leaves just the helper, so the calling test goes on to its next
  // image and one run reports all the broken ones.
  ASSERT_TRUE(img.ok()) << "missing or not decodable";
  if (width) {
    EXPECT_EQ(img.width, width);
  }
  if (height) {
    EXPECT_EQ(img.height, height);
  }
}

// Opacity from 0 to 1 of one pixel, with y counted upwards. Rows are stored top first, so in an
// image 100 high yFromBottom 0 reads row 99. Each pixel has four bytes with alpha last, hence the
// + 3. There is no bounds check: x and y must lie inside a decoded image.
float alphaAt(const assetprobe::Image& img, int x, int yFromBottom) {
  return img.rgba[(static_cast<size_t>(img.height - 1 - yFromBottom) * img.width + x) * 4 + 3] / 255.0f;
}

// Goes through the car list once, checking each body as it goes and collecting the wheel images in
// a set, so a wheel shared by several cars is decoded once, after the loop.
TEST(BuiltAssets, CarsHaveMatchingLayersWheelsAndFaces) {
  nlohmann::json cars = readJson("Data/cars.json");
  ASSERT_TRUE(cars.is_array());
  ASSERT_GE(cars.size(), 6u);
  bool hasTank = false;
  std::set<std::string> wheelImages;
  for (size_t i = 0; i < cars.size(); ++i) {
    const auto& car = cars[i];
    int id = car["id"];
    // The first entry has id 1. The id also names the folder and both layer files, so a gap or a
    // swapped entry would pair a car with another car's images.
    EXPECT_EQ(id, static_cast<int>(i) + 1) << "car ids run 1 ... N without gaps";
    std::string folder = "Images/Cars/v_" + std::to_string(id) + "/";
    SCOPED_TRACE(folder);
    auto back = assetprobe::loadImage(at(folder + "v_back" + std::to_string(id) + ".bytes").string());
    auto front = assetprobe::loadImage(at(folder + "v_front" + std::to_string(id) + ".bytes").string());
    ASSERT_TRUE(back.ok());
    ASSERT_TRUE(front.ok());
    EXPECT_EQ(back.width, front.width);
    EXPECT_EQ(back.height, front.height);
    // 1.3 ... 1.7 world units long at 400 px per unit, standing on the bottom edge.
    EXPECT_GE(back.width, 520);
    // The bounds follow from the scale: 1.3 x 400 = 520 and 1.7 x 400 = 680. The heights below are
    // 0.6 to 0.95 units.
    EXPECT_LE(back.width, 680);
    EXPECT_GE(back.height, 240);
    EXPECT_LE(back.height, 380);
    EXPECT_GT(alphaAt(back, back.width / 2, back.height / 2), 0.9f) << "the body silhouette is the paint mask";
    // Height - 1 counted from the bottom is the top row, so this is the top left corner.
    EXPECT_EQ(alphaAt(back, 0, back.height - 1), 0.0f) << "corners stay transparent";
    for (const auto& wheel : car["wheels"]) {
      std::string image = wheel["image"];
      // A wheel with a texture name must come from this car's own folder. One with an empty name
      // may use any image, as long as that decodes in the loop further down.
      if (!wheel["textureName"].get<std::string>().empty()) {
        EXPECT_EQ(image, folder + wheel["textureName"].get<std::string>() + ".bytes");
      }
      wheelImages.insert(image);
    }
    if (car.contains("cannon")) hasTank = true;
  }
  EXPECT_TRUE(hasTank);
  for (const auto& w : wheelImages) expectImage(w);
  int carSpecific = 0;
  // rfind with position 0 tests for a prefix, and the resulting bool adds 0 or 1. As the set holds
  // each path once, this counts distinct images, not cars using them.
  for (const auto& w : wheelImages) carSpecific += w.rfind("Images/Cars/", 0) == 0;
  EXPECT_GE(carSpecific, 2);
  for (int d = 0; d < 6; ++d) expectImage("Game/Cars/Disks/disk_" + std::to_string(d) + ".png");
  for (const char* face : {"eyes_open", "eyes_sad", "eyes_closed", "mouth_happy", "mouth_happy_1", "mouth_smile",
                           "mouth_smile_1", "mouth_sad", "mouth_sad_1"})
    expectImage(std::string("Game/Cars/Face/") + face + ".png");
  for (const char* part : {"Game/Cars/Tank/barrel.png", "Game/Cars/Tank/muzzle_flash.png", "Game/Effects/dust.png",
                           "Game/Cars/trail.png", "Game/Cars/trail_mask.png"})
    expectImage(part);
}

TEST(BuiltAssets, SharedWashingImagesStickersAndPalette) {
  expectImage("Images/Common/wheel.bytes");
  for (const char* t : {"washing_dirt_brush", "washing_dirt_sprayer", "washing_dirt_wisp", "washing_foam", "washing_water"})
    expectImage(std::string("Images/Common/") + t + ".bytes");
  nlohmann::json stickers = readJson("Data/stickers.json");
  ASSERT_GE(stickers.size(), 8u);
  // The file number is the position in the list, from 0: eight stickers need painting_sticker_0 to
  // painting_sticker_7. Removing an entry from the middle shifts the images of those after it.
  for (size_t i = 0; i < stickers.size(); ++i)
    expectImage("Images/Stickers/painting_sticker_" + std::to_string(i) + ".bytes");
  nlohmann::json palette = readJson("Data/palette.json");
  ASSERT_GE(palette.size(), 10u);
  std::set<std::string> colours;
  for (const auto& p : palette) {
    colours.insert(p["hex"].get<std::string>());
    ASSERT_EQ(p["rgba"].size(), 4u);
    expectImage("Game/Workshop/Boards/swatch_" + std::to_string(p["id"].get<int>()) + ".png");
  }
  // The set drops repeats, so equal sizes mean unique colours. The hex values are compared as
  // text, so the same colour in different letter case would count as two.
  EXPECT_EQ(colours.size(), palette.size()) << "no colour twice";
}

TEST(BuiltAssets, ServiceLayerTexturesHaveTheirFixedSizes) {
  const std::string t = "Zanu/UI/Textures/";
  for (int k = 1; k <= 5; ++k) expectImage("Zanu/Services/Frames/Rate/Stars/" + std::to_string(k) + "_on.png", 90, 86);
  expectImage(t + "mr_bannerInstall.png", 256, 256);
  expectImage(t + "mr_variDar.png", 228, 40);
  expectImage(t + "mr_interClosed.png", 128, 128);
  expectImage(t + "mr_interClosedIcon.png", 55, 56);
  expectImage(t + "mr_interStar.png", 110, 100);
  expectImage(t + "mr_interInstallPortrait.png", 300, 100);
  // These are required to decode, but their size is left open.
  for (const char* n : {"mr_switchBg", "mr_switchPoint", "mr_music", "mr_sound", "mr_exit", "fader"}) expectImage(t + n + ".png");
  for (const char* n : {"mr_rect_180_angle_0_pivol_center", "mr_rect_180_angle_0_pivol_topLeft", "mr_rect_180_angle_0_pivol_topCenter",
                        "mr_rect_180_angle_0_pivol_bottonCenter", "mr_rect_180_angle_34_pivol_center"}) {
    auto img = assetprobe::loadImage(at(t + n + ".png").string());
    ASSERT_TRUE(img.ok()) << n;
    // Two borders take 60 + 60 = 120 pixels, so 121 is the smallest size that passes, with one
    // pixel left to stretch.
    EXPECT_GT(img.width, 120) << n << ": a 60 px nine-slice border on both sides needs a middle";
    EXPECT_GT(img.height, 120) << n;
    EXPECT_GT(alphaAt(img, img.width / 2, img.height / 2), 0.99f) << n;
  }
}

TEST(BuiltAssets, FlagsAreNamedByLanguageCode) {
  // Digits, an underscore, lower-case letters and ".png": "10_en.png" gives code 10, while
  // "en.png" or "10_EN.png" fails the test.
  const std::regex name("^([0-9]+)_[a-z]+\\.png$");
  std::set<int> codes;
  for (const auto& e : fs::directory_iterator(at("Zanu/Setting/iconFlag"))) {
    std::smatch m;
    std::string file = e.path().filename().string();
    ASSERT_TRUE(std::regex_match(file, m, name)) << file;
    int code = std::stoi(m[1]);
    EXPECT_LE(code, 42) << file;
    // Codes are compared as numbers, so "1_a.png" and "01_b.png" would clash. insert() returns
    // false in second when the code is already there.
    EXPECT_TRUE(codes.insert(code).second) << "two flags for code " << code;
    expectImage("Zanu/Setting/iconFlag/" + file);
  }
  EXPECT_GE(codes.size(), 10u);
  EXPECT_TRUE(codes.count(10)) << "English is the fallback language";
}

/// The packaged music, decoded as the game decodes it.
std::shared_ptr<eng::AudioClip> MusicClip() {
  std::ifstream in(at("Sounds/Music/0.ogg"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return eng::AudioClip::decode(bytes, "music");
}

// Largest absolute sample over all frames and channels, where 1.0 is full scale; a clip without
// frames gives 0.
float PeakOf(const eng::AudioClip& clip) {
  float peak = 0;
  for (std::int64_t i = 0; i < clip.samples(); ++i)
    for (int c = 0; c < clip.channels(); ++c) peak = std::max(peak, std::fabs(clip.sample(i, c)));
  return peak;
}

TEST(BuiltAssets, SoundsAreSoftLoopsOrOneShotsOfPlausibleLength) {
  // The resource is the path below Sounds/ without its extension. Loops may last 1 to 10 seconds,
  // one-shots at most 3; a new sound needs a row here to be checked by this test.
  struct Case { const char* resource; bool loop; double minSeconds, maxSeconds; };
  const Case cases[] = {
      {"Effects/autodrying", true, 1, 10}, {"Effects/autowash", true, 1, 10}, {"Effects/beep", false, 0.1, 2},
      {"Effects/button", false, 0.05, 1}, {"Effects/painting_brush", true, 1, 10}, {"Effects/painting_disk", false, 0.1, 3},
      {"Effects/painting_sticker", false, 0.1, 2}, {"Effects/washing_brush", true, 1, 10}, {"Effects/washing_wisp", true, 1, 10},
      {"Effects/Cars/Car_Move", true, 1, 10}, {"Effects/Cars/Car_Show_Complete", false, 0.1, 3}, {"Effects/fire", false, 0.1, 3},
      {"Effects/Cars/Tank_Move", true, 1, 10}, {"Effects/washing_sprayer", true, 1, 10},
      {"Effects/clean_ding", false, 0.1, 2}, {"Effects/cheer", false, 0.5, 2}, {"Effects/bush_rustle", false, 0.1, 2},
      {"Effects/Cars/Car_Giggle", false, 0.1, 2}, {"Effects/camera_shutter", false, 0.1, 1}};
  const float musicPeak = PeakOf(*MusicClip());
  for (const Case& c : cases) {
    std::string rel = std::string("Sounds/") + c.resource + ".wav";
    SCOPED_TRACE(rel);
    assetprobe::WavInfo w = assetprobe::readWav(at(rel).string());
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_GE(w.seconds(), c.minSeconds);
    EXPECT_LE(w.seconds(), c.maxSeconds);
    // -3 dBFS is 10^(-3/20), about 0.708, rounded up to 0.71.
    EXPECT_LE(w.peak, 0.71f) << "peaks at about -3 dBFS";
    if (c.resource[0] == 'E') {
      EXPECT_LT(w.peak, musicPeak) << "effects stay under the music's peak, so two at once never clip";
    }
    EXPECT_GE(w.peak, 0.1f) << "not silent";
    EXPECT_EQ(w.hasLoop, c.loop);
    if (c.loop) {
      EXPECT_EQ(w.loopStart, 0u);
      // The loop end in a WAV file names the last frame played, so a file of 44100 frames ends its
      // loop at 44099.
      EXPECT_EQ(w.loopEnd, w.frames - 1) << "the loop is the whole file";
      // When looping, the first sample follows the last, so a step between them is heard as a
      // click. One-shots are entered from and left to silence, so their two ends must each be near
      // zero instead.
      EXPECT_LT(std::fabs(w.lastSample - w.firstSample), 0.05f) << "no click at the seam";
    } else {
      EXPECT_LT(std::fabs(w.firstSample), 0.01f);
      EXPECT_LT(std::fabs(w.lastSample), 0.01f);
    }
  }
}

TEST(BuiltAssets, TheMusicIsAnOggLoopOfPlausibleLength) {
  const auto clip = MusicClip();
  ASSERT_TRUE(clip);
  const auto bytes = fs::file_size(at("Sounds/Music/0.ogg"));
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_GE(clip->length(), 30);
  EXPECT_LE(clip->length(), 120);
  // samples() counts frames, so the comparison is with a single 16-bit channel: 60 seconds at
  // 44100 Hz are 2,646,000 frames, and the file must stay below 1,323,000 bytes.
  EXPECT_LT(bytes, static_cast<std::uintmax_t>(clip->samples()) * 2 / 4) << "a quarter of its size as WAV at most";
  const float peak = PeakOf(*clip);
  EXPECT_LE(peak, 0.8f) << "about -3 dBFS (and what the encoding adds)";
  EXPECT_GE(peak, 0.1f) << "not silent";
  const int last = clip->channels() - 1;
  EXPECT_LT(std::fabs(clip->sample(clip->samples() - 1, last) - clip->sample(0, 0)), 0.1f)
      << "no click at the seam of the loop";
  EXPECT_FALSE(fs::exists(at("Sounds/Music/0.wav"))) << "one copy of the music";
}

/// Output of a looping voice of `clip` from `start` seconds over `seconds`, in 512-frame mixes.
std::vector<std::int16_t> PlayFrom(std::shared_ptr<const eng::AudioClip> clip, double start, double seconds) {
  eng::Mixer mixer;
  auto voice = std::make_shared<eng::AudioVoice>(std::move(clip));
  mixer.add(voice);
  voice->setLoop(true);
  voice->setTime(start);
  voice->play();
  // Rounded down to whole blocks of 512 frames, with two values per frame, so that the last mix
  // call still fits. At 44100 Hz, 4 seconds are 176400 frames, which makes 344 blocks or 352256
  // values.
  std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * eng::Mixer::kSampleRate) / 512 * 512 * 2);
  // The index counts values, not frames: a step of 1024 is one block of 512 stereo frames.
  for (std::size_t at = 0; at < out.size(); at += 1024) mixer.mix(out.data() + at, 512);
  return out;
}

// Renders the same stretch from a fully decoded clip and from a streamed one and wants identical
// output, so a decoder that loses or repeats even one frame at the seam or after a seek is caught.
TEST(BuiltAssets, TheStreamedMusicPlaysAsItsWholeDecodeOverTheSeamAndAfterAJump) {
  std::ifstream in(at("Sounds/Music/0.ogg"), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto whole = MusicClip();
  const auto streamed = eng::AudioClip::open(bytes, "music");
  ASSERT_TRUE(whole && streamed);
  ASSERT_TRUE(streamed->isStreamed());
  // Shows that the stream doesn't hold the decoded music: with 10 MB for the whole clip it must
  // stay under 1 MB.
  EXPECT_LT(streamed->heldBytes(), whole->heldBytes() / 10);
  const double length = whole->length();
  // The last two seconds, the seam, two seconds of the next loop; then from a point far in (a seek).
  for (const double start : {length - 2.0, length * 0.6}) {
    SCOPED_TRACE(start);
    const auto expected = PlayFrom(whole, start, 4.0);
    const auto got = PlayFrom(streamed, start, 4.0);
    std::size_t differing = 0;
    // Counted instead of asserted per sample, so a mismatch prints one number and not thousands of
    // failures.
    for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST(BuiltAssets, FontsAreTrueTypeFiles) {
  int fonts = 0;
  for (const auto& e : fs::directory_iterator(at("Fonts"))) {
    std::ifstream in(e.path(), std::ios::binary);
    // Zeroed, so an empty or unreadable file gives four zero bytes, which match none of the
    // accepted signatures.
    char magic[4] = {};
    in.read(magic, 4);
    std::string m(magic, 4);
    // The explicit length 4 is needed because the signature begins with a zero byte; as a plain C
    // string it would be empty.
    EXPECT_TRUE(m == std::string("\0\1\0\0", 4) || m == "ttcf" || m == "OTTO") << e.path();
    ++fonts;
  }
  EXPECT_GE(fonts, 5);
  EXPECT_TRUE(fs::exists(at("Fonts/Comfortaa-Regular.ttf")));
  EXPECT_TRUE(fs::exists(at("Fonts/wqy-microhei.ttc")));
}

TEST(BuiltAssets, OwnAdsMatchTheDevserverContract) {
  nlohmann::json games = readJson("devserver/ads/games.json");
  ASSERT_TRUE(games.is_array());
  ASSERT_GE(games.size(), 4u);
  int banners = 0;
  for (const auto& g : games) {
    std::string slug = g["slug"];
    // The store id is derived from the slug: "puzzle" must have "com.example.puzzle". The slug
    // also names the game's image folder.
    EXPECT_EQ(g["store_id"], "com.example." + slug);
    EXPECT_FALSE(g["title"].get<std::string>().empty());
    // A wide banner has the own banner's shape (6.4 : 1); a game without one is shown by its icon and screenshot.
    if (g.value("banner", false)) {
      ++banners;
      expectImage("devserver/ads/" + slug + "/banner.png", 640, 100);
    }
    expectImage("devserver/ads/" + slug + "/icon.png", 256, 256);
    expectImage("devserver/ads/" + slug + "/screenshot.png", 960, 540);
  }
  EXPECT_GE(banners, 1);
  // Strictly fewer than the games, so at least one has no banner: with four games, one to three
  // banners pass.
  EXPECT_LT(banners, static_cast<int>(games.size())) << "both banner variants are served";
}

TEST(BuiltAssets, ManifestListsEveryAssetWithinTheBudget) {
  nlohmann::json manifest = readJson("manifest.json");
  ASSERT_TRUE(manifest.is_object());
  std::map<std::string, nlohmann::json> listed;
  for (const auto& a : manifest["assets"]) listed[a["path"]] = a;
  auto actual = assetprobe::catalogue(root(), {"manifest.json"});
  // Equal counts, together with the lookup of each file below, make the two sets the same. A
  // manifest entry whose file is gone fails here: four entries against three files.
  EXPECT_EQ(listed.size(), actual.size());
  uint64_t total = 0;
  for (const auto& e : actual) {
    total += e.bytes;
    auto it = listed.find(e.path);
    ASSERT_NE(it, listed.end()) << e.path << " is not in the manifest";
    EXPECT_EQ(it->second["kind"], assetprobe::kindName(e.kind)) << e.path;
    if (e.kind == assetprobe::AssetKind::image) {
      EXPECT_TRUE(e.decoded) << e.path;
      EXPECT_EQ(it->second["width"], e.width) << e.path;
      EXPECT_EQ(it->second["height"], e.height) << e.path;
    }
    if (e.kind == assetprobe::AssetKind::sound) {
      // The manifest holds the duration as a decimal number, so a millisecond of rounding is
      // allowed.
      EXPECT_NEAR(it->second["duration"].get<double>(), e.seconds, 0.001) << e.path;
    }
  }
  // The limit is 30 MiB, or 31,457,280 bytes, over all catalogued files together.
  EXPECT_LE(total, 30u * 1024 * 1024);
  // The sheet lies beside the asset folder, not in it. With the default "assets" the parent path
  // is empty, so it is looked for in the working directory. A trailing slash in CARWASH_ASSETS
  // would make parent_path() return the folder itself.
  EXPECT_TRUE(fs::exists(fs::path(root()).parent_path() / "contact-sheet.png"));
}

}  // namespace
