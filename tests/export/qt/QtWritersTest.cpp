// PNG holds the raster picture itself; QPainterCanvas keeps the raster canvas's geometry; SVG and
// PDF are complete documents of the picture's size, and no writer leaves a partial file.

#include "DrawingScenes.h"
#include "ExportTestSupport.h"
#include "ProbeComparison.h"
#include "export/qt/PictureWriters.h"
#include "export/qt/QPainterCanvas.h"
#include "plot/RasterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace curvix {
namespace {

using testing::DrawingScene;
using testing::ScratchFolder;

const DrawingScene& Scene(const std::string& name) {
    for (const DrawingScene& scene : testing::DrawingScenes()) {
        if (scene.name == name) {
            return scene;
        }
    }
    throw std::invalid_argument(name);
}

Picture DrawRaster(const DrawingScene& scene) {
    Picture picture(scene.width, scene.height);
    std::fill(picture.Pixels().begin(), picture.Pixels().end(), 0x5A5A5A);
    RasterCanvas canvas(picture);
    scene.draw(canvas);
    return picture;
}

QImage DrawThroughQPainter(const DrawingScene& scene) {
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    image.fill(QColor(0x5A, 0x5A, 0x5A));
    QPainter painter(&image);
    QPainterCanvas canvas(painter, scene.width, scene.height);
    scene.draw(canvas);
    canvas.Finish();
    painter.end();
    return image;
}

// The first pixel of actual further than tolerance from expected in some channel.
std::string FirstDifference(const Picture& expected, const QImage& actual, int tolerance = 0) {
    if (actual.width() != expected.Width() || actual.height() != expected.Height()) {
        return "size " + std::to_string(actual.width()) + " x " + std::to_string(actual.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const Colour c = expected.At(x, y); // 0x00BBGGRR
            const QRgb found = actual.pixel(x, y);
            if (std::abs(qRed(found) - int(c & 0xFF)) > tolerance ||
                std::abs(qGreen(found) - int((c >> 8) & 0xFF)) > tolerance ||
                std::abs(qBlue(found) - int((c >> 16) & 0xFF)) > tolerance) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is rgb " +
                       std::to_string(qRed(found)) + "," + std::to_string(qGreen(found)) + "," +
                       std::to_string(qBlue(found)) + ", wanted colour " + std::to_string(c);
            }
        }
    }
    return {};
}

// Areas end 1/64 pixel short of their right and bottom edges (see QPainterCanvas.cpp), which
// leaves the last pixel that much lighter in an antialiased rendering.
constexpr int kInsetTolerance = 10;

TEST(PngWriter, HoldsTheRasterPixelsExactly) {
    ScratchFolder folder("curvix-png");
    const DrawingScene& scene = Scene("PlotterPicture");
    const Picture picture = DrawRaster(scene);
    const auto path = folder.Path() / "picture.png";
    ASSERT_TRUE(WritePng(picture, path.string()));
    const QImage read(QString::fromStdString(path.string()), "PNG");
    EXPECT_EQ(FirstDifference(picture, read.convertToFormat(QImage::Format_RGB32)), "");
}

TEST(PictureWriters, FailuresLeaveNoFile) {
    ScratchFolder folder("curvix-qt-failures");
    const auto missing = folder.Path() / "missing" / "picture";
    const auto target = folder.Path() / "kept.png";
    {
        std::ofstream old(target);
        old << "old content";
    }
    const auto draw = [](Canvas& canvas) { canvas.FillRect(0, 0, 5, 5); };
    EXPECT_FALSE(WritePng(Picture(4, 4), missing.string() + ".png"));
    EXPECT_FALSE(WriteSvg(missing.string() + ".svg", 4, 4, draw));
    EXPECT_FALSE(WritePdf(missing.string() + ".pdf", 4, 4, draw));
    EXPECT_FALSE(WritePng(Picture(0, 3), target.string()));
    EXPECT_FALSE(WriteSvg(target.string(), 0, 3, draw));
    EXPECT_FALSE(WritePdf(target.string(), 3, -1, draw));
    EXPECT_EQ(testing::ReadFileBytes(target), "old content");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.png"});
}

// Fills, rectangles and horizontal and vertical lines land on the raster canvas's pixels, and a
// line leaves its end pixel out while the next line of a run paints it.
TEST(QPainterCanvas, AxisAlignedDrawingMatchesTheRasterCanvas) {
    const DrawingScene ends{"ends", 12, 12, 0xFFFFFF, true, [](Canvas& c) {
                                c.SetBrushColour(0xFFFFFF);
                                c.FillRect(0, 0, 12, 12);
                                c.MoveTo(2, 2);
                                c.LineTo(9, 2);
                                c.LineTo(9, 9);
                                c.MoveTo(4, 4);
                                c.LineTo(5, 4); // a one-pixel stub
                            }};
    for (const DrawingScene* scene :
         {&Scene("GraphPaper"), &Scene("FillsAndRectanglesOutside"), &ends}) {
        EXPECT_EQ(FirstDifference(DrawRaster(*scene), DrawThroughQPainter(*scene), kInsetTolerance),
                  "")
            << scene->name;
    }
}

TEST(QPainterCanvas, SlantedAndHugeLinesFollowTheRasterCanvas) {
    for (const char* name :
         {"CurveThroughPoles", "SlantedLinesLeavingThePicture", "PlotterPicture"}) {
        const DrawingScene& scene = Scene(name);
        const auto report = testing::CompareAtProbes(DrawRaster(scene), DrawThroughQPainter(scene),
                                                     scene.background);
        EXPECT_EQ(report.failures, 0) << name << ": " << report.firstFailure;
    }
}

// The size in pixels (1/96 inch) over a view box of the picture's pixels.
TEST(SvgWriter, IsAValidDrawingOfThePicture) {
    ScratchFolder folder("curvix-svg");
    const DrawingScene& scene = Scene("PlotterPicture");
    const auto path = folder.Path() / "picture.svg";
    ASSERT_TRUE(WriteSvg(path.string(), scene.width, scene.height, scene.draw));
    const std::string svg = testing::ReadFileBytes(path);
    EXPECT_NE(svg.find(R"(<svg width="400px" height="300px")"), std::string::npos);
    EXPECT_NE(svg.find(R"(viewBox="0 0 400 300")"), std::string::npos);
    EXPECT_NE(svg.find("<title>Created by Tovan's Curvix</title>"), std::string::npos);

    QSvgRenderer renderer(QString::fromStdString(path.string()));
    ASSERT_TRUE(renderer.isValid());
    QImage rendering(scene.width, scene.height, QImage::Format_RGB32);
    rendering.fill(Qt::black);
    QPainter painter(&rendering);
    renderer.render(&painter, QRectF(0, 0, scene.width, scene.height));
    painter.end();
    const auto report = testing::CompareAtProbes(DrawRaster(scene), rendering, scene.background);
    EXPECT_GT(report.probes, scene.width * scene.height / 4);
    EXPECT_EQ(report.failures, 0) << report.firstFailure;
}

TEST(SvgWriter, RsvgShowsThePictureAtItsSize) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "rsvg-convert is not installed";
    }
    ScratchFolder folder("curvix-svg-rsvg");
    const DrawingScene& scene = Scene("PlotterPicture");
    const auto svg = folder.Path() / "picture.svg";
    const auto png = folder.Path() / "picture.png";
    ASSERT_TRUE(WriteSvg(svg.string(), scene.width, scene.height, scene.draw));
    ASSERT_EQ(
        std::system(("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'").c_str()), 0);
    const QImage rendering(QString::fromStdString(png.string()));
    ASSERT_EQ(rendering.size(), QSize(scene.width, scene.height));
    const auto report = testing::CompareAtProbes(
        DrawRaster(scene), rendering.convertToFormat(QImage::Format_RGB32), scene.background);
    EXPECT_GT(report.probes, scene.width * scene.height / 4);
    EXPECT_EQ(report.failures, 0) << report.firstFailure;
}

TEST(PdfWriter, OnePageOfThePictureSizeAtNinetySixDpi) {
    ScratchFolder folder("curvix-pdf");
    const DrawingScene& scene = Scene("PlotterPicture");
    const auto path = folder.Path() / "picture.pdf";
    ASSERT_TRUE(WritePdf(path.string(), scene.width, scene.height, scene.draw));
    const std::string pdf = testing::ReadFileBytes(path);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0U);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    std::smatch box;
    ASSERT_TRUE(
        std::regex_search(pdf, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
    EXPECT_DOUBLE_EQ(std::stod(box[1]), scene.width * 72.0 / 96); // 300 points
    EXPECT_DOUBLE_EQ(std::stod(box[2]), scene.height * 72.0 / 96);
    EXPECT_EQ(std::regex_search(pdf, std::regex(R"(/Type /Page\b)")), true);
}

} // namespace
} // namespace curvix
