/*
 * Holds two car numbers in static members and mirrors one of them to the settings store, which the
 * getter reads on its first call only until Reset.
 */
#include "game/flow/config_games.h"

#include "game/flow/config_main.h"

namespace game {

namespace {
constexpr const char* kPrevPlayCarKey = "prevPlayCarID";
}

int ConfigGames::selectedCarID = 1;
bool ConfigGames::isInit = false;
int ConfigGames::prevPlayCarID = 1;

void ConfigGames::Init() {
    if (isInit) return;
    isInit = true;
    prevPlayCarID = ConfigMain::GetInt(kPrevPlayCarKey, 1);
}

int ConfigGames::PrevPlayCarID() {
    Init();
    return prevPlayCarID;
}

void ConfigGames::PrevPlayCarID(int value) {
    // Counts as loaded, so a later read won't go back to the store.
    isInit = true;
    prevPlayCarID = value;
    ConfigMain::SetInt(kPrevPlayCarKey, value);
}

void ConfigGames::Reset() {
    isInit = false;
    prevPlayCarID = 1;
    selectedCarID = 1;
}

} // namespace game
