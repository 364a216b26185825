#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileIo.h"

namespace curvix {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("curvix-fileio-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(FileIoTest, WritesThenReadsBackEveryByte) {
    std::string bytes("\x00\x01\xFFPVX\r\n", 8);
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), bytes));
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), bytes);
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "shorter"));
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), "shorter");
    ASSERT_TRUE(WriteFileAtomically(Path("empty"), ""));
    EXPECT_EQ(ReadWholeFile(Path("empty")), "");
    EXPECT_EQ(EntriesInFolder(), 2u) << "a temporary file was left behind";
}

TEST_F(FileIoTest, TargetNameOfTheLongestAllowedLengthIsWritten) {
    std::string name(255, 'n');
    ASSERT_TRUE(WriteFileAtomically(Path(name), "bytes"));
    EXPECT_EQ(ReadWholeFile(Path(name)), "bytes");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FileIoTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "old"));
    ASSERT_EQ(::chmod(Path("a.pvx").c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(Path("a.pvx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileIoTest, ALinkStaysALinkToTheReplacedFile) {
    ASSERT_TRUE(WriteFileAtomically(Path("real.pvx"), "old"));
    fs::create_symlink(Path("real.pvx"), Path("link.pvx"));
    ASSERT_TRUE(WriteFileAtomically(Path("link.pvx"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("link.pvx")));
    EXPECT_EQ(ReadWholeFile(Path("real.pvx")), "new");
}

TEST_F(FileIoTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "old"));
    EXPECT_FALSE(WriteFileAtomically(Path("missing/a.pvx"), "new"));
    EXPECT_FALSE(WriteFileAtomically(Path("a.pvx/b.pvx"), "new")) << "a file used as a folder";
    fs::create_directory(Path("folder.pvx"));
    EXPECT_FALSE(WriteFileAtomically(Path("folder.pvx"), "new")) << "a folder as the target";
    EXPECT_TRUE(fs::is_directory(Path("folder.pvx")));
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), "old");
    EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(FileIoTest, ReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "old"));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomically(Path("a.pvx"), "new"));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), "old");
}

// Renaming over a file ignores its own permissions; a file that could not be opened for writing
// must not be replaced either, whether named directly or through a link.
TEST_F(FileIoTest, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "old"));
    ASSERT_EQ(::chmod(Path("a.pvx").c_str(), 0444), 0);
    fs::create_symlink(Path("a.pvx"), Path("link.pvx"));
    EXPECT_FALSE(WriteFileAtomically(Path("a.pvx"), "new"));
    EXPECT_FALSE(WriteFileAtomically(Path("link.pvx"), "new"));
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), "old");
    EXPECT_EQ(EntriesInFolder(), 2u) << "a temporary file was left behind";
}

// A file size limit makes the write itself fail half-way, after the temporary file was created.
TEST_F(FileIoTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(Path("a.pvx"), "old"));
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written = WriteFileAtomically(Path("a.pvx"), std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile(Path("a.pvx")), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FileIoTest, ReadRefusesWhatIsNoReadableRegularFileOrTooLarge) {
    EXPECT_EQ(ReadWholeFile(Path("missing")), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.string()), std::nullopt);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(Path("pipe")), std::nullopt) << "a pipe without a writer";
    ASSERT_TRUE(WriteFileAtomically(Path("big"), std::string(100, 'x')));
    bool tooLarge = false;
    EXPECT_EQ(ReadWholeFile(Path("big"), &tooLarge, 99), std::nullopt);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(ReadWholeFile(Path("big"), &tooLarge, 100), std::string(100, 'x'));
    EXPECT_FALSE(tooLarge);
}

} // namespace
} // namespace curvix
