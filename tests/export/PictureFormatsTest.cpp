// The format table that the window and curvix-cli both read: every dialog index names one
// format, extensions find their rows, and each row's writer makes its format from the request.

#include "export/PictureFormats.h"

#include "ExportTestSupport.h"
#include "export/BmpWriter.h"
#include "export/WmfCanvas.h"
#include "plot/Picture.h"
#include "plot/RasterCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace curvix {
namespace {

TEST(PictureFormats, DialogIndexesNameEveryFormatOnceFromOne) {
    std::set<int> indexes;
    for (const PictureFormat& format : PictureFormats()) {
        EXPECT_TRUE(indexes.insert(format.filterIndex).second) << format.extension;
        EXPECT_EQ(FormatOfFilterIndex(format.filterIndex), &format) << format.extension;
        EXPECT_EQ(FormatOfExtension(format.extension), &format) << format.extension;
    }
    EXPECT_EQ(*indexes.begin(), 1);
    EXPECT_EQ(*indexes.rbegin(), static_cast<int>(PictureFormats().size()));
    for (int index : {0, -1, static_cast<int>(PictureFormats().size()) + 1})
        EXPECT_EQ(FormatOfFilterIndex(index), nullptr) << index;
}

TEST(PictureFormats, ExportFilterListsTheClassicFormatsFirst) {
    EXPECT_EQ(ExportFilter(), "EMF - Enhanced Metafile|*.emf|WMF - Windows Metafile|*.wmf|"
                              "BMP - Windows Bitmap|*.bmp|PNG - Portable Network Graphics|*.png|"
                              "SVG - Scalable Vector Graphics|*.svg|"
                              "PDF - Portable Document Format|*.pdf");
}

TEST(PictureFormats, ExtensionsAreLowerCaseWithoutTheDot) {
    for (const char* other : {"EMF", ".emf", "", "gif", "em", "pvx"})
        EXPECT_EQ(FormatOfExtension(other), nullptr) << '"' << other << '"';
}

// A picture with a line through it, so that a writer that drew nothing or drew elsewhere shows.
void DrawCross(Canvas& canvas) {
    canvas.SetBrushColour(0xF9FFF9);
    canvas.FillRect(0, 0, 9, 7);
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo(-3, -2);
    canvas.LineTo(12, 9);
}

// What the Qt writers were handed.
struct QtCalls {
    std::string what, path, title;
    std::int32_t width = 0, height = 0;
    Colour centre = 0;
};
QtCalls qtCalls;

const QtPictureWriters kRecordingWriters{
    [](const Picture& picture, const std::string& path) {
        qtCalls = {"png", path, "", picture.Width(), picture.Height(), picture.At(4, 3)};
        return true;
    },
    [](const std::string& path, std::int32_t width, std::int32_t height, const DrawPicture&) {
        qtCalls = {"svg", path, "", width, height, 0};
        return true;
    },
    [](const std::string& path, std::int32_t width, std::int32_t height, const DrawPicture&,
       const std::string& title) {
        qtCalls = {"pdf", path, title, width, height, 0};
        return true;
    }};

class PictureFormatWriters : public ::testing::Test {
protected:
    PictureExport Request(const std::string& name) const {
        return {9,         7,
                DrawCross, (folder.Path() / name).string(),
                "a title", ReferenceDevice{1000, 800, 300, 240}};
    }
    testing::ScratchFolder folder{"curvix-formats"};
};

TEST_F(PictureFormatWriters, OwnFormatsWriteWhatTheirCanvasesRecord) {
    const PictureExport emfRequest = Request("p.emf");
    ASSERT_TRUE(FormatOfExtension("emf")->write(emfRequest, nullptr));
    EmfCanvas emf(9, 7, emfRequest.device);
    DrawCross(emf);
    EXPECT_EQ(testing::ReadFileBytes(emfRequest.path), emf.Bytes());

    const PictureExport wmfRequest = Request("p.wmf");
    ASSERT_TRUE(FormatOfExtension("wmf")->write(wmfRequest, nullptr));
    WmfCanvas wmf(9, 7);
    DrawCross(wmf);
    ASSERT_TRUE(wmf.Bytes());
    EXPECT_EQ(testing::ReadFileBytes(wmfRequest.path), *wmf.Bytes());

    const PictureExport bmpRequest = Request("p.bmp");
    ASSERT_TRUE(FormatOfExtension("bmp")->write(bmpRequest, nullptr));
    Picture picture(9, 7);
    RasterCanvas raster(picture);
    DrawCross(raster);
    const auto bmp = BmpBytes(picture);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(testing::ReadFileBytes(bmpRequest.path), std::string(bmp->begin(), bmp->end()));
}

TEST_F(PictureFormatWriters, QtFormatsGoToTheWritersHandedIn) {
    struct Case {
        const char* extension;
        QtCalls expected;
    };
    const Case cases[] = {
        // The raster picture, drawn: the line crosses its centre.
        {"png", {"png", Request("p.png").path, "", 9, 7, 0x0000FF}},
        {"svg", {"svg", Request("p.svg").path, "", 9, 7, 0}},
        {"pdf", {"pdf", Request("p.pdf").path, "a title", 9, 7, 0}},
    };
    for (const Case& c : cases) {
        qtCalls = {};
        ASSERT_TRUE(FormatOfExtension(c.extension)
                        ->write(Request(std::string("p.") + c.extension), &kRecordingWriters));
        EXPECT_EQ(qtCalls.what, c.expected.what);
        EXPECT_EQ(qtCalls.path, c.expected.path) << c.extension;
        EXPECT_EQ(qtCalls.title, c.expected.title) << c.extension;
        EXPECT_EQ(qtCalls.width, c.expected.width) << c.extension;
        EXPECT_EQ(qtCalls.height, c.expected.height) << c.extension;
        EXPECT_EQ(qtCalls.centre, c.expected.centre) << c.extension;
    }
}

TEST_F(PictureFormatWriters, AFileThatCannotBeWrittenIsAFailure) {
    for (const char* extension : {"emf", "wmf", "bmp"}) {
        PictureExport request = Request(std::string("p.") + extension);
        request.path = (folder.Path() / "missing" / "p").string();
        EXPECT_FALSE(FormatOfExtension(extension)->write(request, nullptr)) << extension;
    }
}

} // namespace
} // namespace curvix
