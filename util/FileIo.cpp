#include "util/FileIo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace curvix {

namespace {

// Closes a descriptor on every path out of a function unless it was closed explicitly.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    bool Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC; // a write that takes nothing is a full device
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a symbolic link at path finally names, or path itself.
std::string ResolveLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

// Opens a fresh file in the folder of target. Its name is unique, so nothing of anyone else's is
// reused, and short, so that a target whose name is as long as the system allows still works.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    static unsigned counter = 0;
    const std::string prefix = FolderOf(target) + "/.curvix-save-" + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = prefix + "-" + std::to_string(counter++);
        // The mode passes through the umask, as for any newly created file.
        int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error) {
    int ignored = 0;
    int& reason = error != nullptr ? *error : ignored;
    reason = 0;
    if (path.empty() || path.back() == '/') {
        reason = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    std::string target = ResolveLink(path);
    struct stat existing {};
    bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode)) {
        reason = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // The rename below would replace a file that its permissions protect from being written.
    if (targetExists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        reason = errno;
        return false;
    }

    std::string temporaryPath;
    Descriptor file(CreateTemporaryBeside(target, temporaryPath));
    if (file.Get() < 0) {
        reason = errno;
        return false;
    }

    bool written = WriteAll(file.Get(), bytes);
    // Replacing a file keeps its permissions, so a shared or private document stays so.
    if (written && targetExists)
        written = ::fchmod(file.Get(), existing.st_mode & 07777) == 0;
    if (written)
        written = ::fsync(file.Get()) == 0;
    if (!written)
        reason = errno;
    bool closed = file.Close();
    if (written && !closed)
        reason = errno;
    bool renamed = written && closed && ::rename(temporaryPath.c_str(), target.c_str()) == 0;
    if (written && closed && !renamed)
        reason = errno;
    if (!renamed) {
        ::unlink(temporaryPath.c_str());
        return false;
    }

    // Makes the rename itself durable; the new content is complete whether or not this succeeds.
    Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, bool* tooLarge, std::size_t limit,
                                         int* error) {
    int ignored = 0;
    int& reason = error != nullptr ? *error : ignored;
    reason = 0;
    if (tooLarge != nullptr)
        *tooLarge = false;
    // Non-blocking, so that a named pipe is refused below instead of waiting for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        reason = errno;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        reason = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        if (tooLarge != nullptr)
            *tooLarge = true;
        reason = EFBIG;
        return std::nullopt;
    }

    // The size is only a hint: the file may change while it is read, so read until its end but
    // never beyond the limit.
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = errno;
            return std::nullopt;
        }
        if (got == 0)
            break;
        if (content.size() + static_cast<std::size_t>(got) > limit) {
            if (tooLarge != nullptr)
                *tooLarge = true;
            reason = EFBIG;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

} // namespace curvix
