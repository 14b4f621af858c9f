// The code of the DOS build, read back from vormikan.exe: the link map that
// Open Watcom's linker writes beside it (vormikan.map) places each function
// of the project's own sources, NASM's disassembler (ndisasm) reads their
// bytes, and NASM itself, held to the 8086, judges the instructions. The
// functions must be 8086 code, and each must call the stack check, __STK,
// before anything else, as the compiler does where its -s is not given.
//
// Open Watcom's own run-time library is left out: it keeps texts and jump
// tables in the code segment (the "Stack Overflow!" message, the copyright
// line, printf's table of conversions), which a disassembler reads as
// instructions of every kind.

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files.h"
#include "run_tool.h"

namespace {

const std::string dos_build = VORMIKAN_DOS_BUILD_DIR;

// A function as the map places it: a segment and an offset in it, and the
// bytes up to the next symbol in the code or the end of its segment.
struct Function {
    std::string name;
    unsigned segment = 0;
    unsigned offset = 0;
    std::string bytes;
};

// One instruction as ndisasm reads it: its offset and its text in NASM's
// syntax ("call 0x6d", "shl bx,byte 0x2").
struct Instruction {
    unsigned offset = 0;
    std::string text;
};

struct Code {
    std::vector<Function> own;   // the functions of the project's sources
    bool has_stack_check = false;
    unsigned stack_check_segment = 0;
    unsigned stack_check_offset = 0;  // __STK
};

unsigned hex(const std::string& digits) { return static_cast<unsigned>(std::stoul(digits, nullptr, 16)); }

// The project's source files of the tool, as module names in the map end
// with them: those the build compiles into it (VORMIKAN_OWN_SOURCES, the
// paths separated by commas), whatever else lies in src/.
std::vector<std::string> own_sources()
{
    std::vector<std::string> sources;
    std::string list = VORMIKAN_OWN_SOURCES;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            sources.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return sources;
}

// Reads vormikan.map and vormikan.exe. Every source file of the project must
// be a module of the map with code in it.
void read_code(Code& code)
{
    const std::string map = read_file(dos_build + "/vormikan.map");
    const std::string exe = read_file(dos_build + "/vormikan.exe");
    ASSERT_FALSE(map.empty()) << "no " << dos_build << "/vormikan.map";
    ASSERT_GE(exe.size(), 32u);
    ASSERT_EQ(exe.compare(0, 2, "MZ"), 0) << "vormikan.exe is no DOS .EXE";
    // The load image follows the header, whose size in 16-byte paragraphs
    // is the word at offset 8.
    const std::size_t image = 16 * (static_cast<unsigned char>(exe[8]) |
                                    static_cast<unsigned char>(exe[9]) << 8);

    // Segments: name, class, group, segment:offset, size; code is of class
    // CODE. Symbols: segment:offset, a mark, the name, under "Module: ...".
    const std::regex segment_line(
        "(\\S+) +(\\S+) +(\\S+) +([0-9a-f]{4}):([0-9a-f]{4}) +([0-9a-f]{8})");
    const std::regex module_line("Module: (.*)");
    const std::regex symbol_line("([0-9a-f]{4}):([0-9a-f]{4})[*+]? +(.+)");
    struct Range { unsigned segment, begin, end; };
    struct Symbol { unsigned segment, offset; std::string name, module; };
    std::vector<Range> code_segments;
    std::vector<Symbol> symbols;
    std::istringstream lines(map);
    std::string line, module;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::regex_match(line, m, segment_line)) {
            if (m[2] == "CODE")
                code_segments.push_back({hex(m[4]), hex(m[5]), hex(m[5]) + hex(m[6])});
        } else if (std::regex_match(line, m, module_line)) {
            module = m[1];
        } else if (!module.empty() && std::regex_match(line, m, symbol_line)) {
            symbols.push_back({hex(m[1]), hex(m[2]), m[3], module});
        }
    }
    ASSERT_FALSE(code_segments.empty()) << "the map names no segment of class CODE";

    auto segment_of = [&](const Symbol& s) -> const Range* {
        for (const Range& r : code_segments)
            if (r.segment == s.segment && s.offset >= r.begin && s.offset < r.end)
                return &r;
        return nullptr;
    };
    const std::vector<std::string> sources = own_sources();
    std::vector<std::string> sources_seen;
    for (const Symbol& s : symbols) {
        const Range* range = segment_of(s);
        if (range == nullptr)
            continue;  // data
        if (s.name == "__STK") {
            code.has_stack_check = true;
            code.stack_check_segment = s.segment;
            code.stack_check_offset = s.offset;
        }
        std::string source;
        for (const std::string& candidate : sources)
            if (s.module.find(candidate) != std::string::npos)
                source = candidate;
        if (source.empty())
            continue;
        sources_seen.push_back(source);
        unsigned end = range->end;
        for (const Symbol& next : symbols)
            if (next.segment == s.segment && next.offset > s.offset && next.offset < end &&
                segment_of(next) == range)
                end = next.offset;
        const std::size_t at = image + 16 * static_cast<std::size_t>(s.segment) + s.offset;
        ASSERT_LE(at + (end - s.offset), exe.size()) << s.name << " lies past the end of vormikan.exe";
        code.own.push_back({s.name, s.segment, s.offset, exe.substr(at, end - s.offset)});
    }
    for (const std::string& source : sources)
        EXPECT_NE(std::find(sources_seen.begin(), sources_seen.end(), source), sources_seen.end())
            << "the map has no code from " << source;
}

// The function's instructions, as ndisasm reads them from its first byte.
std::vector<Instruction> disassemble(const Function& function, const std::string& folder)
{
    const std::string bytes = folder + "/function.bin";
    EXPECT_TRUE(write_file(bytes, function.bytes));
    RunOptions options;
    options.arguments = {"-b", "16", "-o", std::to_string(function.offset), bytes};
    const RunResult run = run_program("ndisasm", options);
    EXPECT_EQ(run.exit_code(), 0) << "ndisasm failed: " << run.err;
    // "00000010  B80806            mov ax,0x608"; an instruction of many
    // bytes goes on in lines of "-" and more digits, which hold no text.
    const std::regex instruction_line("([0-9A-F]{8}) +[0-9A-F]+ +(.+)");
    std::vector<Instruction> instructions;
    std::istringstream lines(run.out);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_match(line, m, instruction_line))
            instructions.push_back({hex(m[1]), m[2]});
    EXPECT_FALSE(instructions.empty()) << function.name << ": ndisasm read nothing";
    return instructions;
}

std::string where(const Function& function, const Instruction& instruction)
{
    char offset[16];
    std::snprintf(offset, sizeof offset, "%04x:%04x", function.segment, instruction.offset);
    return function.name + " at " + offset + ": " + instruction.text;
}

// What in a function is not 8086 code: what NASM with "cpu 8086" does not
// assemble, and what names a register or prefix of the 80386, which NASM
// lets through there (32-bit addresses, FS and GS, o32 and a32).
std::vector<std::string> newer_than_8086(const Function& function,
                                         const std::vector<Instruction>& instructions,
                                         const std::string& folder)
{
    const int header_lines = 3;
    std::string source = "cpu 8086\nbits 16\norg " + std::to_string(function.offset) + "\n";
    for (const Instruction& instruction : instructions)
        source += instruction.text + "\n";
    const std::string file = folder + "/function.asm";
    EXPECT_TRUE(write_file(file, source));
    RunOptions options;
    options.arguments = {"-f", "bin", "-o", folder + "/function.out", file};
    const RunResult run = run_program("nasm", options);

    std::vector<std::string> found;
    // "function.asm:12: error: no instruction for this cpu level"
    const std::regex error_line(".*function\\.asm:([0-9]+): error: (.*)");
    std::istringstream lines(run.err);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        const int number = std::regex_match(line, m, error_line) ? std::stoi(m[1]) : 0;
        if (number > header_lines && number - header_lines <= static_cast<int>(instructions.size()))
            found.push_back(where(function, instructions[number - header_lines - 1]) + " (" +
                            std::string(m[2]) + ")");
        else
            found.push_back(function.name + ": nasm: " + line);
    }
    if (run.exit_code() != 0 && found.empty())
        found.push_back(function.name + ": nasm failed without a message");
    const std::regex names_of_the_386("\\b(e[abcd]x|e[sd]i|e[sb]p|[fg]s|o32|a32)\\b");
    for (const Instruction& instruction : instructions)
        if (std::regex_search(instruction.text, names_of_the_386))
            found.push_back(where(function, instruction) + " (a register or prefix of the 80386)");
    return found;
}

// Whether an instruction may pass control elsewhere: a call, jump, return
// or interrupt.
bool transfers_control(const std::string& text)
{
    const std::string mnemonic = text.substr(0, text.find(' '));
    return mnemonic[0] == 'j' || mnemonic == "call" || mnemonic.compare(0, 3, "ret") == 0 ||
           mnemonic.compare(0, 3, "int") == 0 || mnemonic == "iret" ||
           mnemonic.compare(0, 4, "loop") == 0;
}

TEST(DosBuildCode, OwnFunctionsAre8086Code)
{
    Code code;
    ASSERT_NO_FATAL_FAILURE(read_code(code));
    TemporaryFolder folder("dos-code");
    std::size_t instructions_read = 0;
    for (const Function& function : code.own) {
        const std::vector<Instruction> instructions = disassemble(function, folder.path());
        instructions_read += instructions.size();
        for (const std::string& problem : newer_than_8086(function, instructions, folder.path()))
            ADD_FAILURE() << problem;
    }
    std::printf("%zu functions, %zu instructions read\n", code.own.size(), instructions_read);
}

TEST(DosBuildCode, OwnFunctionsCheckTheStackFirst)
{
    Code code;
    ASSERT_NO_FATAL_FAILURE(read_code(code));
    ASSERT_TRUE(code.has_stack_check) << "no __STK in the code: nothing checks the stack";
    TemporaryFolder folder("dos-code");
    const std::regex near_call("call 0x([0-9a-f]+)");
    for (const Function& function : code.own) {
        const std::vector<Instruction> instructions = disassemble(function, folder.path());
        for (const Instruction& instruction : instructions) {
            if (!transfers_control(instruction.text))
                continue;
            std::smatch m;
            EXPECT_TRUE(std::regex_match(instruction.text, m, near_call) &&
                        function.segment == code.stack_check_segment &&
                        hex(m[1]) == code.stack_check_offset)
                << where(function, instruction) << ", before any call of __STK";
            break;
        }
    }
}

} // namespace
