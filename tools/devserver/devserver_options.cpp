#include "tools/devserver/devserver_options.h"

#include <charconv>

namespace devserver {
namespace {
// The whole text must be a number: "80x" stops before the end and is refused. out may be
// overwritten even on failure, so a caller must not use it then.
bool parseBounded(const std::string& text, int low, int high, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= low && out <= high;
}
} // namespace

std::string devServerUsage() {
    return "usage: carwash-devserver [--port N] [--quiet] [--scenario FILE] [--assets DIR]\n"
           "                         [--fault ENDPOINT=ITEM[,ITEM...]]... [--max-seconds N] [--exit-on-stdin-eof]\n"
           "                         [--header-timeout MS] [--max-connections N] [--body-budget KB]\n"
           "  fault items: status:CODE delay:MS drop badgzip garbage endless body:TEXT count:N\n";
}

std::optional<DevServerOptions> parseDevServerOptions(const std::vector<std::string>& args, std::string& error) {
    DevServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--exit-on-stdin-eof") {
            options.exitOnStdinEof = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--port") {
            if (!value(text)) return std::nullopt;
            if (!parseBounded(text, 0, 65535, options.port)) return error = "--port must be 0..65535", std::nullopt;
        } else if (arg == "--max-seconds") {
            if (!value(text)) return std::nullopt;
            if (!parseBounded(text, 0, 86400 * 7, options.maxSeconds))
                return error = "--max-seconds must be a whole number of seconds", std::nullopt;
        } else if (arg == "--header-timeout") {
            if (!value(text)) return std::nullopt;
            if (!parseBounded(text, 1, 600000, options.headerTimeoutMs))
                return error = "--header-timeout must be 1..600000 milliseconds", std::nullopt;
        } else if (arg == "--max-connections") {
            if (!value(text)) return std::nullopt;
            if (!parseBounded(text, 1, 4096, options.maxConnections))
                return error = "--max-connections must be 1..4096", std::nullopt;
        } else if (arg == "--body-budget") {
            if (!value(text)) return std::nullopt;
            if (!parseBounded(text, 1, 4 * 1024 * 1024, options.bodyBudgetKb))
                return error = "--body-budget must be 1..4194304 kB", std::nullopt;
        } else if (arg == "--scenario") {
            if (!value(options.scenarioFile)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (arg == "--fault") {
            if (!value(text)) return std::nullopt;
            auto fault = parseFaultArgument(text, error);
            if (!fault) return error = "--fault " + text + ": " + error, std::nullopt;
            options.faults.push_back(std::move(*fault));
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return options;
}

} // namespace devserver
