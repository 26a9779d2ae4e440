#include "failing_writes.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// -1 while disarmed.
std::atomic<long> bytes_left{-1};
std::atomic<bool> failed{false};

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction real_write() {
    static const WriteFunction next = [] {
        void* symbol = dlsym(RTLD_NEXT, "write");
        WriteFunction f = nullptr;
        std::memcpy(&f, &symbol, sizeof f);
        return f;
    }();
    return next;
}

}  // namespace

void fail_one_write_after(size_t budget) {
    failed = false;
    bytes_left = static_cast<long>(budget);
}

bool write_failure_happened() {
    bytes_left = -1;
    return failed;
}

// Every write of this program and of the libraries it loads comes here first
// (the program's own symbol is found before the C library's). The standard
// streams are left alone so that the test's own output is never lost.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
    const long left = bytes_left;
    if (left >= 0 && fd > STDERR_FILENO) {
        if (static_cast<long>(size) > left) {
            bytes_left = -1;
            failed = true;
            errno = ENOSPC;
            return -1;
        }
        bytes_left = left - static_cast<long>(size);
    }
    return real_write()(fd, data, size);
}
