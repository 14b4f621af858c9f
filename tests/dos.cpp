/*
 * Runs a DOS program through one of two host scripts and turns what the script prints into a
 * DosRun. run_on_dos picks the DOS, and both branches go through run_script, which passes the
 * paths, parses the exit code and collects the output. The files in folder are read once the
 * script has ended.
 */
#include "dos.h"

#include <string>
#include <vector>

#include "files.h"
#include "run_tool.h"

namespace {

// Runs one of the runner scripts, which print "<words> N" for exit code N.
DosRun run_script(const std::string& script, const std::string& floppy_option, const std::string& program,
                  const std::string& folder, const std::string& floppy,
                  const std::string& words)
{
    RunOptions options;
    if (!floppy.empty())
        options.arguments = {floppy_option, floppy};
    options.arguments.push_back(program);
    options.arguments.push_back(folder);
    // Each script allows its emulator two minutes, then ten seconds to go.
    options.deadline_seconds = 150;
    const RunResult run = run_program(script, options);

    DosRun result;
    // Kept even when the run succeeds, so ran, not an empty problem, tells success.
    result.problem = run.err;
    const std::string prefix = words + " ";
    // The prefix is compared first, so back() is never reached with empty output. From "errorlevel
    // 1" and its line feed, stoi gets 1 and stops at the line feed.
    if (run.exit_code() == 0 && run.out.compare(0, prefix.size(), prefix) == 0 &&
        run.out.back() == '\n') {
        result.ran = true;
        result.exit_code = std::stoi(run.out.substr(prefix.size()));
    } else if (result.problem.empty()) {
        result.problem = "the runner printed \"" + run.out + "\"";
    }
    if (floppy.empty())
        result.out = read_file(folder + "/OUT.TXT");
    return result;
}

DosRun run_in_dosbox(const std::string& program, const std::string& folder,
                     const std::string& floppy)
{
    return run_script(VORMIKAN_DOSBOX_RUNNER, "-a", program, folder, floppy, "errorlevel");
}

DosRun run_on_freedos(const std::string& program, const std::string& folder,
                      const std::string& floppy)
{
    DosRun result = run_script(VORMIKAN_FREEDOS_RUNNER, "-b", program, folder, floppy,
                               "exit code");
    // Read with or without a floppy, unlike OUT.TXT, which run_script reads from folder only
    // without one.
    result.err = read_file(folder + "/ERR.TXT");
    result.err_captured = true;
    return result;
}

} // namespace

const char* dos_id(Dos dos)
{
    return dos == Dos::dosbox ? "dosbox" : "freedos_kernel";
}

DosRun run_on_dos(Dos dos, const std::string& program, const std::string& folder,
                  const std::string& floppy)
{
    return dos == Dos::dosbox ? run_in_dosbox(program, folder, floppy)
                              : run_on_freedos(program, folder, floppy);
}
