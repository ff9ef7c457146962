/*
 * Writes each fault to the log, then hands it to the registered reporter if there is one.
 */
#include "engine/core/log.h"
#include "sdk/net/i_crash_report.h"

namespace zanu {
namespace {
// Not owned: it must be set back to null before the reporter is destroyed, or the next report
// would use a dangling pointer.
ICrashReport* g_target = nullptr;
}

void CrashReport::SetTarget(ICrashReport* target) { g_target = target; }
ICrashReport* CrashReport::Target() { return g_target; }

void CrashReport::Error(const std::string& _className, const std::string& _methodName, const std::string& _code,
                        const std::string& _messageCodeError) {
    // Logged before forwarding, so the record does not depend on a reporter.
    eng::Log::error("U_SDK: ", _className, ": ", _methodName, ": ", _code, ": ", _messageCodeError);
    if (g_target) g_target->CrashError(_className, _methodName, _code, _messageCodeError);
}

void CrashReport::Warn(const std::string& _className, const std::string& _methodName, const std::string& _code,
                       const std::string& _messageCodeError) {
    eng::Log::warning("U_SDK: ", _className, ": ", _methodName, ": ", _code, ": ", _messageCodeError);
    if (g_target) g_target->CrashWarn(_className, _methodName, _code, _messageCodeError);
}

} // namespace zanu
