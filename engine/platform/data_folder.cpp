#include "engine/platform/data_folder.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::filesystem::path DataFolder::path() {
    if (const char* dir = nonEmptyEnv("CARWASH_DATA_DIR")) return dir;
    // Relative XDG values are invalid by the base-directory rules and are ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "carwash";
    if (const char* home = nonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local/share/carwash";
    return std::filesystem::current_path() / "carwash-data";
}

void DataFolder::persist() {
#ifdef __EMSCRIPTEN__
    // On the page's main thread, whichever thread saved.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module['carwashPersistData']) Module['carwashPersistData']();
    });
#endif
}

} // namespace eng
