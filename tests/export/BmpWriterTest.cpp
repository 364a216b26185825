#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "export/BmpWriter.h"
#include "plot/RasterCanvas.h"

namespace curvix {
namespace {

std::uint32_t Read32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value =
            (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// The file's bytes as text, for comparing and slicing.
std::optional<std::string> BmpText(const Picture& picture) {
    std::optional<ByteBuffer> bytes = BmpBytes(picture);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// A picture whose every pixel differs from its neighbours, so that a swapped channel, row or
// column shows.
Picture Gradient(std::int32_t width, std::int32_t height) {
    Picture picture(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            picture.Row(y)[x] =
                static_cast<Colour>((x * 7 + 1) | ((y * 13 + 2) << 8) | (((x + y) * 5 + 3) << 16));
    return picture;
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "curvix-bmp-XXXXXX");
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(BmpWriter, HeadersDescribeA32BitBottomUpImage) {
    std::optional<std::string> bytes = BmpText(Gradient(3, 2));
    ASSERT_TRUE(bytes);
    struct Field {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        int size;
    };
    const Field fields[] = {
        {"file size", 2, 54 + 24, 4}, {"reserved", 6, 0, 4},      {"pixel offset", 10, 54, 4},
        {"info size", 14, 40, 4},     {"width", 18, 3, 4},        {"height", 22, 2, 4},
        {"planes", 26, 1, 2},         {"bits", 28, 32, 2},        {"compression", 30, 0, 4},
        {"image size", 34, 24, 4},    {"x density", 38, 3780, 4}, {"y density", 42, 3780, 4},
        {"colours used", 46, 0, 4},   {"important", 50, 0, 4},
    };
    ASSERT_EQ(bytes->size(), 78u);
    EXPECT_EQ(bytes->substr(0, 2), "BM");
    for (const Field& field : fields)
        EXPECT_EQ(field.size == 4 ? Read32(*bytes, field.offset) : Read16(*bytes, field.offset),
                  field.value)
            << field.name;
    // The first stored row is the bottom one, each pixel as B, G, R, 0.
    const Colour bottomLeft = Gradient(3, 2).At(0, 1);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[54]), (bottomLeft >> 16) & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[55]), (bottomLeft >> 8) & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[56]), bottomLeft & 0xFF);
    EXPECT_EQ((*bytes)[57], '\0');
}

// Pictures of megabytes live in buffers of their own (huge pages where offered); every row must
// still land where the format puts it.
TEST(BmpWriter, PictureOfMegabytesKeepsEveryPixel) {
    const Picture picture = Gradient(1100, 700);
    const std::optional<std::string> bytes = BmpText(picture);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 54u + 1100u * 700u * 4u);
    for (std::int32_t y = 0; y < 700; ++y)
        for (std::int32_t x = 0; x < 1100; ++x) {
            const std::size_t at = 54 + (static_cast<std::size_t>(699 - y) * 1100 + x) * 4;
            const Colour expected = picture.At(x, y);
            ASSERT_EQ(Read32(*bytes, at),
                      ((expected & 0xFF) << 16) | (expected & 0xFF00) | ((expected >> 16) & 0xFF))
                << x << ", " << y;
        }
}

TEST(BmpWriter, EmptyPictureHasNoFile) {
    TemporaryFolder folder;
    EXPECT_FALSE(BmpBytes(Picture(0, 5)));
    EXPECT_FALSE(WriteBmpFile(Picture(4, 0), folder.path / "empty.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "empty.bmp"));
}

TEST(BmpWriter, FailedWriteLeavesNoFileAndTheOldOneIntact) {
    TemporaryFolder folder;
    EXPECT_FALSE(WriteBmpFile(Gradient(4, 4), folder.path / "missing" / "picture.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "missing"));

    const std::filesystem::path target = folder.path / "picture.bmp";
    ASSERT_TRUE(WriteBmpFile(Gradient(4, 4), target));
    ASSERT_TRUE(WriteBmpFile(Gradient(5, 3), target));
    std::ifstream in(target, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, *BmpText(Gradient(5, 3)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside the picture";
}

// The system's Python comes first: a Python of its own on the PATH may lack Debian's Pillow.
std::string PythonWithPillow() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(python) + " -c 'import PIL' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0)
            return python;
    }
    return {};
}

// An independent reader: Pillow decodes the file and prints every pixel.
TEST(BmpWriter, PillowReadsEveryPixel) {
    const std::string python = PythonWithPillow();
    if (python.empty())
        GTEST_SKIP() << "python3 with Pillow is not installed";
    TemporaryFolder folder;
    Picture picture = Gradient(7, 5); // odd width: 32-bit rows need no padding, but check it
    RasterCanvas canvas(picture);
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo(0, 0);
    canvas.LineTo(6, 4);
    const std::filesystem::path file = folder.path / "picture.bmp";
    ASSERT_TRUE(WriteBmpFile(picture, file));
    const std::filesystem::path listing = folder.path / "pixels.txt";
    const std::string command =
        python +
        " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "print(im.format, im.size[0], im.size[1]); "
        "rgb = im.convert('RGB'); "
        "[print(*rgb.getpixel((x, y))) for y in range(im.size[1]) for x in range(im.size[0])]\" " +
        file.string() + " > " + listing.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(listing);
    std::string format;
    int width = 0, height = 0;
    in >> format >> width >> height;
    EXPECT_EQ(format, "BMP");
    ASSERT_EQ(width, 7);
    ASSERT_EQ(height, 5);
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            unsigned red = 0, green = 0, blue = 0;
            in >> red >> green >> blue;
            const Colour expected = picture.At(x, y);
            EXPECT_EQ(red, expected & 0xFF) << x << ", " << y;
            EXPECT_EQ(green, (expected >> 8) & 0xFF) << x << ", " << y;
            EXPECT_EQ(blue, (expected >> 16) & 0xFF) << x << ", " << y;
        }
}

} // namespace
} // namespace curvix
