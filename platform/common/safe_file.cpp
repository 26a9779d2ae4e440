#include "platform/common/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/common/stop_signals.h"

namespace {

ReplacementObserver observer = nullptr;

bool write_all(int fd, const unsigned char* p, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// After the rename the folder's entry must reach the card too, or a power cut
// can bring the old entry back. The new file is complete either way, so a
// failure here does not make the save a failure.
void sync_folder_of(const char* path) {
    char folder[PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::snprintf(folder, sizeof folder, ".");
    } else if (slash == path) {
        std::snprintf(folder, sizeof folder, "/");
    } else {
        const int len = static_cast<int>(slash - path);
        if (std::snprintf(folder, sizeof folder, "%.*s", len, path) >= static_cast<int>(sizeof folder)) return;
    }
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int replace_file_contents(const char* path, const void* data, size_t size) {
    if (!path || !*path || (!data && size > 0)) return 0;
    char temp[PATH_MAX];
    const int len = std::snprintf(temp, sizeof temp, "%s%s", path, SAFE_FILE_SUFFIX);
    if (len < 0 || len >= static_cast<int>(sizeof temp)) return 0;

    const StopSignalsHeld held;
    // A temporary file left by an interrupted save is ours to replace; a link
    // there is removed, never written through, so no other file is touched.
    // Whatever stops the removal (a folder in its place, no write access) also
    // stops the open below.
    unlink(temp);
    const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return 0;

    bool ok = write_all(fd, static_cast<const unsigned char*>(data), size);
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && observer) observer(path);
    ok = ok && rename(temp, path) == 0;
    if (!ok) {
        unlink(temp);
        return 0;
    }
    sync_folder_of(path);
    return 1;
}

void set_replacement_observer(ReplacementObserver o) { observer = o; }
