#include "util/TemporaryFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace curvix {

namespace {

// Names stay short, so that a target whose name is as long as the system allows still works.
std::string FreshTemporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    return folder + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

bool ProcessIsGone(pid_t pid) {
    // EPERM means a process of another user runs under that id.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

int OpenUnnamedTemporary(const std::string& folder) {
    // The mode passes through the umask, as for any newly created file.
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool NameUnnamedTemporary(int fd, const std::string& folder, std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = FreshTemporaryName(folder);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Without /proc the descriptor itself can be linked, by a process allowed to.
        if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

int OpenNamedTemporary(const std::string& folder, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = FreshTemporaryName(folder);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

std::optional<pid_t> TemporaryOwner(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix))
        return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size())
        return std::nullopt;
    for (char c : name.substr(dash + 1))
        if (c < '0' || c > '9')
            return std::nullopt;
    pid_t pid = 0;
    const char* end = name.data() + dash;
    auto [stop, error] = std::from_chars(name.data(), end, pid);
    if (error != std::errc() || stop != end || pid <= 0)
        return std::nullopt;
    return pid;
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> owner = TemporaryOwner(entry->d_name);
        if (!owner || *owner == ::getpid() || !ProcessIsGone(*owner))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace curvix
