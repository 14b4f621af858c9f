#include "run_tool.h"

#include "files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void make_pipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe");
}

// Reads standard output (fds[0], where it is not -1) and standard error
// (fds[1]) until each reports end of file or the deadline passes, and closes
// both. With a limit, closes standard output after that many bytes.
void drain(int fds[2], std::string* sinks[2], Clock::time_point deadline,
           std::size_t out_limit)
{
    const int count = 2;
    int open_count = 0;
    for (int i = 0; i < count; ++i)
        open_count += fds[i] >= 0 ? 1 : 0;
    while (open_count > 0 && Clock::now() < deadline) {
        pollfd polled[2];
        int polled_count = 0;
        int which[2];
        for (int i = 0; i < count; ++i) {
            if (fds[i] < 0)
                continue;
            polled[polled_count] = pollfd{fds[i], POLLIN, 0};
            which[polled_count++] = i;
        }
        if (poll(polled, static_cast<nfds_t>(polled_count), 50) < 0 && errno != EINTR)
            fail("poll");
        for (int p = 0; p < polled_count; ++p) {
            if (polled[p].revents == 0)
                continue;
            const int i = which[p];
            char buffer[4096];
            std::size_t wanted = sizeof buffer;
            if (i == 0 && out_limit != std::string::npos)
                wanted = std::min(wanted, out_limit - sinks[i]->size());
            const ssize_t got = wanted == 0 ? 0 : read(fds[i], buffer, wanted);
            // A pseudo-terminal reports EIO once the other side is gone.
            if (got <= 0) {
                close(fds[i]);
                fds[i] = -1;
                --open_count;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    for (int i = 0; i < count; ++i)
        if (fds[i] >= 0)
            close(fds[i]);
}

// The file a shell would run for program: program itself where it holds a
// "/", else the first executable file of that name in a folder of PATH
// (program as it is where there is none, so that exec fails).
std::string on_path(const std::string& program)
{
    const char* const path = std::getenv("PATH");
    if (program.find('/') != std::string::npos || path == nullptr)
        return program;
    const std::string folders = path;
    std::string::size_type start = 0;
    while (start <= folders.size()) {
        std::string::size_type end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end == start ? "." : folders.substr(start, end - start);
        const std::string file = folder + "/" + program;
        if (access(file.c_str(), X_OK) == 0)
            return file;
        start = end + 1;
    }
    return program;
}

} // namespace

bool RunResult::exited() const { return finished && WIFEXITED(wait_status); }

int RunResult::exit_code() const { return exited() ? WEXITSTATUS(wait_status) : -1; }

bool RunResult::killed_by(int signal_number) const
{
    return finished && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number;
}

RunResult run_tool(const RunOptions& options) { return run_program(VORMIKAN_EXECUTABLE, options); }

RunResult run_program(const std::string& program, const RunOptions& options)
{
    // Standard input: a pipe that already holds the whole text and is closed
    // at the writing end, so the test never blocks on it.
    int in_pipe[2];
    make_pipe(in_pipe);
    if (write(in_pipe[1], options.stdin_text.data(), options.stdin_text.size()) !=
        static_cast<ssize_t>(options.stdin_text.size()))
        fail("write to stdin pipe");
    close(in_pipe[1]);

    int out_read = -1;   // the test's end of standard output, if any
    int out_child = -1;  // what becomes the child's descriptor 1
    std::string out_path;
    switch (options.out) {
    case Stdout::pipe:
    case Stdout::pipe_closed_early: {
        int fds[2];
        make_pipe(fds);
        out_read = fds[0];
        out_child = fds[1];
        // One page: the tool's second buffer flush cannot fit until the
        // test has read nearly everything, so closing early is always felt.
        if (options.out == Stdout::pipe_closed_early && fcntl(fds[1], F_SETPIPE_SZ, 4096) < 0)
            fail("F_SETPIPE_SZ");
        break;
    }
    case Stdout::pipe_reader_gone: {
        int fds[2];
        make_pipe(fds);
        close(fds[0]);
        out_child = fds[1];
        break;
    }
    case Stdout::regular_file: {
        std::string path = temporary_directory() + "/vormikan-out-XXXXXX";
        out_child = mkstemp(&path[0]);
        if (out_child < 0)
            fail("mkstemp");
        out_path = path;
        break;
    }
    case Stdout::terminal: {
        if (openpty(&out_read, &out_child, nullptr, nullptr, nullptr) != 0)
            fail("openpty");
        termios raw;
        if (tcgetattr(out_child, &raw) != 0)
            fail("tcgetattr");
        cfmakeraw(&raw);
        if (tcsetattr(out_child, TCSANOW, &raw) != 0)
            fail("tcsetattr");
        fcntl(out_read, F_SETFD, FD_CLOEXEC);
        fcntl(out_child, F_SETFD, FD_CLOEXEC);
        break;
    }
    case Stdout::dev_full:
        out_child = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (out_child < 0)
            fail("open /dev/full");
        break;
    case Stdout::closed:
        break;
    }

    int err_pipe[2];
    make_pipe(err_pipe);

    std::vector<std::string> argv_text;
    argv_text.push_back(on_path(program));
    argv_text.insert(argv_text.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argv_text)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    // The child's environment, made here: between fork and exec only
    // async-signal-safe calls may run. A variable that set_environment
    // gives is left out of the inherited ones, as the first of two entries
    // with one name is the one a program sees.
    std::vector<std::string> set_names;
    for (const std::string& entry : options.set_environment)
        set_names.push_back(entry.substr(0, entry.find('=')));
    std::vector<std::string> environment_text;
    if (!options.empty_environment) {
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            const std::string name = entry.substr(0, entry.find('='));
            if (std::find(set_names.begin(), set_names.end(), name) == set_names.end())
                environment_text.push_back(entry);
        }
    }
    environment_text.insert(environment_text.end(), options.set_environment.begin(),
                            options.set_environment.end());
    std::vector<char*> environment;
    for (std::string& entry : environment_text)
        environment.push_back(&entry[0]);
    environment.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        setpgid(0, 0);
        dup2(in_pipe[0], 0);
        if (out_child >= 0)
            dup2(out_child, 1);
        else
            close(1);
        dup2(err_pipe[1], 2);
        signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        execve(argv[0], argv.data(), environment.data());
        _exit(127);
    }
    // Set here as well, so the group exists whichever of the two runs first.
    setpgid(child, child);

    close(in_pipe[0]);
    if (out_child >= 0)
        close(out_child);
    close(err_pipe[1]);

    RunResult result;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.deadline_seconds);
    int fds[2] = {out_read, err_pipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    drain(fds, sinks, deadline,
          options.out == Stdout::pipe_closed_early ? 10 : std::string::npos);

    while (Clock::now() < deadline) {
        const pid_t done = waitpid(child, &result.wait_status, WNOHANG);
        if (done == child) {
            result.finished = true;
            break;
        }
        if (done < 0 && errno != EINTR)
            fail("waitpid");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.finished) {
        kill(-child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    if (!out_path.empty()) {
        result.out = read_file(out_path);
        unlink(out_path.c_str());
    }
    return result;
}
