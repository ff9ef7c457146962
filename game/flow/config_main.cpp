#include "game/flow/config_main.h"

#include <map>

namespace game {
namespace {

class MemoryConfigStore : public IConfigStore {
public:
    int getInt(const std::string& key, int fallback) const override {
        auto it = ints_.find(key);
        return it == ints_.end() ? fallback : it->second;
    }
    float getFloat(const std::string& key, float fallback) const override {
        auto it = floats_.find(key);
        return it == floats_.end() ? fallback : it->second;
    }
    void setInt(const std::string& key, int value) override { ints_[key] = value; }
    void setFloat(const std::string& key, float value) override { floats_[key] = value; }
    bool save() override { return true; }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

MemoryConfigStore g_memory;
IConfigStore* g_store = nullptr;

} // namespace

bool ConfigMain::isInit = false;

void ConfigMain::Init() { isInit = true; }
void ConfigMain::SetStore(IConfigStore* store) { g_store = store; }
IConfigStore& ConfigMain::Store() { return g_store ? *g_store : g_memory; }

void ConfigMain::SetInt(const std::string& key, int val) {
    Store().setInt(key, val);
    Store().save();
}

void ConfigMain::SetFloat(const std::string& key, float val) {
    Store().setFloat(key, val);
    Store().save();
}

int ConfigMain::GetInt(const std::string& key, int defVal) { return Store().getInt(key, defVal); }
float ConfigMain::GetFloat(const std::string& key, float defVal) { return Store().getFloat(key, defVal); }

} // namespace game
