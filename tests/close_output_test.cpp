// The end-of-run check on streams whose failures the tool cannot provoke
// through its own output: a stream whose writes or close fail on demand.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sys/types.h>

#include "close_output.h"

namespace {

std::string contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    int c;
    while ((c = std::fgetc(file)) != EOF)
        text += static_cast<char>(c);
    return text;
}

// How the stream underneath fails: the error number of its writes and of
// its close, 0 where they succeed. A close may fail and leave errno at 0.
struct Device {
    int write_error;
    int close_error;
    bool close_fails;
    std::string written;
};

ssize_t device_write(void* cookie, const char* data, size_t size)
{
    Device* device = static_cast<Device*>(cookie);
    if (device->write_error != 0) {
        errno = device->write_error;
        return -1;
    }
    device->written.append(data, size);
    return static_cast<ssize_t>(size);
}

int device_close(void* cookie)
{
    Device* device = static_cast<Device*>(cookie);
    if (!device->close_fails)
        return 0;
    errno = device->close_error;
    return -1;
}

std::FILE* open_device(Device& device)
{
    cookie_io_functions_t functions = {};
    functions.write = device_write;
    functions.close = device_close;
    return fopencookie(&device, "w", functions);
}

struct CloseCase {
    const char* what;
    Device device;
    bool flush_before_close;  // the write fails there, not in the close
    int status;
    const char* diagnostics;
};

// An error that only close(2) reports (NFS, disk quotas) must count as much
// as one in a write; and no reason is made up where none is known, not even
// one that errno held from some earlier call.
const CloseCase close_cases[] = {
    {"everything arrives", {0, 0, false, ""}, false, 0, ""},
    {"only the close fails", {0, EIO, true, ""}, false, 1,
     "vormikan: write error: Input/output error\n"},
    {"the close fails and gives no reason", {0, 0, true, ""}, false, 1,
     "vormikan: write error\n"},
    {"the last write fails in the close", {ENOSPC, 0, false, ""}, false, 1,
     "vormikan: write error: No space left on device\n"},
    {"an earlier write failed, the close succeeds", {ENOSPC, 0, false, ""}, true, 1,
     "vormikan: write error\n"},
};

TEST(CloseOutput, ReportsEveryWayOutputCanBeLost)
{
    for (const CloseCase& c : close_cases) {
        SCOPED_TRACE(c.what);
        std::FILE* diagnostics = std::tmpfile();
        ASSERT_NE(diagnostics, nullptr);
        Device device = c.device;
        std::FILE* out = open_device(device);
        ASSERT_NE(out, nullptr);

        std::fputs("crc16_table", out);
        if (c.flush_before_close) {
            ASSERT_EQ(std::fflush(out), EOF);
            // With nothing left to write, the close succeeds.
            device.write_error = 0;
        }
        errno = ERANGE;  // a stale reason that must not be printed
        EXPECT_EQ(close_output(out, diagnostics), c.status);
        EXPECT_EQ(contents(diagnostics), c.diagnostics);
        if (c.status == 0) {
            EXPECT_EQ(device.written, "crc16_table");
        }
        std::fclose(diagnostics);
    }
}

// A write that failed long before the end still counts on an ordinary
// stream, too, though the close itself has nothing left to flush.
TEST(CloseOutput, ReportsAnEarlierFailedWriteOnAFile)
{
    std::FILE* diagnostics = std::tmpfile();
    ASSERT_NE(diagnostics, nullptr);
    std::FILE* out = std::fopen("/dev/null", "r");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fputs("crc16_table", out), EOF);
    ASSERT_NE(std::ferror(out), 0);
    EXPECT_EQ(close_output(out, diagnostics), 1);
    EXPECT_EQ(contents(diagnostics), "vormikan: write error\n");
    std::fclose(diagnostics);
}

} // namespace
