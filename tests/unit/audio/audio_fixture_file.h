/*
 * Hands audio tests the raw bytes of a fixture, using the current directory as root when the
 * environment variable is unset.
 */
#pragma once
// Reads a sound file from tests/unit/audio/data (found through CARWASH_SOURCE_DIR).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng::test {

inline std::vector<std::uint8_t> readFixture(const char* file) {
    const char* root = std::getenv("CARWASH_SOURCE_DIR");
    std::string path = std::string(root ? root : ".") + "/tests/unit/audio/data/" + file;
    std::ifstream in(path, std::ios::binary);
    // A missing file is reported with its path but doesn't stop the caller, which then gets an
    // empty vector.
    EXPECT_TRUE(in.good()) << path;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace eng::test
