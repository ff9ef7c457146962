/*
 * Gives static access to the current settings store: a read hands the caller's default through,
 * while a write sets its value and saves in the same call, so a series of writes costs one save
 * each.
 */
#include "game/flow/config_main.h"

#include "engine/platform/prefs.h"

namespace game {

bool ConfigMain::isInit = false;

void ConfigMain::Init() { isInit = true; }

void ConfigMain::SetInt(const std::string& key, int val) {
    eng::IPrefs& store = eng::Prefs::current();
    store.setInt(key, val);
    store.save();
}

void ConfigMain::SetFloat(const std::string& key, float val) {
    eng::IPrefs& store = eng::Prefs::current();
    store.setFloat(key, val);
    store.save();
}

int ConfigMain::GetInt(const std::string& key, int defVal) { return eng::Prefs::current().getInt(key, defVal); }
float ConfigMain::GetFloat(const std::string& key, float defVal) {
    return eng::Prefs::current().getFloat(key, defVal);
}

} // namespace game
