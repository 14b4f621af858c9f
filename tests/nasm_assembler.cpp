// How NASM reads the listing, for the assembler tests (assembler_test.cpp):
// the table sections must assemble to exactly the bytes of the standard
// tables. NASM makes a plain label of a label line whatever size it names.
// YASM reads NASM's syntax and macro the same way (yasm_assembler.cpp).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler.h"
#include "files.h"
#include "run_tool.h"

namespace {

const std::string nasm_include_dir = VORMIKAN_NASM_INCLUDE_DIR;

// Code after the include that needs NASM's own size names: the macro must
// give them back once the included file is done. In 16-bit code these are
// FF 07 and 66 FF 07.
const char* const code_after_tables = "inc word [bx]\ninc dword [bx]\n";
const char bytes_after_tables[] = "\xFF\x07\x66\xFF\x07";

} // namespace

::testing::AssertionResult assembles_in_nasm_syntax(const std::string& assembler,
                                                    const std::vector<std::string>& warnings,
                                                    const std::string& sections)
{
    TemporaryFolder temporary(assembler);
    const std::string folder = temporary.path();
    write_file(folder + "/crc_tables.inc", sections);
    write_file(folder + "/tables.asm",
               std::string("%include \"include_masm_tables.inc\"\n"
                           "include_masm_tables \"crc_tables.inc\"\n") +
                   code_after_tables);

    RunOptions options;
    options.arguments = {"-f", "bin"};
    options.arguments.insert(options.arguments.end(), warnings.begin(), warnings.end());
    const std::vector<std::string> files = {"-I", nasm_include_dir + "/", "-I", folder + "/",
                                            "-o", folder + "/tables.bin", folder + "/tables.asm"};
    options.arguments.insert(options.arguments.end(), files.begin(), files.end());
    const RunResult run = run_program(assembler, options);
    std::string bytes = read_file(folder + "/tables.bin");

    if (run.exit_code() != 0)
        return ::testing::AssertionFailure() << assembler << " failed:\n" << run.err;
    if (run.err != "")
        return ::testing::AssertionFailure() << assembler << " warned:\n" << run.err;
    const std::string code(bytes_after_tables, sizeof bytes_after_tables - 1);
    if (bytes.size() < code.size() || bytes.compare(bytes.size() - code.size(), code.size(), code) != 0)
        return ::testing::AssertionFailure() << "the code after the tables is not FF 07 66 FF 07";
    bytes.resize(bytes.size() - code.size());
    return are_standard_tables(bytes);
}

namespace {

::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    return assembles_in_nasm_syntax("nasm", {"-w+all", "-w+error"}, sections);
}

} // namespace

const AssemblerRow nasm_assembler = {"nasm", assembles_to_standard_tables, false};
