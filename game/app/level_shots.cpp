/*
 * Polls the running level every frame and turns it into at most one picture request per level
 * object, then passes the collected paths to ContactStrip. start() notes the album's newest photo
 * so that WriteStrip() can later tell whether the run took another. Pictures are requested through
 * requestScreenshot, and without it no path is collected. The strip depends on a known lastFrame,
 * while pictures of finished or switching levels do not.
 */
#include "game/app/level_shots.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/app/contact_strip.h"
#include "game/flow/game_main_class.h"
#include "game/photos/photo_album.h"
#include "game/scenes/introduction_dirty_main.h"
#include "game/scenes/introduction_general.h"
#include "game/toolkit/button_general.h"
#include "game/workshop/workshop_general.h"

namespace game {

namespace {
// Levels without a case share "level"; the running number in the file name keeps their pictures
// apart.
const char* LevelName(LEVEL_TYPE level) {
    switch (level) {
    case LEVEL_TYPE::Menu: return "menu";
    case LEVEL_TYPE::CarSelect: return "car_select";
    case LEVEL_TYPE::Workshop_Wash: return "washing";
    case LEVEL_TYPE::Workshop_Paint: return "painting";
    case LEVEL_TYPE::Street: return "street";
    case LEVEL_TYPE::Introduction: return "introduction";
    default: return "level";
    }
}
} // namespace

namespace {
/// The moment a level shows what was done in it: a workshop stage when Next is pressed,
/// the introduction when the car is fully dirty.
bool DoneInLevel(GameMainClass& level) {
    if (auto* workshop = dynamic_cast<Workshop_General*>(&level)) {
        const ButtonGeneral* next = workshop->button_Next.get();
        // A workshop with no Next button never counts as done here, so its picture waits for the
        // level switch or the run's end.
        return next && next->ButtonState() == OBJECT_STATE::hide_progress;
    }
    if (auto* intro = dynamic_cast<Introduction_General*>(&level))
        for (const Introduction_DirtyMain* location : {intro->script_Location0.get(), intro->script_Location1.get()})
            if (location && location->node().activeSelf() && location->carDityValue >= 1) return true;
    return false;
}
} // namespace

void LevelShots::start() {
    if (const PhotoAlbum* album = PhotoAlbum::current()) {
        const auto newest = album->Newest(1);
        if (!newest.empty()) photoAtStart_ = newest.front();
    }
}

void LevelShots::update() {
    // The run's frame, not this component's: the game scene starts after the service layer's.
    frame_ = static_cast<int>(eng::Time::current().frameCount);
    GameMainClass* level = GameMainClass::instance.get();
    if (level && level != shotLevel_) {
        const bool switching = level->levelToLoad != LEVEL_TYPE::None || DoneInLevel(*level);
        // With lastFrame 600 the picture is requested at frame 598 and the strip is built at 599,
        // leaving a frame between them.
        const bool runEnding = lastFrame > 0 && frame_ == lastFrame - 2;
        if (switching || runEnding) {
            // Marked before shooting, so a level is tried once even if its picture fails.
            shotLevel_ = level;
            Shoot(level->curentLevel);
        }
    }
    if (lastFrame > 0 && frame_ == lastFrame - 1 && stripPath_.empty()) WriteStrip();
}

void LevelShots::Shoot(LEVEL_TYPE level) {
    if (!requestScreenshot) return;
    if (shots_.empty()) {
        // The folder is made when first needed, parents included.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // A failure is only logged; the request still goes out.
        if (ec) eng::Log::error("carwash: cannot make the folder ", folder, " for the pictures: ", ec.message());
    }
    char name[64];
    // The number is taken before the path is added: a third picture, of Workshop_Wash, becomes
    // "/play_03_washing.png".
    std::snprintf(name, sizeof name, "/play_%02zu_%s.png", shots_.size() + 1, LevelName(level));
    const std::string path = folder + name;
    shots_.push_back(path);
    // The callback holds its own copy of the path because it may run after this method has
    // returned.
    requestScreenshot(path, [path](bool ok) {
        if (ok) eng::Log::info("carwash: wrote ", path);
    });
}

void LevelShots::WriteStrip() {
    const std::string path = folder + "/play_contact_strip.png";
    // The photo the run took last closes the strip.
    std::vector<std::string> pictures = shots_;
    if (const PhotoAlbum* album = PhotoAlbum::current()) {
        const auto newest = album->Newest(1);
        // If the album had no photo at the start, photoAtStart_ is empty and whatever photo is
        // newest now counts as new.
        if (!newest.empty() && newest.front() != photoAtStart_) pictures.push_back(newest.front().string());
    }
    if (!ContactStrip::Write(pictures, path)) {
        eng::Log::error("carwash: no contact strip written");
        return;
    }
    stripPath_ = path;
    std::printf("Play-through pictures: %s (one per level: %s/play_NN_<level>.png)\n", path.c_str(), folder.c_str());
    std::fflush(stdout);
}

} // namespace game
