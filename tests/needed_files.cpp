// In every GoogleTest program: a file of a tool that the program's tests
// need, found when the build was configured but gone when they run (a tool
// uninstalled since, say), skips them, saying why, as where it was never
// there; it does not fail them. VORMIKAN_NEEDED names the files, a line
// each, its path, a tab and why it may be missing (cmake/testing.cmake),
// and status 77 is what CTest takes for a skip there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

class NeededFiles : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* const needed = std::getenv("VORMIKAN_NEEDED");
        std::istringstream lines(needed != nullptr ? needed : "");
        std::string line;
        while (std::getline(lines, line)) {
            const std::string::size_type tab = line.find('\t');
            const std::string path = line.substr(0, tab);
            if (path.empty() || std::filesystem::exists(path))
                continue;
            const std::string why = tab == std::string::npos ? "" : line.substr(tab + 1);
            std::printf("skipped: %s, which the build found when it was configured, is gone: %s\n",
                        path.c_str(), why.c_str());
            std::fflush(stdout);
            std::_Exit(77);
        }
    }
};

::testing::Environment* const needed_files =
    ::testing::AddGlobalTestEnvironment(new NeededFiles);

} // namespace
