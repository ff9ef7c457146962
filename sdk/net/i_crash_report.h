#pragma once
// Where the SDK's own fault reports go (the transport sends them as crash reports).
#include <string>

namespace zanu {

class ICrashReport {
public:
    virtual ~ICrashReport() = default;
    virtual void CrashError(const std::string& _className, const std::string& _methodName, const std::string& _code,
                            const std::string& _messageCodeError) = 0;
    virtual void CrashWarn(const std::string& _className, const std::string& _methodName, const std::string& _code,
                           const std::string& _messageCodeError) = 0;
};

/// The reporter in use: the transport once it exists, else none (reports are logged only).
class CrashReport {
public:
    static void SetTarget(ICrashReport* target);
    static ICrashReport* Target();
    static void Error(const std::string& _className, const std::string& _methodName, const std::string& _code,
                      const std::string& _messageCodeError);
    static void Warn(const std::string& _className, const std::string& _methodName, const std::string& _code,
                     const std::string& _messageCodeError);
};

} // namespace zanu
