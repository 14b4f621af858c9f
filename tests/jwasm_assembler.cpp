// How a MASM-syntax assembler, JWasm with MASM's syntax alone, reads the
// listing, for the assembler tests (assembler_test.cpp): the bytes of the
// standard tables, under labels of the right size at the right offsets.

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "assembler.h"
#include "files.h"
#include "run_tool.h"

namespace {

const std::string jwasm = "jwasm";

// A label as JWasm's listing file names it among its symbols.
struct LabelCase {
    const char* name;
    const char* type;    // as JWasm writes it: Word, DWord
    const char* offset;  // in _DATA, in hexadecimal
};

const LabelCase labels[] = {
    {"crc16_table", "Word", "0h"},
    {"crc32_table", "DWord", "200h"},
};

// Assembles sections in a data segment as a flat binary, with warnings as
// errors and no syntax beyond MASM's, and checks the bytes and the labels.
::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    TemporaryFolder temporary("jwasm");
    const std::string folder = temporary.path();
    write_file(folder + "/crc_tables.inc", sections);
    write_file(folder + "/tables.asm", "_DATA segment\ninclude crc_tables.inc\n_DATA ends\nend\n");

    RunOptions options;
    options.arguments = {"-q", "-Zne", "-WX", "-bin", "-I" + folder,
                         "-Fo=" + folder + "/tables.bin", "-Fl=" + folder + "/tables.lst",
                         folder + "/tables.asm"};
    const RunResult run = run_program(jwasm, options);
    if (run.exit_code() != 0)
        return ::testing::AssertionFailure() << "jwasm failed:\n" << run.out << run.err;
    // With -q, anything it says is a diagnostic.
    if (run.out != "" || run.err != "")
        return ::testing::AssertionFailure() << "jwasm said:\n" << run.out << run.err;

    const ::testing::AssertionResult bytes = are_standard_tables(read_file(folder + "/tables.bin"));
    if (!bytes)
        return bytes;
    const std::string listing = read_file(folder + "/tables.lst");
    for (const LabelCase& label : labels) {
        const std::regex symbol_line(std::string("(^|\\n)") + label.name +
                                     " [ .]*[ ]" + label.type + "[ ]+" + label.offset +
                                     " _DATA");
        if (!std::regex_search(listing, symbol_line))
            return ::testing::AssertionFailure()
                   << label.name << " is not a " << label.type << " label at " << label.offset
                   << " in the listing:\n"
                   << listing.substr(listing.rfind("Symbols:") == std::string::npos
                                         ? 0
                                         : listing.rfind("Symbols:"));
    }
    return ::testing::AssertionSuccess();
}

} // namespace

const AssemblerRow jwasm_assembler = {"jwasm", assembles_to_standard_tables, true};
