/*
 * Checks the panel name at start and, for a known one, runs a routine that waits for the SDK, lets
 * a delay pass and then makes one call on the centre.
 */
#include "sdk/ui/panel_opener.h"

#include "engine/core/log.h"
#include "engine/flow/routine.h"
#include "sdk/core/zanu_center.h"

namespace zanu {

bool PanelOpener::IsKnown(const std::string& _name) {
    return _name == "settings" || _name == "quit" || _name == "rate";
}

void PanelOpener::start() {
    if (!IsKnown(m_panel)) {
        eng::Log::error("PanelOpener: no SDK panel \"", m_panel, "\"");
        return;
    }
    startRoutine(Open());
}

eng::Routine PanelOpener::Open() {
    std::function<bool()> started = [] { return ZanuCenter::_this() != nullptr; };
    co_await eng::until(started);
    co_await eng::realSeconds(kDelay);
    IZanuCenter* center = ZanuCenter::_this();
    // Read only after the wait and tested again, since the centre may have gone during the delay.
    if (!center) co_return;
    if (m_panel == "settings") center->LoadScenaSetting(nullptr, nullptr);
    else if (m_panel == "quit") ZanuCenter::_thisExtra()->AppQuitTry(nullptr);
    else if (m_panel == "rate") ZanuCenter::_thisExtra()->RateApp(nullptr);
}

} // namespace zanu
