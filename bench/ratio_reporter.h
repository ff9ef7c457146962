#pragma once
// The console table, then lines of ratios printed by each benchmark program. One time stands for
// each benchmark: its only run, or with --benchmark_repetitions the median of the repetitions
// (never a single repetition, the mean, the spread or the cv). Colours follow --benchmark_color
// as Google Benchmark's own console output does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace carwash::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const RatioReporter&)>;

    RatioReporter(OutputOptions options, Summary summary)
        : ConsoleReporter(options), summary_(std::move(summary)) {}

    /// The console options the command line asks for (read before benchmark::Initialize).
    static OutputOptions optionsFrom(int argc, char** argv) {
        std::string color = "auto";
        bool tabular = false;
        for (int i = 1; i < argc; ++i) {
            const char* a = argv[i];
            if (std::strncmp(a, "--benchmark_color=", 18) == 0) color = a + 18;
            if (std::strncmp(a, "--benchmark_counters_tabular=", 29) == 0) tabular = isTrue(a + 29);
        }
        bool useColor = false;
        if (color == "auto") {
            const char* term = std::getenv("TERM");
            useColor = isatty(fileno(stdout)) && term && std::strcmp(term, "dumb") != 0;
        } else {
            useColor = isTrue(color);
        }
        return static_cast<OutputOptions>((useColor ? OO_Color : OO_None) | (tabular ? OO_Tabular : OO_None));
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!(single || median) || run.iterations == 0 || run.error_occurred) continue;
            seconds_[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (summary_) {
            std::printf("\n");
            summary_(*this);
        }
    }

    /// Seconds per iteration of `name`, or 0 when it did not run.
    double seconds(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }
    const std::map<std::string, double>& all() const { return seconds_; }

private:
    static bool isTrue(const std::string& v) { return v == "true" || v == "yes" || v == "1" || v == "on"; }

    Summary summary_;
    std::map<std::string, double> seconds_;
};

} // namespace carwash::bench
