#pragma once
// Runs a program to its end for a test: its standard output and error go into a log file.
#include <filesystem>
#include <string>
#include <vector>

namespace carwash::test {

struct ProgramRun {
    int exitCode = -1;        ///< -1 when it did not run or did not exit normally
    long maxResidentKiB = 0;  ///< the largest resident size it reached
    std::string log;          ///< what it wrote
};

/// Runs `program` with `args` (no shell), waits for it and reads its log back. `env` entries
/// ("NAME=value") replace or add to the environment the child inherits (so runs in threads of
/// their own can each have theirs).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& logFile, const std::vector<std::string>& env = {});

} // namespace carwash::test
