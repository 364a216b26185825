// The atomic write under hostile conditions: a full disk, targets that are no regular files, a
// writer killed half-way, and the temporaries that killed writers of older kinds left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/util/SmallDisk.h"
#include "util/FileIo.h"
#include "util/TemporaryFile.h"

namespace curvix {
namespace {

namespace fs = std::filesystem;

class AtomicWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("curvix-atomic-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// The id of a process that has ended (and been reaped), so that nothing runs under it now.
pid_t DeadProcess(const std::function<void()>& last = [] {}) {
    pid_t child = ::fork();
    if (child == 0) {
        last();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(SmallDiskTest, AFullDiskKeepsTheOldFileAndLeavesNothing) {
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string old(50000, 'o');
    ASSERT_TRUE(WriteFileAtomically(disk.Path("doc.pvx"), old));
    EXPECT_FALSE(WriteFileAtomically(disk.Path("doc.pvx"), std::string(30000, 'n')));
    EXPECT_EQ(ReadWholeFile(disk.Path("doc.pvx")), old);
    EXPECT_EQ(disk.Entries(), 1u) << "a temporary file was left behind";
    // What fits is written.
    ASSERT_TRUE(WriteFileAtomically(disk.Path("doc.pvx"), "small"));
    EXPECT_EQ(ReadWholeFile(disk.Path("doc.pvx")), "small");
}

// The device is a null device of the test's own, never the system's: a write that goes wrong
// must not be able to replace anything outside the scratch folder.
TEST_F(AtomicWriteTest, OnlyARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink(Path("pipe"), Path("link-to-pipe"));
    std::vector<std::string> targets = {"link-to-pipe", "pipe"};
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod(Path("device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        fs::create_symlink(Path("device"), Path("link-to-device"));
        targets.insert(targets.begin(), {"device", "link-to-device"});
    }
    for (const std::string& name : targets) {
        EXPECT_FALSE(WriteFileAtomically(Path(name), "new")) << name;
        struct stat info {};
        ASSERT_EQ(::stat(Path(name).c_str(), &info), 0) << name;
        EXPECT_FALSE(S_ISREG(info.st_mode)) << name << " was replaced by a regular file";
    }
    EXPECT_TRUE(fs::is_symlink(Path("link-to-pipe")));
    EXPECT_EQ(Entries(), targets) << "a temporary file was left behind";
}

// A link that names nothing has no file to keep: the write takes its place.
TEST_F(AtomicWriteTest, ADanglingLinkIsReplacedByTheFile) {
    fs::create_symlink(Path("gone.pvx"), Path("link.pvx"));
    ASSERT_TRUE(WriteFileAtomically(Path("link.pvx"), "new"));
    EXPECT_FALSE(fs::is_symlink(Path("link.pvx")));
    EXPECT_EQ(ReadWholeFile(Path("link.pvx")), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.pvx"}));
}

// kill -9 while the bytes go to disk: the writer's open file is caught in /proc, then the writer
// is killed. Nothing of the new file may remain, and the old one is whole.
TEST_F(AtomicWriteTest, AWriterKilledHalfWayLeavesNothingBehind) {
    ASSERT_TRUE(WriteFileAtomically(Path("a.bmp"), "old"));
    const std::string target = Path("a.bmp");
    pid_t writer = ::fork();
    if (writer == 0) {
        const std::string large(std::size_t{512} << 20, 'n');
        WriteFileAtomically(target, large);
        ::_exit(0);
    }
    ASSERT_GT(writer, 0);

    const std::string fdFolder = "/proc/" + std::to_string(writer) + "/fd";
    const std::string prefix = folder.string() + "/";
    std::string caught;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (caught.empty() && std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(fdFolder, error)) {
            std::error_code unreadable;
            const std::string link = fs::read_symlink(entry.path(), unreadable).string();
            if (!unreadable && link.rfind(prefix, 0) == 0)
                caught = link;
        }
        if (error || ::waitpid(writer, nullptr, WNOHANG) == writer)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_FALSE(caught.empty()) << "the writer was not caught while writing";
    // The file being written had no name in the folder.
    EXPECT_NE(caught.find("(deleted)"), std::string::npos) << caught;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.bmp"}));
    EXPECT_EQ(ReadWholeFile(target), "old");
}

TEST(TemporaryOwnerTest, ThePidComesBackFromTheNameAlone) {
    const struct {
        const char* name;
        pid_t owner; // 0: no temporary
    } cases[] = {
        {".curvix-save-1234-0", 1234}, {".curvix-save-7-15", 7},  {".curvix-save-1234", 0},
        {".curvix-save--3", 0},        {".curvix-save-12a-3", 0}, {".curvix-save-12-3x", 0},
        {".curvix-save-0-1", 0},       {"curvix-save-12-3", 0},   {"a.pvx", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemporaryOwner(c.name).value_or(0), c.owner) << c.name;

    std::string path;
    const int fd = OpenNamedTemporary(fs::temp_directory_path().string(), path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(TemporaryOwner(fs::path(path).filename().string()), ::getpid());
    fs::remove(path);
}

// Where files cannot be made without a name, a killed writer leaves its named temporary; the
// next write in that folder removes it, and only what belongs to processes that are gone.
TEST_F(AtomicWriteTest, TheNextWriteRemovesTemporariesOfEndedProcesses) {
    const std::string where = folder.string();
    const pid_t gone = DeadProcess([&] {
        std::string path;
        OpenNamedTemporary(where, path); // neither closed nor removed, as after kill -9
    });
    ASSERT_EQ(Entries().size(), 1u) << "the ended process made no temporary";
    EXPECT_EQ(TemporaryOwner(Entries()[0]), gone);

    const std::string ownPrefix = std::string(kTemporaryPrefix) + std::to_string(::getpid());
    const std::vector<std::string> kept = {
        ownPrefix + "-900",                    // this process is alive
        std::string(kTemporaryPrefix) + "1-0", // so is process 1
        "notes" + std::string(kTemporaryPrefix) + std::to_string(gone) + "-1", // another name
        std::string(kTemporaryPrefix) + std::to_string(gone) + "-x",           // another form
    };
    for (const std::string& name : kept)
        std::ofstream(Path(name)) << "x";
    const std::string staleFolder = std::string(kTemporaryPrefix) + std::to_string(gone) + "-7";
    fs::create_directory(Path(staleFolder));

    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "new"));
    std::vector<std::string> expected = kept;
    expected.push_back(staleFolder);
    expected.push_back("a.pvx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

} // namespace
} // namespace curvix
