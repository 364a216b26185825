#include "export/WmfCanvas.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

namespace curvix {
namespace {

using testing::ScratchFolder;
using testing::SmallPicture;
using testing::Words16;

TEST(WmfGolden, SmallPicture) {
    WmfCanvas canvas(4, 3);
    SmallPicture(canvas);
    const auto bytes = canvas.Bytes();
    ASSERT_TRUE(bytes);
    const std::vector<std::uint16_t> expected = {
        0xCDD7, 0x9AC6, 0,                  // placeable key, hWmf
        0, 0, 4, 3,                         // bounding box
        96, 0, 0,                           // units per inch, reserved
        0x5776,                             // XOR of the ten words above
        1, 9, 0x0300,                       // META_HEADER: memory metafile, 9 words, version 3
        100, 0,                             // file size in words, without the placeable header
        2,                                  // object slots: the brush and the pen
        9, 0,                               // largest record (PATBLT)
        0,                                  // members
        4, 0, 0x0103, 8,                    // SETMAPMODE anisotropic
        5, 0, 0x020B, 0, 0,                 // SETWINDOWORG y, x
        5, 0, 0x020C, 3, 4,                 // SETWINDOWEXT y, x
        7, 0, 0x0416, 3, 4, 0, 0,           // INTERSECTCLIPRECT bottom, right, top, left
        7, 0, 0x02FC, 0, 0xFFF9, 0x00F9, 0, // CREATEBRUSHINDIRECT solid -> slot 0
        4, 0, 0x012D, 0,                    // SELECTOBJECT 0
        9, 0, 0x061D, 0x0021, 0x00F0, 3, 4, 0, 0, // PATBLT PATCOPY h, w, y, x
        8, 0, 0x02FA, 0, 1, 0, 0x00FF, 0,         // CREATEPENINDIRECT solid, width
                                                  // 1 -> slot 1
        4, 0, 0x012D, 1,                          // SELECTOBJECT 1
        5, 0, 0x0214, 1, 0,                       // MOVETO y, x
        5, 0, 0x0213, 1, 4,                       // LINETO y, x; (4, 1) itself is not painted
        // The border as a closed loop through its outline, which leaves no end pixel out.
        5, 0, 0x0214, 0, 0, // MOVETO y, x
        5, 0, 0x0213, 0, 3, // LINETO y, x
        5, 0, 0x0213, 2, 3, //
        5, 0, 0x0213, 2, 0, //
        5, 0, 0x0213, 0, 0, //
        3, 0, 0x0000,       // EOF
    };
    EXPECT_EQ(Words16(*bytes, 0, bytes->size()), expected);
}

TEST(WmfCanvas, ReplacedObjectsFreeTheirSlotForTheNext) {
    WmfCanvas canvas(10, 10);
    for (Colour colour : {0x000001U, 0x000002U, 0x000003U}) {
        canvas.SetPenColour(colour);
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 0);
    }
    const auto bytes = canvas.Bytes();
    ASSERT_TRUE(bytes);
    const auto words = Words16(*bytes, 22 + 18 + 42, bytes->size()); // after mapping and clip
    const std::vector<std::uint16_t> expected = {
        8,      0, 0x02FA, 0,      1,      0, 1, 0,      4,      0, 0x012D, 0, 5, 0,      0x0214, 0,
        0,      5, 0,      0x0213, 0,      5, 8, 0,      0x02FA, 0, 1,      0, 2, 0,      4,      0,
        0x012D, 1, 4,      0,      0x01F0, 0, 5, 0,      0x0214, 0, 0,      5, 0, 0x0213, 0,      5,
        8,      0, 0x02FA, 0,      1,      0, 3, 0,      4,      0, 0x012D, 0, 4, 0,      0x01F0, 1,
        5,      0, 0x0214, 0,      0,      5, 0, 0x0213, 0,      5, 3,      0, 0,
    };
    EXPECT_EQ(words, expected);
    EXPECT_EQ(Words16(*bytes, 22 + 10, 22 + 12)[0], 2U) << "two slots ever used";
}

TEST(WmfCanvas, HugeCoordinatesAreClippedToSixteenBits) {
    WmfCanvas canvas(50, 40);
    canvas.MoveTo(-2000000000, 20);
    canvas.LineTo(2000000000, 20);
    canvas.SetBrushColour(0x112233);
    canvas.FillRect(-2000000000, -2000000000, 2000000000, 2000000000);
    const auto bytes = canvas.Bytes();
    ASSERT_TRUE(bytes);
    const auto words = Words16(*bytes, 22 + 18 + 42, bytes->size());
    const std::vector<std::uint16_t> expected = {
        5,
        0,
        0x0214,
        20,
        0,
        5,
        0,
        0x0213,
        20,
        50, // the row, from column 0 to just
            // past 49
        7,
        0,
        0x02FC,
        0,
        0x2233,
        0x0011,
        0,
        4,
        0,
        0x012D,
        0,
        9,
        0,
        0x061D,
        0x0021,
        0x00F0,
        40,
        50,
        0,
        0, // the fill, cut to the picture
        3,
        0,
        0,
    };
    EXPECT_EQ(words, expected);
}

TEST(WmfCanvas, PicturesTheFormatCannotHoldAreRefused) {
    ScratchFolder folder("curvix-wmf-size");
    const auto target = folder.Path() / "big.wmf";
    {
        std::ofstream old(target);
        old << "old content";
    }
    for (auto [width, height] :
         {std::pair{WmfCanvas::kLargestSide + 1, 10}, std::pair{10, 0}, std::pair{-5, 10}}) {
        WmfCanvas canvas(width, height);
        EXPECT_FALSE(canvas.Bytes()) << width << " x " << height;
        EXPECT_FALSE(canvas.SaveToFile(target.string()));
    }
    EXPECT_EQ(testing::ReadFileBytes(target), "old content");
    EXPECT_TRUE(WmfCanvas(WmfCanvas::kLargestSide, 1).Bytes());
}

TEST(WmfCanvas, SaveWritesTheBytesAndNoTemporary) {
    ScratchFolder folder("curvix-wmf");
    const auto target = folder.Path() / "picture.emf"; // the format is the caller's, not the name's
    WmfCanvas canvas(4, 3);
    SmallPicture(canvas);
    ASSERT_TRUE(canvas.SaveToFile(target.string()));
    EXPECT_EQ(testing::ReadFileBytes(target), *canvas.Bytes());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"picture.emf"});
    EXPECT_FALSE(canvas.SaveToFile((folder.Path() / "missing" / "x.wmf").string()));
}

} // namespace
} // namespace curvix
