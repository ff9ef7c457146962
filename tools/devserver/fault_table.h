#pragma once
// Faults injected into the replies of chosen endpoints, set from the command line
// ("--fault ENDPOINT=status:500,count:1") or through the admin endpoint.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Fault {
    std::string endpoint;   ///< path pattern (see path_pattern.h)
    int status = 0;         ///< reply with this HTTP status instead; 0 keeps the normal one
    int delayMs = 0;        ///< wait this long before replying (or dropping)
    bool drop = false;      ///< close the connection without any reply
    bool badGzip = false;   ///< body marked as gzip that does not decompress
    bool garbage = false;   ///< body replaced by bytes that are not the documented reply
    bool endless = false;   ///< a body that never ends (sent until the client hangs up)
    std::optional<std::string> body; ///< body replaced by this text (e.g. a partial {"Result":n})
    int count = -1;         ///< how many matching requests it still applies to; -1 until cleared

    /// Short text of what the fault does ("delay:200,status:500"), as written to the record.
    std::string describe() const;
};

/// Parses "ENDPOINT=item,item,..." (items: status:N, delay:MS, drop, badgzip, garbage, endless, body:TEXT, count:N;
/// a body given this way cannot hold a comma: use the admin JSON for those).
/// Returns the fault, or nothing with a reason in `error`.
std::optional<Fault> parseFaultArgument(const std::string& text, std::string& error);

/// Parses the admin endpoint's JSON: one fault object or an array of them.
std::optional<std::vector<Fault>> parseFaultJson(const std::string& json, std::string& error);

/// Thread-safe list of active faults; the first matching one with uses left applies.
class FaultTable {
public:
    void add(Fault fault);
    /// Removes the faults whose endpoint pattern is exactly `endpoint`, or all when it is empty.
    void clear(const std::string& endpoint = {});
    /// The fault for this request path, using up one of its applications.
    std::optional<Fault> take(const std::string& path);
    std::string toJson() const;

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};

} // namespace devserver
