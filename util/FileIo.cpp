#include "util/FileIo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/TemporaryFile.h"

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

// Fills the temporary open as fd with bytes and makes it durable, with the mode the target has
// (replacing a file keeps its permissions, so a shared or private document stays so). False with
// errno set when any step fails.
bool FillTemporary(int fd, std::string_view bytes, const struct stat* existing) {
    if (!WriteAll(fd, bytes))
        return false;
    if (existing != nullptr && ::fchmod(fd, existing->st_mode & 07777) != 0)
        return false;
    return ::fsync(fd) == 0;
}

// A complete copy of bytes under a temporary name in folder, set in temporaryPath; false with the
// errno value in reason when none could be made, and then no temporary is left.
bool WriteTemporary(const std::string& folder, std::string_view bytes, const struct stat* existing,
                    std::string& temporaryPath, int& reason) {
    {
        Descriptor unnamed(OpenUnnamedTemporary(folder));
        if (unnamed.Get() >= 0) {
            if (!FillTemporary(unnamed.Get(), bytes, existing)) {
                reason = errno;
                return false;
            }
            if (NameUnnamedTemporary(unnamed.Get(), folder, temporaryPath)) {
                if (unnamed.Close())
                    return true;
                reason = errno;
                ::unlink(temporaryPath.c_str());
                return false;
            }
        }
    }
    // The file system has no unnamed files, or the complete one could not be given a name.
    Descriptor named(OpenNamedTemporary(folder, temporaryPath));
    if (named.Get() < 0) {
        reason = errno;
        return false;
    }
    bool written = FillTemporary(named.Get(), bytes, existing);
    if (!written)
        reason = errno;
    bool closed = named.Close();
    if (written && !closed)
        reason = errno;
    if (!written || !closed) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return true;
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
    // A link is followed: the file it names is replaced and the link stays, so a document kept
    // elsewhere and linked from here keeps both. A link that names nothing is replaced itself.
    std::string target = ResolveLink(path);
    struct stat existing {};
    bool targetExists = ::stat(target.c_str(), &existing) == 0;
    // A pipe, a device or a folder is never replaced by a regular file.
    if (targetExists && !S_ISREG(existing.st_mode)) {
        reason = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // The rename below would replace a file that its permissions protect from being written.
    if (targetExists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        reason = errno;
        return false;
    }

    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    std::string temporaryPath;
    if (!WriteTemporary(folder, bytes, targetExists ? &existing : nullptr, temporaryPath, reason))
        return false;
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        reason = errno;
        ::unlink(temporaryPath.c_str());
        return false;
    }

    // Makes the rename itself durable; the new content is complete whether or not this succeeds.
    Descriptor folderDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderDescriptor.Get() >= 0)
        ::fsync(folderDescriptor.Get());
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
