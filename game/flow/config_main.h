#pragma once
// Game-wide values in the persistent settings store; every write is saved at once.
#include <string>

#include "game/flow/i_config_store.h"

namespace game {

class ConfigMain {
public:
    static void Init();
    static void SetInt(const std::string& key, int val);
    static void SetFloat(const std::string& key, float val);
    static int GetInt(const std::string& key, int defVal);
    static float GetFloat(const std::string& key, float defVal);

    /// The store in use (not owned); null goes back to an in-memory store.
    static void SetStore(IConfigStore* store);
    static IConfigStore& Store();

private:
    static bool isInit;
};

} // namespace game
