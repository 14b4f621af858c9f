// Runs DOS programs headless: in DOSBox, an emulation of DOS's calls
// (run_in_dosbox.sh), or on the FreeDOS kernel, a real DOS, booted in QEMU
// (run_on_freedos.sh). A test source that is built for both says which it
// runs on with VORMIKAN_RUN_IN_DOSBOX or VORMIKAN_RUN_ON_FREEDOS, and calls
// run_on_dos.
#ifndef VORMIKAN_TESTS_DOS_H
#define VORMIKAN_TESTS_DOS_H

#include <string>

struct DosRun {
    bool ran = false;       // false: the DOS could not run it; see problem
    std::string problem;    // what the runner said when it failed
    int exit_code = -1;     // 0 to 255, as ERRORLEVEL shows it
    std::string out;        // standard output, unless it went to a floppy
    std::string err;        // standard error, where err_captured
    bool err_captured = false;  // DOSBox's shell cannot redirect it
};

// Runs program with folder, an empty or missing folder, for its files; in
// DOSBox folder is drive C:, and a program inside it runs in place. With a
// floppy image, standard output goes to OUT.TXT on that floppy instead
// (A: in DOSBox, B: on FreeDOS), and out stays empty.
DosRun run_in_dosbox(const std::string& program, const std::string& folder,
                     const std::string& floppy = "");
DosRun run_on_freedos(const std::string& program, const std::string& folder,
                      const std::string& floppy = "");

#if defined(VORMIKAN_RUN_ON_FREEDOS)
inline const char* dos_name() { return "the FreeDOS kernel"; }
inline DosRun run_on_dos(const std::string& program, const std::string& folder,
                         const std::string& floppy = "")
{
    return run_on_freedos(program, folder, floppy);
}
#elif defined(VORMIKAN_RUN_IN_DOSBOX)
inline const char* dos_name() { return "DOSBox"; }
inline DosRun run_on_dos(const std::string& program, const std::string& folder,
                         const std::string& floppy = "")
{
    return run_in_dosbox(program, folder, floppy);
}
#endif

#endif
