/*
 * Gives tests byte-exact file access, folders that live as long as an object, and helpers for
 * comparing texts.
 */
#include "files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in fail().
    out.close();
    return !out.fail();
}

std::string temporary_directory()
{
    const char* const tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

TemporaryFolder::TemporaryFolder(const std::string& purpose)
{
    std::string name = temporary_directory() + "/vormikan-" + purpose + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer, which then holds the real
    // path.
    if (mkdtemp(&name[0]) == nullptr)
        throw std::runtime_error("mkdtemp " + name + ": " + std::strerror(errno));
    path_ = name;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error_code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string with_crlf(const std::string& text)
{
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

std::string first_difference(const std::string& actual, const std::string& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // A difference at byte 50 shows bytes 30 to 69. from never exceeds either size, so substr
    // cannot throw.
    const std::size_t from = at < 20 ? 0 : at - 20;
    return "byte " + std::to_string(at) + " of " + std::to_string(actual.size()) +
           " (expected " + std::to_string(expected.size()) + "): got \"" +
           actual.substr(from, 40) + "\", expected \"" + expected.substr(from, 40) + "\"";
}
