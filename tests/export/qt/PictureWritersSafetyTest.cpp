// PNG, SVG and PDF on a full disk and onto files that are no regular files: either the complete
// new picture or false with the old file untouched, and never a pipe or a device replaced.

#include "ExportTestSupport.h"
#include "export/qt/PictureWriters.h"
#include "tests/util/SmallDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace curvix {
namespace {

namespace fs = std::filesystem;

// A picture that compresses badly and a drawing of many lines, so that every format makes a
// file of a few tens of kilobytes: more than a nearly full small disk has left, less than all of
// it.
Picture Noise(std::int32_t width, std::int32_t height) {
    Picture picture(width, height);
    std::uint32_t state = 12345;
    for (Colour& pixel : picture.Pixels()) {
        state = state * 1664525u + 1013904223u;
        pixel = state >> 8;
    }
    return picture;
}

DrawPicture RandomLines(int count) {
    return [count](Canvas& canvas) {
        std::uint32_t state = 777;
        auto next = [&state](std::uint32_t range) {
            state = state * 1664525u + 1013904223u;
            return static_cast<std::int32_t>((state >> 8) % range);
        };
        for (int i = 0; i < count; ++i) {
            canvas.SetPenColour(static_cast<Colour>(next(0x1000000)));
            canvas.MoveTo(next(1000), next(1000));
            canvas.LineTo(next(1000), next(1000));
        }
    };
}

struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"PNG", [](const std::string& path) { return WritePng(Noise(100, 100), path); }},
        {"SVG",
         [](const std::string& path) { return WriteSvg(path, 1000, 1000, RandomLines(100)); }},
        {"PDF",
         [](const std::string& path) { return WritePdf(path, 1000, 1000, RandomLines(600)); }},
    };
    return writers;
}

TEST(PictureWritersOnAFullDisk, KeepTheOldFileAndReportTheFailure) {
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Reason();
    }
    const std::string old(50000, 'o');
    for (const Writer& writer : Writers()) {
        const std::string target = disk.Path("picture");
        {
            std::ofstream file(target, std::ios::binary);
            file << old;
        }
        ASSERT_TRUE(fs::file_size(target) == old.size());
        EXPECT_FALSE(writer.write(target)) << writer.name << " reported success";
        EXPECT_TRUE(testing::ReadFileBytes(target) == old)
            << writer.name << " changed the old file";
        EXPECT_EQ(disk.Entries(), 1u) << writer.name << ": a temporary file was left behind";
        // Once there is room, the same picture is written whole.
        fs::remove(target);
        EXPECT_TRUE(writer.write(target)) << writer.name;
        fs::remove(target);
    }
}

// The device is a null device of the test's own, never the system's: a writer that goes wrong
// must not be able to replace anything outside the scratch folder.
TEST(PictureWriters, NeverReplaceAPipeOrADevice) {
    testing::ScratchFolder folder("curvix-qt-special");
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, folder.Path() / "link-to-pipe");
    std::vector<std::string> targets = {"pipe", "link-to-pipe"};
    if (::geteuid() == 0) {
        const fs::path device = folder.Path() / "device";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        fs::create_symlink(device, folder.Path() / "link-to-device");
        targets.insert(targets.end(), {"device", "link-to-device"});
    }
    for (const Writer& writer : Writers()) {
        for (const std::string& name : targets) {
            const fs::path target = folder.Path() / name;
            EXPECT_FALSE(writer.write(target.string())) << writer.name << " onto " << name;
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_FALSE(S_ISREG(info.st_mode)) << writer.name << " replaced " << name;
        }
    }
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link-to-pipe"));
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(entries, targets) << "a temporary file was left behind";
}

} // namespace
} // namespace curvix
