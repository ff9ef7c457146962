/*
 * Feeds hand-built Google Benchmark results to RatioReporter and checks the time it keeps for a
 * benchmark name. A second test passes command lines to optionsFrom and looks at the colour bit.
 * No benchmark is run, so the timings are exact.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "bench/ratio_reporter.h"

namespace {

using carwash::bench::RatioReporter;
using Run = benchmark::BenchmarkReporter::Run;

// Google Benchmark stores the total time of all iterations in seconds, so 4 ms over 10 iterations
// becomes 0.04 and should be reported as 0.004 per iteration. An empty aggregate name makes a
// plain repetition row.
Run run(const char* name, double millisecondsPerIteration, int repetitions, const char* aggregate = "") {
    Run r;
    r.run_name.function_name = name;
    r.run_type = *aggregate ? Run::RT_Aggregate : Run::RT_Iteration;
    r.aggregate_name = aggregate;
    r.repetitions = repetitions;
    r.iterations = 10;
    r.time_unit = benchmark::kMillisecond;
    r.real_accumulated_time = millisecondsPerIteration * 10 / 1000.0;
    return r;
}

// The reporter keeps a pointer to the stream, so out must outlive it.
RatioReporter quietReporter(std::ostringstream& out) {
    RatioReporter r(benchmark::ConsoleReporter::OO_None, nullptr);
    r.SetOutputStream(&out);
    r.SetErrorStream(&out);
    return r;
}

TEST(RatioReporter, OneTimePerBenchmarkTheMedianOfRepetitions) {
    std::ostringstream out;
    RatioReporter r = quietReporter(out);
    r.ReportRuns({run("BM_Single", 4, 1)});
    // Three repetitions, then their aggregates as Google Benchmark reports them.
    r.ReportRuns({run("BM_Repeated", 30, 3), run("BM_Repeated", 20, 3), run("BM_Repeated", 10, 3)});
    r.ReportRuns({run("BM_Repeated", 20, 3, "mean"), run("BM_Repeated", 20, 3, "median"),
                  run("BM_Repeated", 8.2, 3, "stddev"), run("BM_Repeated", 41, 3, "cv")});
    // With one repetition there is no median row, so the plain row supplies the time.
    EXPECT_DOUBLE_EQ(r.seconds("BM_Single"), 0.004);
    EXPECT_DOUBLE_EQ(r.seconds("BM_Repeated"), 0.020);  // the median row, not the last repetition
    EXPECT_EQ(r.all().size(), 2u) << "no rows for the mean, the spread or the cv";
    // An unknown name yields zero instead of an error, so a caller that divides by the result must
    // check it first.
    EXPECT_EQ(r.seconds("BM_Missing"), 0.0);
}

TEST(RatioReporter, ColoursFollowTheColourFlag) {
    struct Case {
        std::vector<const char*> args;
        bool colour;
    };
    for (const Case& c : {Case{{"bench", "--benchmark_color=false"}, false}, Case{{"bench", "--benchmark_color=no"}, false},
                          Case{{"bench", "--benchmark_color=true"}, true}, Case{{"bench", "--benchmark_color=yes"}, true}}) {
        std::vector<char*> argv;
        // The cast only fits the argv signature; these are string literals and must not be written
        // to.
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        const auto options = RatioReporter::optionsFrom(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ((options & benchmark::ConsoleReporter::OO_Color) != 0, c.colour) << c.args.back();
    }
}

} // namespace
