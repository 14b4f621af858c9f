// The tool built for 16-bit DOS from the same source with Open Watcom, run on
// DOS: its listing, and how it ends when the disk is full.

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dos_test.h"
#include "files.h"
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
void writes_the_host_listing_with_dos_line_ends(Dos dos)
{
    const std::string expected = with_crlf(host_listing());
    TemporaryFolder folder("dos-build");
    const DosRun run = run_on_dos(dos, dos_executable, folder.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_TRUE(run.out == expected) << first_difference(run.out, expected);
    EXPECT_EQ(run.exit_code, 0);
    if (run.err_captured) {
        EXPECT_EQ(run.err, "");
    }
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
    EXPECT_TRUE(fat_tool("mdir", {"-i", image, "::"}, &listing));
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
    const char* name;
    long room_left;  // free bytes before the run; -1: all of a new floppy
    int exit_code;
};

// A 360 KB floppy has clusters of 1,024 bytes; the listing with CR LF takes
// 5,774 bytes, six of them.
const long cluster = 1024;
const FloppyCase kernel_floppies[] = {
    {"a_new_floppy", -1, 0},
    {"no_byte_free", 0, 1},
    {"one_cluster_free", cluster, 1},
    {"five_clusters_free", 5 * cluster, 1},  // one fewer than the listing needs
    {"six_clusters_free", 6 * cluster, 0},   // just enough
};
// DOSBox's write call reports a write to a full floppy as complete, so only
// a floppy with some room left shows the failure there; the FreeDOS kernel
// runs the whole table.
const FloppyCase dosbox_floppies[] = {
    {"a_new_floppy", -1, 0},
    {"two_clusters_free", 2 * cluster, 1},
};

// The table of the floppies each DOS is run with.
std::vector<FloppyCase> floppies(Dos dos)
{
    if (dos == Dos::dosbox)
        return {std::begin(dosbox_floppies), std::end(dosbox_floppies)};
    return {std::begin(kernel_floppies), std::end(kernel_floppies)};
}

void ends_with_exit_code_1_where_the_disk_is_full(Dos dos, const FloppyCase& c)
{
    const std::string expected = with_crlf(host_listing());
    TemporaryFolder folder("floppy");
    const std::string image = folder.path() + "/DATA.IMG";
    ASSERT_TRUE(fat_tool("mkfs.fat", {"-C", image, "360"}));
    if (c.room_left >= 0) {
        const std::string filler = folder.path() + "/FILLER.BIN";
        ASSERT_TRUE(write_file(
            filler, std::string(static_cast<std::size_t>(free_bytes(image) - c.room_left), 'x')));
        ASSERT_TRUE(fat_tool("mcopy", {"-i", image, filler, "::FILLER.BIN"}));
        ASSERT_EQ(free_bytes(image), c.room_left);
    }

    const DosRun run = run_on_dos(dos, dos_executable, folder.path() + "/dos", image);
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_EQ(run.exit_code, c.exit_code);
    if (run.err_captured) {
        if (c.exit_code == 0) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(std::regex_match(
                run.err, std::regex("vormikan: write error(: [^\r\n]+)?\r\n")))
                << run.err;
        }
    }
    // DOSBox 0.74 may damage an image that fills up: only a roomy one's
    // bytes are judged there.
    if (dos == Dos::dosbox && c.exit_code != 0)
        return;
    const std::string copy = folder.path() + "/OUT.TXT";
    ASSERT_TRUE(fat_tool("mcopy", {"-i", image, "::OUT.TXT", copy}));
    const std::string out = read_file(copy);
    if (c.exit_code == 0) {
        EXPECT_TRUE(out == expected) << first_difference(out, expected);
    } else {
        EXPECT_LT(out.size(), expected.size());
        EXPECT_TRUE(expected.compare(0, out.size(), out) == 0)
            << "not a prefix of the listing: " << first_difference(out, expected);
    }
}

[[maybe_unused]] const bool registered = [] {
    for (Dos dos : every_dos) {
        add_dos_test(dos, "DosBuild", "WritesTheHostListingWithDosLineEnds",
                     [=] { writes_the_host_listing_with_dos_line_ends(dos); });
        for (const FloppyCase& c : floppies(dos))
            add_dos_test(dos, "DosBuild", std::string("EndsWithExitCode1WhereTheDiskIsFull/") + c.name,
                         [=] { ends_with_exit_code_1_where_the_disk_is_full(dos, c); });
    }
    return true;
}();

} // namespace
