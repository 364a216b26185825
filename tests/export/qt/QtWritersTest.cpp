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

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + k]);
    }
    return value;
}

// 96 dpi like the BMP, or other programs place the picture at another size.
TEST(PngWriter, SaysNinetySixDotsPerInch) {
    ScratchFolder folder("curvix-png-dpi");
    const auto path = folder.Path() / "picture.png";
    ASSERT_TRUE(WritePng(Picture(7, 5), path.string()));
    const std::string png = testing::ReadFileBytes(path);
    const std::size_t chunk = png.find("pHYs");
    ASSERT_NE(chunk, std::string::npos);
    ASSERT_GE(png.size(), chunk + 13);
    EXPECT_EQ(BigEndian32(png, chunk + 4), 3780U);
    EXPECT_EQ(BigEndian32(png, chunk + 8), 3780U);
    EXPECT_EQ(png[chunk + 12], 1) << "unit: the metre";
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

// Counts what a vector writer may turn into elements: each run of lines drawn one after another
// in one pen, each fill and each rectangle (its inside and four edges).
class DrawingSteps final : public Canvas {
public:
    int runs = 0;
    int fills = 0;
    int rectangles = 0;

    void SetPenColour(Colour colour) override {
        inRun = inRun && colour == pen;
        pen = colour;
    }
    void SetBrushColour(Colour) override {}
    void SetBrushClear() override {}
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++fills;
        inRun = false;
    }
    void MoveTo(std::int32_t, std::int32_t) override { inRun = false; }
    void LineTo(std::int32_t, std::int32_t) override {
        runs += inRun ? 0 : 1;
        inRun = true;
    }
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++rectangles;
        inRun = false;
    }

    int Bound() const { return runs + fills + 5 * rectangles; }

private:
    Colour pen = 0;
    bool inRun = false;
};

int CountMatches(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

// The PDF's streams, inflated.
std::string PdfContent(const std::string& pdf) {
    std::string content;
    const std::regex stream("stream\r?\n");
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), stream), end; it != end; ++it) {
        const std::size_t begin = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t stop = pdf.find("endstream", begin);
        if (stop == std::string::npos) {
            continue;
        }
        QByteArray packed(4, '\0');
        const quint32 room = 64U << 20;
        packed[0] = static_cast<char>(room >> 24);
        packed[1] = static_cast<char>(room >> 16);
        packed[2] = static_cast<char>(room >> 8);
        packed[3] = static_cast<char>(room);
        packed.append(pdf.data() + begin, static_cast<qsizetype>(stop - begin));
        content += qUncompress(packed).toStdString();
    }
    return content;
}

// Segment by segment, a picture of a few curves held thousands of elements whose overlapping
// ends darkened every antialiased line.
TEST(VectorWriters, OneElementPerRunOfLines) {
    const DrawingScene& scene = Scene("PlotterPicture");
    DrawingSteps steps;
    scene.draw(steps);
    ASSERT_GT(steps.runs, 10);

    ScratchFolder folder("curvix-vector-elements");
    const auto svgPath = folder.Path() / "picture.svg";
    ASSERT_TRUE(WriteSvg(svgPath.string(), scene.width, scene.height, scene.draw));
    const int svgElements =
        CountMatches(testing::ReadFileBytes(svgPath), std::regex("<(path|rect|polyline|line)\\b"));
    EXPECT_GT(svgElements, 0);
    EXPECT_LE(svgElements, steps.Bound());

    const auto pdfPath = folder.Path() / "picture.pdf";
    ASSERT_TRUE(WritePdf(pdfPath.string(), scene.width, scene.height, scene.draw));
    const std::string content = PdfContent(testing::ReadFileBytes(pdfPath));
    const int paintings = CountMatches(content, std::regex("\n(f\\*?|S|B\\*?)\n"));
    EXPECT_GT(paintings, 0);
    EXPECT_LE(paintings, steps.Bound());
}

TEST(SvgWriter, NamesARealFontSize) {
    ScratchFolder folder("curvix-svg-font");
    const auto path = folder.Path() / "picture.svg";
    ASSERT_TRUE(WriteSvg(path.string(), 10, 10, [](Canvas& c) { c.FillRect(0, 0, 10, 10); }));
    const std::string svg = testing::ReadFileBytes(path);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"re(font-size="([^"]*)")re")));
    EXPECT_GT(std::stod(size[1]), 0) << size[0];
}

// At 96 dpi a pixel is 0.75 point; an odd number of pixels gives a page of half points, which the
// page must keep instead of rounding it to whole points.
TEST(PdfWriter, OnePageOfThePictureSizeAtNinetySixDpi) {
    ScratchFolder folder("curvix-pdf");
    const auto path = folder.Path() / "picture.pdf";
    ASSERT_TRUE(WritePdf(path.string(), 122, 90, [](Canvas& c) { c.FillRect(0, 0, 122, 90); }));
    const std::string pdf = testing::ReadFileBytes(path);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0U);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    std::smatch box;
    const std::string number = "(-?[0-9.]+)";
    ASSERT_TRUE(std::regex_search(
        pdf, box,
        std::regex("/MediaBox \\[" + number + " " + number + " " + number + " " + number + "\\]")));
    EXPECT_DOUBLE_EQ(std::stod(box[3]) - std::stod(box[1]), 91.5);
    EXPECT_DOUBLE_EQ(std::stod(box[4]) - std::stod(box[2]), 67.5);
    EXPECT_EQ(CountMatches(pdf, std::regex(R"(/Type /Page\b)")), 1);
}

// The title in the PDF's information, as UTF-16 with its byte order mark.
std::string PdfTitle(const std::string& title) {
    std::string text = "/Title (\xFE\xFF";
    for (const char c : title) {
        text += '\0';
        text += c;
    }
    return text + ")";
}

TEST(PdfWriter, TitledWithTheDocumentOrAsAPicture) {
    ScratchFolder folder("curvix-pdf-title");
    const auto draw = [](Canvas& c) { c.FillRect(0, 0, 4, 4); };
    const auto named = folder.Path() / "named.pdf";
    const auto untitled = folder.Path() / "untitled.pdf";
    ASSERT_TRUE(WritePdf(named.string(), 4, 4, draw, "Waves"));
    ASSERT_TRUE(WritePdf(untitled.string(), 4, 4, draw));
    EXPECT_NE(testing::ReadFileBytes(named).find(PdfTitle("Waves")), std::string::npos);
    EXPECT_NE(testing::ReadFileBytes(untitled).find(PdfTitle("Curvix picture")), std::string::npos);
}

} // namespace
} // namespace curvix
