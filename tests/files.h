// Reading, writing and comparing files and texts, in folders of the tests'
// own.
#ifndef VORMIKAN_TESTS_FILES_H
#define VORMIKAN_TESTS_FILES_H

#include <string>

// The whole of a file, as bytes; empty where it cannot be read.
std::string read_file(const std::string& path);

// Writes text to path as it stands; false where that failed.
bool write_file(const std::string& path, const std::string& text);

// A new, empty folder under $TMPDIR (or /tmp), removed with everything in it
// when the object goes, as the test that made it is the only one using it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& purpose);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// $TMPDIR, or /tmp.
std::string temporary_directory();

// The text with every line feed written as carriage return plus line feed,
// as the text mode of DOS and Windows writes it.
std::string with_crlf(const std::string& text);

// Where two texts part, with some text on either side, for a failure message.
std::string first_difference(const std::string& actual, const std::string& expected);

#endif
