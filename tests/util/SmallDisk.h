#pragma once
// A file system of a few kilobytes, to run writes out of space: a tmpfs mounted on a fresh
// folder for the life of the object. Mounting needs the superuser; elsewhere Mounted() is false
// and Reason() says why, for the test's skip message.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace curvix::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes) {
        if (::geteuid() != 0) {
            reason = "mounting a small tmpfs needs the superuser";
            return;
        }
        char pattern[] = "/tmp/curvix-small-disk-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            reason = std::string("no folder to mount on: ") + std::strerror(errno);
            return;
        }
        folder = pattern;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID, options.c_str()) != 0) {
            reason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            ::rmdir(folder.c_str());
            folder.clear();
            return;
        }
        mounted = true;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(folder.c_str(), MNT_DETACH);
        if (!folder.empty())
            ::rmdir(folder.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Reason() const { return reason; }
    const std::string& Folder() const { return folder; }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::string folder;
    std::string reason;
    bool mounted = false;
};

} // namespace curvix::testing
