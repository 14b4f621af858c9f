// How YASM reads the listing, for the assembler tests (assembler_test.cpp):
// with NASM's syntax and NASM's macro, as NASM does, to exactly the bytes
// of the standard tables.

#include <string>

#include <gtest/gtest.h>

#include "assembler.h"

namespace {

// Its warnings, on by default and one more, fail the run as NASM's do, by
// what it writes to standard error: YASM 1.3's -Werror writes a line there
// even where there is no warning.
::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    return assembles_in_nasm_syntax("yasm", {"-Worphan-labels"}, sections);
}

} // namespace

const AssemblerRow yasm_assembler = {"yasm", assembles_to_standard_tables, false};
