// In every GoogleTest program: a test whose need is missing when it runs
// is skipped, saying where to get it, as tests/needs.sh skips a command's
// (cmake/testing.cmake): that script makes the test's TMPDIR and checks
// VORMIKAN_NEEDS before any test.

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

class Needs : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The script's path through the environment, whatever characters it holds.
        setenv("VORMIKAN_NEEDS_SCRIPT", VORMIKAN_NEEDS_SCRIPT, 1);
        std::fflush(stdout);
        const int status = std::system("exec sh \"$VORMIKAN_NEEDS_SCRIPT\"");
        if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 77)
            std::_Exit(77);
        if (status != 0) {
            std::fprintf(stderr, "tests/needs.sh failed (%d)\n", status);
            std::_Exit(1);
        }
    }
};

::testing::Environment* const needs = ::testing::AddGlobalTestEnvironment(new Needs);

} // namespace
