/*
 * Tests names for readable regular files and makes private folders; FileReadError asks FileExists
 * first and looks for a reason when that fails.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Platform {

bool FileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // O_NONBLOCK: should the name have turned into a FIFO since the stat,
    // the open still returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // Checks the opened file itself, since the name may have changed hands after the stat.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

int FileReadError(const std::filesystem::path& path) {
    if (FileExists(path)) return 0;
    if (path.empty()) return ENOENT;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno ? errno : ENOENT;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return ENODEV;
    // A regular file that FileExists could not open ends here.
    return EACCES;
}

std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, std::string_view sPrefix) {
    // mkdtemp replaces the six X in place, so it needs a writable string.
    std::string sTemplate = (parent / (std::string(sPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(sTemplate.data())) return {};
    return sTemplate;
}

}  // namespace Platform
