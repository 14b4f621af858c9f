// The tool built for 16-bit DOS from the same source with Open Watcom, run on
// DOS itself, in DOSBox: its listing, and how it ends when the disk is full.

#include <string>

#include <gtest/gtest.h>

#include "dosbox.h"
#include "run_tool.h"

namespace {

const std::string dos_executable = VORMIKAN_DOS_EXECUTABLE;

std::string host_listing()
{
    const RunResult host = run_tool();
    EXPECT_EQ(host.exit_code(), 0);
    return host.out;
}

// DOS writes each line feed to a file as carriage return plus line feed, and
// that is all that may differ: a table computed with a 16-bit int, say,
// would not.
TEST(DosBuild, WritesTheHostListingWithDosLineEnds)
{
    const std::string expected = with_crlf(host_listing());
    TemporaryFolder drive_c("dos-build");
    const DosRun run = run_in_dosbox(dos_executable, drive_c.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_TRUE(run.out == expected) << first_difference(run.out, expected);
    EXPECT_EQ(run.errorlevel, "errorlevel 0");
}

// Runs a tool for FAT images, failing the test with its output.
::testing::AssertionResult fat_tool(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    std::string* out = nullptr)
{
    RunOptions options;
    options.arguments = arguments;
    options.set_environment = {"MTOOLS_SKIP_CHECK=1"};
    const RunResult run = run_program(program, options);
    if (out != nullptr)
        *out = run.out;
    if (run.exit_code() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program << " failed:\n" << run.out << run.err;
}

// The bytes left free on a FAT image, as mdir counts them.
long free_bytes(const std::string& image)
{
    std::string listing;
    EXPECT_TRUE(fat_tool(VORMIKAN_MDIR, {"-i", image, "::"}, &listing));
    const std::size_t end = listing.find("bytes free");
    EXPECT_NE(end, std::string::npos) << listing;
    std::size_t begin = listing.rfind('\n', end);
    begin = begin == std::string::npos ? 0 : begin + 1;
    std::string digits;
    for (std::size_t i = begin; i < end; ++i)
        if (listing[i] >= '0' && listing[i] <= '9')
            digits += listing[i];
    return digits.empty() ? -1 : std::stol(digits);
}

struct FloppyCase {
    const char* what;
    long room_left;             // free bytes before the run; -1: all of a new floppy
    const char* errorlevel;
};

// The listing with CR LF is about 6.6 KB: the full floppy takes its first
// clusters and then fails, the roomy one takes all of it.
const FloppyCase floppy_cases[] = {
    {"a roomy floppy", -1, "errorlevel 0"},
    {"a floppy with 2 KB left", 2048, "errorlevel 1"},
};

TEST(DosBuild, EndsWithErrorlevel1WhereTheDiskIsFull)
{
    const std::string expected = with_crlf(host_listing());
    for (const FloppyCase& c : floppy_cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder("floppy");
        const std::string image = folder.path() + "/A.IMG";
        ASSERT_TRUE(fat_tool(VORMIKAN_MKFS_FAT, {"-C", image, "360"}));
        if (c.room_left >= 0) {
            const long room = free_bytes(image);
            ASSERT_GT(room, c.room_left);
            const std::string filler = folder.path() + "/FILLER.BIN";
            ASSERT_TRUE(write_file(filler,
                                   std::string(static_cast<std::size_t>(room - c.room_left), 'x')));
            ASSERT_TRUE(fat_tool(VORMIKAN_MCOPY, {"-i", image, filler, "::FILLER.BIN"}));
            const long left = free_bytes(image);
            ASSERT_GT(left, 0);
            ASSERT_LT(left, static_cast<long>(expected.size()));
        }

        const DosRun run = run_in_dosbox(dos_executable, folder.path() + "/c", image);
        ASSERT_TRUE(run.ran) << run.problem;
        EXPECT_EQ(run.errorlevel, c.errorlevel);
        // DOSBox 0.74 may damage an image that fills up: only the roomy
        // one's bytes are judged.
        if (c.room_left < 0) {
            const std::string copy = folder.path() + "/OUT.TXT";
            ASSERT_TRUE(fat_tool(VORMIKAN_MCOPY, {"-i", image, "::OUT.TXT", copy}));
            const std::string out = read_file(copy);
            EXPECT_TRUE(out == expected) << first_difference(out, expected);
        }
    }
}

} // namespace
