#include "close_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

int close_output(std::FILE* out, std::FILE* diagnostics)
{
    // The error flag is sticky, so one look here covers every write before.
    // A failed write discards its buffer, so the close may well succeed
    // afterwards; errno then still holds the reason that write left.
    const bool earlier_write_failed = std::ferror(out) != 0;
    int reason = errno;
    const bool close_failed = std::fclose(out) != 0;
    if (close_failed)
        reason = errno;
    if (!earlier_write_failed && !close_failed)
        return EXIT_SUCCESS;
    std::fprintf(diagnostics, "vormikan: write error: %s\n",
                 std::strerror(reason));
    return EXIT_FAILURE;
}
