// Runs DOS programs headless in DOSBox, through run_in_dosbox.sh.
#ifndef VORMIKAN_TESTS_DOSBOX_H
#define VORMIKAN_TESTS_DOSBOX_H

#include <string>

struct DosRun {
    bool ran = false;         // false: DOSBox could not run it; see problem
    std::string problem;      // what run_in_dosbox.sh said when it failed
    std::string errorlevel;   // "errorlevel 0", "errorlevel 1", "errorlevel 2 or more"
    std::string out;          // the program's standard output (from drive C:)
};

// Runs program in DOSBox with drive_c, an empty or missing folder, as C:,
// or in place where it lies inside drive_c. With a floppy image, that is A:
// and the output goes there, so out stays empty.
DosRun run_in_dosbox(const std::string& program, const std::string& drive_c,
                     const std::string& floppy = "");

#endif
