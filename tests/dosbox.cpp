/*
 * Turns one call into a run of the DOSBox script and maps its exit status, standard error and
 * standard output onto the fields of a DosRun.
 */
#include "dosbox.h"

#include "run_tool.h"

DosRun run_in_dosbox(const std::string& program, const std::string& drive_c,
                     const std::string& floppy)
{
    RunOptions options;
    if (!floppy.empty())
        options.arguments = {"-a", floppy};
    options.arguments.push_back(program);
    options.arguments.push_back(drive_c);
    // The script allows DOSBox two minutes, then ten seconds to go.
    options.deadline_seconds = 150;
    const RunResult run = run_program(VORMIKAN_DOSBOX_RUNNER, options);

    DosRun result;
    result.ran = run.exit_code() == 0;
    result.problem = run.err;
    // "errorlevel 1\n" is kept as "errorlevel 1"; without a final line feed the field stays empty.
    if (!run.out.empty() && run.out.back() == '\n')
        result.errorlevel = run.out.substr(0, run.out.size() - 1);
    if (floppy.empty())
        result.out = read_file(drive_c + "/OUT.TXT");
    return result;
}
