#include "export/EmfCanvas.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

namespace curvix {
namespace {

using testing::ScratchFolder;
using testing::SmallPicture;
using testing::Words32;

class EmfGolden : public ::testing::Test {
protected:
    EmfGolden() : canvas(4, 3, ReferenceDevice{1000, 800, 320, 240}, MetafileComment{"Ab", "Cd"}) {
        SmallPicture(canvas);
        bytes = canvas.Bytes();
    }
    EmfCanvas canvas;
    std::string bytes;
};

TEST_F(EmfGolden, Header) {
    // "Ab\0Cd\0\0" is 7 UTF-16 units, 14 bytes, padded to 16 after the 108 fixed bytes.
    const std::vector<std::uint32_t> expected = {
        1,
        124, // EMR_HEADER, nSize
        0,
        0,
        3,
        2, // rclBounds: everything painted, edges inclusive
        0,
        0,
        128,
        90, // rclFrame: 4 px of 0.32 mm, 3 px of 0.3 mm, in 0.01 mm
        0x464D4520,
        0x00010000, // " EMF", version
        static_cast<std::uint32_t>(bytes.size()),
        13, // header, the clip, 10 drawing records, EOF
        3,  // nHandles 3 (one brush and one pen alive), sReserved 0
        7,
        108,
        0, // nDescription, offDescription, nPalEntries
        1000,
        800,
        320,
        240, // szlDevice, szlMillimeters
        0,
        0,
        0, // no pixel format, not OpenGL
        320000,
        240000, // szlMicrometers
        0x00620041,
        0x00430000,
        0x00000064,
        0x00000000, // "Ab" NUL "Cd" NUL NUL, padding
    };
    EXPECT_EQ(Words32(bytes, 0, 124), expected);
}

TEST_F(EmfGolden, Records) {
    const std::vector<std::uint32_t> expected = {
        30, 24, 0, 0, 4, 3,                                // INTERSECTCLIPRECT: the picture
        39, 24, 1, 0, 0xF9FFF9, 0,                         // CREATEBRUSHINDIRECT: slot 1, solid
        37, 12, 1,                                         // SELECTOBJECT the brush
        76, 100, 0, 0, 3, 2, 0, 0, 4, 3, 0x00F00021, 0, 0, // BITBLT PATCOPY of the whole picture
        0x3F800000, 0, 0, 0x3F800000, 0, 0,                // identity transform
        0, 0, 0, 0, 0, 0,                                  // no source bitmap
        37, 12, 0x80000000,           // the previous brush again: stock WHITE_BRUSH
        38, 28, 2, 0, 1, 0, 0x0000FF, // CREATEPEN: slot 2, solid,
                                      // width 1
        37, 12, 2,                    // SELECTOBJECT the pen (no pen of ours to delete yet)
        27, 16, 0, 1,                 // MOVETOEX
        54, 16, 4, 1,                 // LINETO; the end point (4, 1) is not painted
        37, 12, 0x80000005,           // stock NULL_BRUSH for the hollow rectangle
        43, 24, 0, 0, 3, 2,           // RECTANGLE, both edges inclusive
        14, 20, 0, 16, 20,            // EOF
    };
    EXPECT_EQ(Words32(bytes, 124, bytes.size()), expected);
}

TEST(EmfCanvas, CommentNamesCurvixAndItsHomePage) {
    EmfCanvas canvas(2, 2, ReferenceDevice{});
    const std::string bytes = canvas.Bytes();
    const std::string creator = "Created by Tovan's Curvix";
    const std::string description = std::string("Curvix is available at ") + CURVIX_HOMEPAGE;
    std::string expected;
    for (char c : creator + '\0' + description + '\0' + '\0') {
        expected += c;
        expected += '\0';
    }
    ASSERT_EQ(Words32(bytes, 60, 64)[0], creator.size() + description.size() + 3);
    EXPECT_EQ(bytes.substr(108, expected.size()), expected);
    EXPECT_EQ(Words32(bytes, 4, 8)[0] % 4, 0U);
}

TEST(EmfCanvas, EmptyRecordingHasGdisEmptyBounds) {
    EmfCanvas canvas(10, 10, ReferenceDevice{});
    canvas.MoveTo(-5, -5);
    canvas.LineTo(-1, 50); // entirely left of the picture
    const std::string bytes = canvas.Bytes();
    EXPECT_EQ(Words32(bytes, 8, 24), (std::vector<std::uint32_t>{0, 0, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(Words32(bytes, 52, 56)[0], 3U) << "only header, clip and EOF";
}

TEST(EmfCanvas, BoundsCoverOnlyWhatWasPainted) {
    EmfCanvas canvas(100, 80, ReferenceDevice{});
    canvas.SetPenColour(0x123456);
    canvas.MoveTo(10, 70);
    canvas.LineTo(30, 20); // paints (10, 70) up to, not including, (30, 20)
    canvas.SetBrushClear();
    canvas.Rectangle(-50, 5, 60, 500); // only its top edge and right edge are inside
    const auto bounds = Words32(canvas.Bytes(), 8, 24);
    EXPECT_EQ(bounds, (std::vector<std::uint32_t>{0, 5, 59, 79}));

    EmfCanvas lineOnly(100, 80, ReferenceDevice{});
    lineOnly.MoveTo(10, 70);
    lineOnly.LineTo(30, 20);
    EXPECT_EQ(Words32(lineOnly.Bytes(), 8, 24), (std::vector<std::uint32_t>{10, 21, 30, 70}));
}

TEST(EmfCanvas, FrameFollowsTheReferenceDevice) {
    struct Case {
        ReferenceDevice device;
        std::int32_t width, height;
        std::uint32_t right, bottom;
    };
    const Case cases[] = {
        {{1920, 1080, 508, 286}, 400, 300, 10583, 7944}, // a screen: 300 * 28600 / 1080
        {{1000, 1000, 1000, 1000}, 400, 300, 40000, 30000},
        // Without a screen, exactly 96 dpi both ways: 480 rows are 127 mm, not 127.11.
        {ReferenceDevice{}, 640, 480, 16933, 12700},
        {ReferenceDevice{}, 400, 300, 10583, 7937},
        {{0, 0, 0, 0}, 400, 300, 10583, 7937}, // an unusable device falls back to that one
        {{1, 1, 2000000, 2000000}, 400, 300, 0x7FFFFFFF, 0x7FFFFFFF}, // saturates, never wraps
    };
    for (const Case& c : cases) {
        const auto frame = Words32(EmfCanvas(c.width, c.height, c.device).Bytes(), 24, 40);
        EXPECT_EQ(frame, (std::vector<std::uint32_t>{0, 0, c.right, c.bottom}))
            << c.width << " x " << c.height;
    }
}

TEST(EmfCanvas, PenChangesReuseTheLowestFreeSlot) {
    EmfCanvas canvas(10, 10, ReferenceDevice{}, MetafileComment{"", ""});
    for (Colour colour : {0x000001U, 0x000002U, 0x000003U}) {
        canvas.SetPenColour(colour);
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 0);
    }
    const std::string bytes = canvas.Bytes();
    const auto records = Words32(bytes, 116, bytes.size()); // 3 NULs, padded to 8 bytes
    const std::vector<std::uint32_t> expected = {
        30, 24, 0,  0,  10, 10, // the clip
        38, 28, 1,  0,  1,  0,  1,  37, 12, 1,  27, 16, 0,  0,  54, 16, 5,  0,  38, 28, 2,  0,
        1,  0,  2,  37, 12, 2,  40, 12, 1,  27, 16, 0,  0,  54, 16, 5,  0,  38, 28, 1,  0,  1,
        0,  3,  37, 12, 1,  40, 12, 2,  27, 16, 0,  0,  54, 16, 5,  0,  14, 20, 0,  16, 20,
    };
    EXPECT_EQ(records, expected);
    EXPECT_EQ(Words32(bytes, 56, 60)[0] & 0xFFFF, 3U) << "two pens alive at a change";
}

TEST(EmfCanvas, SaveReplacesTheFileWhole) {
    ScratchFolder folder("curvix-emf");
    const auto target = folder.Path() / "picture.emf";
    {
        std::ofstream old(target);
        old << "old content";
    }
    EmfCanvas canvas(4, 3, ReferenceDevice{});
    SmallPicture(canvas);
    ASSERT_TRUE(canvas.SaveToFile(target.string()));
    EXPECT_EQ(testing::ReadFileBytes(target), canvas.Bytes());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"picture.emf"});
}

TEST(EmfCanvas, SaveIntoAMissingFolderFailsAndLeavesNothing) {
    ScratchFolder folder("curvix-emf-missing");
    const auto target = folder.Path() / "no-such-folder" / "picture.emf";
    EXPECT_FALSE(EmfCanvas(4, 3, ReferenceDevice{}).SaveToFile(target.string()));
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
} // namespace curvix
