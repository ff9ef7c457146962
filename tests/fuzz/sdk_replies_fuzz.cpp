// fuzz-libs: sdk engine_platform engine_base
// Any text given to the SDK's reply parsers (init, scenario, reward, rate,
// events) is a value or a parse failure, never a crash; a stored local
// store's state stays within its rules (session period at least 10).
#include <cstdlib>
#include <string>

#include "engine/platform/memory_prefs.h"
#include "sdk/core/db_local.h"
#include "sdk/net/t_bendrix_init.h"
#include "sdk/net/t_bendrix_scenario.h"
#include "sdk/net/t_events.h"
#include "sdk/net/t_rate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::MemoryPrefs prefs;
    zanu::dbLocal db(prefs);
    std::string error;

    const bool applied = zanu::TBendrix_Init::Parse(text, db);
    if (db._sessionPeriod() < 10) std::abort();
    zanu::TBendrix_Init init;
    if (zanu::TBendrix_Init::Read(text, init, error) != applied) std::abort();

    zanu::TBendrix_Scenario scenario;
    if (!zanu::TBendrix_Scenario::Read(text, scenario, error) && error.empty()) std::abort();
    zanu::TBendrix_Queue queue;
    zanu::TBendrix_Scenario::ReadQueue(text, queue, error);

    zanu::TBendrix_Reward::Parse(text, db);
    zanu::TRate::Parse(text);
    zanu::TEvents::Parse(text);
    zanu::TRate::ResetStatics();
    return 0;
}
