// How FASM reads the listing, for the assembler tests (assembler_test.cpp):
// the table sections, with fasm_masm_label.inc included before them, must
// assemble to exactly the bytes of the standard tables, each label keeping
// the size it names.

#include <string>

#include <gtest/gtest.h>

#include "assembler.h"
#include "files.h"
#include "run_tool.h"

namespace {

const std::string fasm = "fasm";
const std::string nasm_include_dir = VORMIKAN_NASM_INCLUDE_DIR;

// Code after the tables that takes its operand size from each label alone:
// in 16-bit code, inc word [0] is FF 06 00 00 and inc dword [200h] is
// 66 FF 06 00 02. A label without its size is an error, one of the wrong
// size other bytes.
const char* const code_after_tables = "inc [crc16_table]\ninc [crc32_table]\n";
const char bytes_after_tables[] = "\xFF\x06\x00\x00\x66\xFF\x06\x00\x02";

// Assembles sections as a FASM user includes them, finding the macro in the
// INCLUDE folder (FASM has no -I), followed by that code, as a flat binary.
::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    TemporaryFolder temporary("fasm");
    const std::string folder = temporary.path();
    write_file(folder + "/crc_tables.inc", sections);
    write_file(folder + "/tables.asm",
               std::string("include 'fasm_masm_label.inc'\ninclude 'crc_tables.inc'\n") +
                   code_after_tables);

    RunOptions options;
    options.set_environment = {"INCLUDE=" + nasm_include_dir};
    options.arguments = {folder + "/tables.asm", folder + "/tables.bin"};
    const RunResult run = run_program(fasm, options);
    // FASM has no warnings; its banner and counts go to standard output,
    // its errors to standard error.
    if (run.exit_code() != 0 || run.err != "")
        return ::testing::AssertionFailure() << "fasm failed:\n" << run.out << run.err;

    std::string bytes = read_file(folder + "/tables.bin");
    const std::string code(bytes_after_tables, sizeof bytes_after_tables - 1);
    if (bytes.size() < code.size() || bytes.compare(bytes.size() - code.size(), code.size(), code) != 0)
        return ::testing::AssertionFailure()
               << "the code after the tables is not FF 06 00 00 66 FF 06 00 02";
    bytes.resize(bytes.size() - code.size());
    return are_standard_tables(bytes);
}

} // namespace

const AssemblerRow fasm_assembler = {"fasm", assembles_to_standard_tables, true};
