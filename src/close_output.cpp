#include "close_output.h"

#include <cerrno>
#include <cstring>

int close_output(std::FILE* out, std::FILE* diagnostics)
{
    // errno is cleared first so that a reason printed below is one that the
    // close itself gave, never one left over from some earlier call.
    errno = 0;

    // The error flag is sticky, so one look here covers every write before.
    // A failed write discards its buffer, so the close may well succeed
    // afterwards; what went wrong then is no longer known.
    const bool earlier_write_failed = std::ferror(out) != 0;
    const bool close_failed = std::fclose(out) != 0;
    if (!earlier_write_failed && !close_failed)
        return 0;

    const int reason = close_failed ? errno : 0;
    if (reason != 0)
        std::fprintf(diagnostics, "vormikan: write error: %s\n", std::strerror(reason));
    else
        std::fputs("vormikan: write error\n", diagnostics);
    // Not EXIT_FAILURE: that is 255 with Open Watcom, and the status is 1
    // on every system.
    return 1;
}
