// The harness itself: a GoogleTest program whose tests need two fixtures
// runs after both of them, because its helper keeps a list-valued property
// whole (gtest_discover_tests alone would keep only the first fixture).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Harness, RunsAfterBothOfItsFixtures)
{
    const std::string markers = VORMIKAN_HARNESS_MARKERS;
    EXPECT_TRUE(std::filesystem::exists(markers + "/a")) << "the first fixture did not run first";
    EXPECT_TRUE(std::filesystem::exists(markers + "/b")) << "the second fixture did not run first";
}

} // namespace
