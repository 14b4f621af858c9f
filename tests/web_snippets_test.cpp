// What a user pastes out of the built web page into the assembler that the
// page shows it for. Every code block and every line of inline code stands
// under a heading that names its syntax, NASM's, MASM's (JWasm's) or
// FASM's, and assembles there as it stands, with the page's own
// crc_tables.inc, CRCTABS.INC, include_masm_tables.inc and
// fasm_masm_label.inc as the include files; every constant the page shows
// assembles as a word or double word to the value it stands for: the shift
// constants of the opening are entry 80h of the standard tables (zlib's,
// Boost.CRC's), the models' values those of the catalogue. YASM, which the
// page names under a heading of its own as reading NASM's syntax, makes
// of the NASM code the bytes that NASM makes. Each assembler has a suite of
// its own (PageInNasm, PageInJwasm, PageInFasm, PageInYasm), so that a
// missing assembler skips its own alone.

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler.h"
#include "files.h"
#include "oracles.h"
#include "run_tool.h"
#include "web_page.h"

namespace {

const std::string page_folder = VORMIKAN_WEB_PAGE_DIR;

std::string page() { return read_file(page_folder + "/index.html"); }

enum class Syntax { nasm, masm, fasm };

// Each syntax, and the words of a heading that name it; the least number
// of blocks the page shows in it (the include and the loops that differ
// from the others').
struct SyntaxRow {
    Syntax syntax;
    const char* heading_words;
    std::size_t least_blocks;
};
const SyntaxRow syntaxes[] = {
    {Syntax::nasm, "\\bNASM\\b", 3},
    {Syntax::masm, "\\b(MASM|JWasm)\\b", 3},
    {Syntax::fasm, "\\bFASM\\b", 2},
};

const SyntaxRow& row_of(Syntax syntax)
{
    for (const SyntaxRow& row : syntaxes)
        if (row.syntax == syntax)
            return row;
    return syntaxes[0];
}

// Whether a heading names the syntax.
bool names(const std::string& heading, Syntax syntax)
{
    return std::regex_search(heading, std::regex(row_of(syntax).heading_words));
}

// How many syntaxes a heading names.
int syntaxes_named(const std::string& heading)
{
    int count = 0;
    for (const SyntaxRow& row : syntaxes)
        count += names(heading, row.syntax) ? 1 : 0;
    return count;
}

// A constant in the listing's form: a leading 0, then four or eight
// hexadecimal digits, and h.
const std::regex listing_constant("0([0-9A-F]{4}|[0-9A-F]{8})h");

// What inline code may be besides a line of source: a constant, a label of
// the listing, or the name of a file beside the page.
bool is_source_line(const std::string& code)
{
    return !std::regex_match(code, std::regex("0[0-9A-F]*h")) && code != "crc16_table" &&
           code != "crc32_table" && !std::filesystem::exists(page_folder + "/" + code);
}

// The page's code in one syntax, in its order: its blocks (pre elements),
// and its inline lines of source. Fails where a block or a line of source
// stands under a heading that names no syntax, or more than one.
struct PageCode {
    std::vector<std::string> blocks;
    std::vector<std::string> lines;
};

::testing::AssertionResult code_in(Syntax syntax, PageCode& code)
{
    const std::string html = page();
    std::vector<std::pair<std::string, std::string>> found;  // text, heading
    for (const PageElement& block : page_elements(html, "pre"))
        if (block.attributes.find("snippet") != std::string::npos)
            found.push_back({block.text, block.heading});
    const std::size_t block_count = found.size();
    for (const PageElement& inline_code : page_elements(html, "code", "pre"))
        if (is_source_line(inline_code.text))
            found.push_back({inline_code.text, inline_code.heading});
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& heading = found[i].second;
        if (syntaxes_named(heading) != 1)
            return ::testing::AssertionFailure()
                   << "this code stands under \"" << heading
                   << "\", which names none of NASM's, MASM's and FASM's syntax, or more than one:\n"
                   << found[i].first;
        if (names(heading, syntax))
            (i < block_count ? code.blocks : code.lines).push_back(found[i].first);
    }
    return ::testing::AssertionSuccess();
}

// Assembles source as a flat binary, with warnings as errors and, for
// JWasm, no syntax beyond MASM's, the page's folder the one to include
// from (for FASM, which has no -I, through INCLUDE); gives the bytes in
// bytes. In NASM's syntax, in_yasm has YASM assemble it in NASM's place.
::testing::AssertionResult assembles(Syntax syntax, const std::string& source, std::string& bytes,
                                     bool in_yasm = false)
{
    TemporaryFolder temporary("page-code");
    const std::string folder = temporary.path();
    write_file(folder + "/program.asm", source);
    RunOptions options;
    std::string program;
    if (syntax == Syntax::nasm && in_yasm) {
        program = "yasm";
        // Not -Werror, after which YASM says "warnings being treated as
        // errors" at every run: a warning is on standard error, and fails.
        options.arguments = {"-f", "bin", "-I", page_folder + "/",
                             "-o", folder + "/program.bin", folder + "/program.asm"};
    } else if (syntax == Syntax::nasm) {
        program = "nasm";
        options.arguments = {"-f", "bin", "-w+all", "-w+error", "-I", page_folder + "/",
                             "-o", folder + "/program.bin", folder + "/program.asm"};
    } else if (syntax == Syntax::fasm) {
        program = "fasm";
        options.arguments = {folder + "/program.asm", folder + "/program.bin"};
        options.set_environment = {"INCLUDE=" + page_folder};
    } else {
        program = "jwasm";
        // -Fw: its error file goes with the rest, not into the current
        // folder.
        options.arguments = {"-q", "-Zne", "-WX", "-bin", "-I" + page_folder,
                             "-Fo=" + folder + "/program.bin", "-Fw=" + folder + "/program.err",
                             folder + "/program.asm"};
    }
    const RunResult run = run_program(program, options);
    // Quiet, anything NASM or JWasm says is a diagnostic; FASM, which has no
    // warnings, names itself and counts its passes and bytes on standard
    // output at every run, and says anything else on standard error.
    const bool quiet =
        syntax == Syntax::fasm
            ? std::regex_match(run.out, std::regex("flat assembler +version [^\n]*\n"
                                                   "[0-9]+ pass(es)?, [0-9]+ bytes\\.\n?"))
            : run.out == "";
    if (run.exit_code() != 0 || !quiet || run.err != "")
        return ::testing::AssertionFailure()
               << (in_yasm                  ? "yasm"
                   : syntax == Syntax::nasm ? "nasm"
                   : syntax == Syntax::fasm ? "fasm"
                                            : "jwasm")
               << " did not take it (status "
               << run.exit_code() << "):\n"
               << run.out << run.err << "the source:\n"
               << source;
    bytes = read_file(folder + "/program.bin");
    return ::testing::AssertionSuccess();
}

// The blocks as a user puts them into a program: in NASM and FASM, 16-bit
// code, the blocks one after the other (the one that includes the tables
// first); in MASM, a small model program, a block that names no segment in
// .code.
std::string prelude(Syntax syntax)
{
    return syntax == Syntax::nasm ? "bits 16\n" : syntax == Syntax::fasm ? "use16\n" : "";
}

std::string program_of(Syntax syntax, const std::vector<std::string>& blocks)
{
    std::string source = syntax == Syntax::masm ? "        .model  small\n" : prelude(syntax);
    for (const std::string& block : blocks) {
        if (syntax == Syntax::masm && !std::regex_search(block, std::regex("^\\s*\\.(data|code)\\b")))
            source += "        .code\n";
        source += block + "\n";
    }
    if (syntax == Syntax::masm)
        source += "        end\n";
    return source;
}

// A line of source in a program of its own: in MASM's a data segment's.
std::string program_of_line(Syntax syntax, const std::string& line)
{
    if (syntax != Syntax::masm)
        return prelude(syntax) + line + "\n";
    return "        .model  small\n        .data\n" + line + "\n        end\n";
}

void expect_the_blocks_assemble(Syntax syntax)
{
    PageCode code;
    ASSERT_TRUE(code_in(syntax, code));
    ASSERT_GE(code.blocks.size(), row_of(syntax).least_blocks)
        << "the page shows fewer blocks than the include and its loops in this syntax";
    std::string bytes;
    ASSERT_TRUE(assembles(syntax, program_of(syntax, code.blocks), bytes));
    if (syntax != Syntax::masm) {
        // The tables come first, through the macro, then the code.
        ASSERT_GT(bytes.size(), 1536u) << "no code after the tables";
        EXPECT_TRUE(are_standard_tables(bytes.substr(0, 1536)));
    }
    for (const std::string& line : code.lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(assembles(syntax, program_of_line(syntax, line), bytes));
    }
}

// A constant of the page and the value it stands for.
struct PageConstant {
    std::string where, text;
    std::uint32_t value;
};

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lXh", static_cast<unsigned long>(value));
    return text;
}

// Every constant the page shows outside its code blocks, with the value it
// stands for; fails where one has no known value, or where the page's text
// holds a hexadecimal number that is not one of them.
::testing::AssertionResult page_constants(std::vector<PageConstant>& constants)
{
    const std::string html = page();
    for (const PageElement& code : page_elements(html, "code", "pre")) {
        if (!std::regex_match(code.text, std::regex("0[0-9A-F]*h")))
            continue;
        // In the opening, the shift constants: for a reflected table,
        // entry 80h is the polynomial, reflected.
        if (code.text.size() == 6)
            constants.push_back({"the CRC-16 shift constant", code.text, boost_crc16_entry(0x80)});
        else if (code.text.size() == 10)
            constants.push_back({"the CRC-32 shift constant", code.text, zlib_crc32_entry(0x80)});
        else
            return ::testing::AssertionFailure() << "the constant " << code.text << " is in no width";
    }

    const PageTable table = page_table(html);
    const std::vector<std::string> columns = {"table", "model", "initial value", "final xor",
                                              "check value"};
    if (table.columns != columns)
        return ::testing::AssertionFailure() << "the table of models has other columns";
    const std::size_t models = sizeof crc_models / sizeof crc_models[0];
    if (table.rows.size() != models)
        return ::testing::AssertionFailure() << "the table has " << table.rows.size() << " rows, not " << models;
    for (std::size_t i = 0; i < models; ++i) {
        const CrcModel& model = crc_models[i];
        // The cells in the columns' order: table, model, initial value,
        // final xor, check value.
        const std::vector<std::string>& row = table.rows[i];
        if (row.size() != columns.size() || row[1] != model.name ||
            row[0] != (model.width == 16 ? "crc16_table" : "crc32_table"))
            return ::testing::AssertionFailure() << "row " << i + 1 << " is not " << model.name;
        constants.push_back({std::string(model.name) + "'s initial value", row[2], model.init});
        constants.push_back({std::string(model.name) + "'s final xor", row[3], model.xorout});
        constants.push_back({std::string(model.name) + "'s check value", row[4], model.check});
    }

    // Any hexadecimal number in the text outside the code blocks and the
    // listing is one of these, or an assembler would meet it unchecked.
    const std::string text = page_text_without(html, {"script", "style", "pre"});
    const std::regex number("\\b[0-9A-F]+h\\b");
    for (std::sregex_iterator m(text.begin(), text.end(), number), last; m != last; ++m) {
        bool known = false;
        for (const PageConstant& constant : constants)
            known = known || constant.text == m->str();
        if (!known)
            return ::testing::AssertionFailure() << "the page shows " << m->str() << ", which is no constant checked here";
    }
    return ::testing::AssertionSuccess();
}

void expect_the_constants_assemble(Syntax syntax, bool in_yasm = false)
{
    std::vector<PageConstant> constants;
    ASSERT_TRUE(page_constants(constants));
    for (const PageConstant& constant : constants) {
        SCOPED_TRACE(constant.where + ": " + constant.text);
        const bool word = constant.text.size() <= 6;
        const std::string line = std::string(word ? "dw " : "dd ") + constant.text;
        std::string bytes;
        const ::testing::AssertionResult assembled = assembles(
            syntax,
            syntax != Syntax::masm ? prelude(syntax) + line + "\n"
                                   : "_DATA segment\n" + line + "\n_DATA ends\nend\n",
            bytes, in_yasm);
        EXPECT_TRUE(assembled);
        if (!assembled)
            continue;
        EXPECT_TRUE(std::regex_match(constant.text, listing_constant))
            << "not as the listing writes a constant (0FFFFh, 0FFFFFFFFh)";
        std::uint32_t value = 0;
        for (std::size_t b = bytes.size(); b > 0; --b)
            value = value << 8 | static_cast<unsigned char>(bytes[b - 1]);
        EXPECT_EQ(bytes.size(), word ? 2u : 4u);
        EXPECT_EQ(hex(value), hex(constant.value));
    }
}

TEST(PageInNasm, EveryBlockAndLineOfNasmAssembles) { expect_the_blocks_assemble(Syntax::nasm); }

TEST(PageInNasm, EveryConstantIsItsValue) { expect_the_constants_assemble(Syntax::nasm); }

TEST(PageInJwasm, EveryBlockAndLineOfMasmAssembles) { expect_the_blocks_assemble(Syntax::masm); }

TEST(PageInJwasm, EveryConstantIsItsValue) { expect_the_constants_assemble(Syntax::masm); }

TEST(PageInFasm, EveryBlockAndLineOfFasmAssembles) { expect_the_blocks_assemble(Syntax::fasm); }

TEST(PageInFasm, EveryConstantIsItsValue) { expect_the_constants_assemble(Syntax::fasm); }

// The page's NASM code, which it says YASM reads as it stands: the same
// bytes from YASM as from NASM, the tables first.
TEST(PageInYasm, NamesYasmAndItsNasmCodeAssemblesAsInNasm)
{
    bool named = false;
    for (const PageElement& heading : page_elements(page(), "h3"))
        named = named || std::regex_search(heading.text, std::regex("\\bYASM\\b"));
    EXPECT_TRUE(named) << "no heading of the page names YASM";
    PageCode code;
    ASSERT_TRUE(code_in(Syntax::nasm, code));
    const std::string program = program_of(Syntax::nasm, code.blocks);
    std::string nasm_bytes, yasm_bytes;
    ASSERT_TRUE(assembles(Syntax::nasm, program, nasm_bytes));
    ASSERT_TRUE(assembles(Syntax::nasm, program, yasm_bytes, true));
    ASSERT_GT(yasm_bytes.size(), 1536u) << "no code after the tables";
    EXPECT_TRUE(are_standard_tables(yasm_bytes.substr(0, 1536)));
    EXPECT_TRUE(yasm_bytes == nasm_bytes) << "YASM made other bytes than NASM of the page's NASM code";
    for (const std::string& line : code.lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(assembles(Syntax::nasm, program_of_line(Syntax::nasm, line), yasm_bytes, true));
    }
}

TEST(PageInYasm, EveryConstantIsItsValue) { expect_the_constants_assemble(Syntax::nasm, true); }

} // namespace
