// Runs the built vormikan executable, or another program, as a child process
// and collects what it wrote and how it ended. (Files are files.h's.)
#ifndef VORMIKAN_TESTS_RUN_TOOL_H
#define VORMIKAN_TESTS_RUN_TOOL_H

#include <string>
#include <vector>

enum class Stdout {
    pipe,              // read to the end by the test
    regular_file,      // a temporary file, read back after the run
    terminal,          // a pseudo-terminal in raw mode, so no byte changes
    closed,            // no file descriptor 1 at all
    dev_full,          // every write fails with ENOSPC
    pipe_closed_early, // a one-page pipe; the test reads 10 bytes, then closes it
    pipe_reader_gone,  // a pipe whose reading end is closed before the run
};

struct RunOptions {
    std::vector<std::string> arguments;  // after argv[0]
    bool empty_environment = false;
    std::vector<std::string> set_environment;    // NAME=value, in place of NAME's own
    std::string stdin_text;              // what standard input holds
    Stdout out = Stdout::pipe;
    bool ignore_sigpipe = false;
    int deadline_seconds = 10;           // then its process group is killed
};

struct RunResult {
    std::string out;
    std::string err;
    bool finished = false;  // false: still running at the deadline, killed
    int wait_status = 0;

    bool exited() const;
    int exit_code() const;  // -1 unless it exited
    bool killed_by(int signal_number) const;
};

// Runs program (a name without "/" is looked for on PATH, as a shell
// does) with options.arguments, in a process group of its own, so
// that whatever it starts ends with it at the deadline.
RunResult run_program(const std::string& program, const RunOptions& options);

// Runs the built vormikan.
RunResult run_tool(const RunOptions& options = RunOptions());

#endif
