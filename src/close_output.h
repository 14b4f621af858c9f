// The end of a run that writes to a stream: make sure the output arrived.
#ifndef VORMIKAN_CLOSE_OUTPUT_H
#define VORMIKAN_CLOSE_OUTPUT_H

#include <cstdio>

// Flushes and closes out, and returns the exit status of the run: 0 if every
// write to out arrived, else 1. In that case it writes to diagnostics
// "vormikan: write error: <reason>" where the close failed and says why, or
// "vormikan: write error" alone where only an earlier write failed or the
// close gave no reason.
int close_output(std::FILE* out, std::FILE* diagnostics);

#endif
