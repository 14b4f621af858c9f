// The end of a run that writes to a stream: make sure the output arrived.
#ifndef VORMIKAN_CLOSE_OUTPUT_H
#define VORMIKAN_CLOSE_OUTPUT_H

#include <cstdio>

// Flushes and closes out. If that fails, or any earlier write to out failed,
// writes "vormikan: write error: <reason>" to diagnostics and returns
// EXIT_FAILURE; otherwise writes nothing and returns EXIT_SUCCESS.
int close_output(std::FILE* out, std::FILE* diagnostics);

#endif
