/*
 * Feeds stored input files to the plist parser again, so that input which once failed keeps giving
 * a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/files/plist.h"
#include "tests/support/log_capture.h"

namespace {
std::string readRegression(const std::string& name) {
    std::ifstream in(std::string(VINTARO_FUZZ_REGRESSIONS) + "/" + name, std::ios::binary);
    // Reads the bytes as they are; a file that cannot be opened gives an empty string rather than
    // an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Reals beyond the range of an integer once overflowed a conversion while being read.
TEST(FuzzRegressions, PlistRealsOutOfIntegerRange) {
    std::optional<engine::PlistValue> value = engine::parsePlist(readRegression("plist_huge_real.plist"));
    ASSERT_TRUE(value);
    const engine::PlistValue::Array& reals = value->asArray();
    ASSERT_EQ(reals.size(), 3u);
    EXPECT_EQ(reals[0].asNumber(), 3.2e52);
    // 3.2e52 fits no 64-bit integer, so asInteger() returns the fallback it was given, while
    // asNumber() keeps the value.
    EXPECT_EQ(reals[0].asInteger(-1), -1);
    EXPECT_EQ(reals[1].asInteger(-1), -1);
    EXPECT_TRUE(std::isnan(reals[2].asNumber()));
    EXPECT_EQ(reals[2].asInteger(-1), -1);
}
