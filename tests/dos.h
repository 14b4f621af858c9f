// Runs DOS programs headless on either of two DOS: DOSBox, an emulation of
// DOS's calls (run_in_dosbox.sh), or the FreeDOS kernel, a real DOS, booted
// in QEMU (run_on_freedos.sh). dos_test.h registers the tests of DOS
// programs for each of them.
#ifndef VORMIKAN_TESTS_DOS_H
#define VORMIKAN_TESTS_DOS_H

#include <string>

enum class Dos { dosbox, freedos_kernel };
const Dos every_dos[] = {Dos::dosbox, Dos::freedos_kernel};

// What the DOS's test names begin with: "dosbox", "freedos_kernel".
const char* dos_id(Dos dos);

struct DosRun {
    bool ran = false;       // false: the DOS could not run it; see problem
    std::string problem;    // what the runner said when it failed
    int exit_code = -1;     // 0 to 255, as ERRORLEVEL shows it
    std::string out;        // standard output, unless it went to a floppy
    std::string err;        // standard error, where err_captured
    bool err_captured = false;  // DOSBox's shell cannot redirect it
};

// Runs program on dos with folder, an empty or missing folder, for its
// files; in DOSBox folder is drive C:, and a program inside it runs in
// place. With a floppy image, standard output goes to OUT.TXT on that
// floppy instead (A: in DOSBox, B: on FreeDOS), and out stays empty.
DosRun run_on_dos(Dos dos, const std::string& program, const std::string& folder,
                  const std::string& floppy = "");

#endif
