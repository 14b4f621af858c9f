// The DOS runners themselves: tiny DOS programs of the test's own, which end
// with known exit codes, must come back with exactly those codes, and what
// they write with it.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "dos_test.h"
#include "files.h"
#include "run_tool.h"

namespace {

// Assembles a .COM program that writes "out" to standard output and "err"
// to standard error (INT 21h, 40h) and exits with code (4Ch).
std::string exiting_program(const std::string& folder, int code)
{
    char source[512];
    std::snprintf(source, sizeof source,
                  "org 100h\n"
                  "mov ah, 40h\nmov bx, 1\nmov cx, 3\nmov dx, out_text\nint 21h\n"
                  "mov ah, 40h\nmov bx, 2\nmov cx, 3\nmov dx, err_text\nint 21h\n"
                  "mov ax, 4C00h + %d\nint 21h\n"
                  "out_text db \"out\"\nerr_text db \"err\"\n",
                  code);
    const std::string name = folder + "/EXIT" + std::to_string(code);
    write_file(name + ".ASM", source);
    RunOptions options;
    options.arguments = {"-f", "bin", "-o", name + ".COM", name + ".ASM"};
    const RunResult run = run_program("nasm", options);
    EXPECT_EQ(run.exit_code(), 0) << run.err;
    return name + ".COM";
}

// The ends, 0 and 255; the lowest bits, 1 and 2; and 127 and 128, on either
// side of the eighth bit, which QEMU's exit status cannot carry.
const int exit_codes[] = {0, 1, 2, 127, 128, 255};

void tells_exit_codes_apart(Dos dos, int code)
{
    TemporaryFolder programs("dos-runner");
    TemporaryFolder folder("dos-run");
    const DosRun run = run_on_dos(dos, exiting_program(programs.path(), code), folder.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_EQ(run.exit_code, code);
    EXPECT_EQ(run.out, "out");
    if (run.err_captured) {
        EXPECT_EQ(run.err, "err");
    }
}

// A second run in the same folder replaces what the first one wrote.
void runs_again_in_the_same_folder(Dos dos)
{
    TemporaryFolder programs("dos-runner");
    TemporaryFolder folder("dos-run");
    for (int code : {2, 0}) {
        const DosRun run = run_on_dos(dos, exiting_program(programs.path(), code), folder.path());
        ASSERT_TRUE(run.ran) << run.problem;
        EXPECT_EQ(run.exit_code, code);
    }
}

// It leaves alone an output file that it did not write.
void refuses_to_replace_a_file_it_did_not_write(Dos dos)
{
    TemporaryFolder programs("dos-runner");
    TemporaryFolder folder("dos-run");
    ASSERT_TRUE(write_file(folder.path() + "/OUT.TXT", "someone else's"));
    const DosRun run = run_on_dos(dos, exiting_program(programs.path(), 0), folder.path());
    EXPECT_FALSE(run.ran);
    EXPECT_NE(run.problem.find("OUT.TXT"), std::string::npos) << run.problem;
    EXPECT_EQ(read_file(folder.path() + "/OUT.TXT"), "someone else's");
}

[[maybe_unused]] const bool registered = [] {
    for (Dos dos : every_dos) {
        for (int code : exit_codes)
            add_dos_test(dos, "DosRunner", "TellsExitCodesApart/exit_code_" + std::to_string(code),
                         [=] { tells_exit_codes_apart(dos, code); });
        add_dos_test(dos, "DosRunner", "RunsAgainInTheSameFolder",
                     [=] { runs_again_in_the_same_folder(dos); });
        add_dos_test(dos, "DosRunner", "RefusesToReplaceAFileItDidNotWrite",
                     [=] { refuses_to_replace_a_file_it_did_not_write(dos); });
    }
    return true;
}();

} // namespace
