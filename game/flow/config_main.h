#pragma once
// Game-wide values in the persistent settings store (eng::Prefs::current());
// every write is saved at once.
#include <string>

namespace game {

class ConfigMain {
public:
    static void Init();
    static void SetInt(const std::string& key, int val);
    static void SetFloat(const std::string& key, float val);
    static int GetInt(const std::string& key, int defVal);
    static float GetFloat(const std::string& key, float defVal);

private:
    static bool isInit;
};

} // namespace game
