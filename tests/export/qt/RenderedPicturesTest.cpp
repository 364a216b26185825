// The exported pictures as the programs that open them show them: SVG in librsvg, PDF in poppler
// at 96 dpi, EMF in libemf2svg (then librsvg), WMF in libwmf, and, where they are installed,
// LibreOffice and Inkscape. Each must show the picture at its size and, where the drawing is
// ours to place (SVG and PDF), on the raster picture's pixels: an error line in its full colour,
// the end pixel that the raster picture leaves out left out.

#include "DrawingScenes.h"
#include "ExportTestSupport.h"
#include "ExternalTools.h"
#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "export/qt/PictureWriters.h"
#include "plot/RasterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <set>

namespace curvix {
namespace {

using testing::HaveTool;
using testing::Quoted;
using testing::RunTool;
using testing::ScratchFolder;

// Odd, for half points in the PDF; LibreOffice enlarges pictures under about an inch wide.
constexpr std::int32_t kWidth = 121;
constexpr std::int32_t kHeight = 81;
// Not white, so that the picture stands out on LibreOffice's white page.
constexpr Colour kBackground = 0xE8F0E8;
constexpr Colour kErrorColour = 0x0000FF;
constexpr Colour kCurveColour = 0xC00000;
constexpr Colour kBorderColour = 0x7C7F7C;
constexpr std::int32_t kErrorRow = 44;
constexpr std::int32_t kErrorFirst = 6;
constexpr std::int32_t kErrorEnd = 46; // the column where the curve's own colour takes over
constexpr std::int32_t kDomainEndX = 90;
constexpr std::int32_t kDomainEndY = 24;

// What the curve drawing makes of a function plotted in a domain and undefined left of it: the
// error line along the x axis one column at a time, then, from the same position after a pen
// change, the curve up to the domain's end, whose end pixel is not painted; then the border.
void ErrorLineThenCurve(Canvas& c) {
    c.SetBrushColour(kBackground);
    c.FillRect(0, 0, kWidth, kHeight);
    c.SetPenColour(kErrorColour);
    c.MoveTo(kErrorFirst, kErrorRow);
    for (std::int32_t x = kErrorFirst + 1; x <= kErrorEnd; ++x) {
        c.LineTo(x, kErrorRow);
    }
    c.SetPenColour(kCurveColour);
    for (const auto& [x, y] :
         {std::pair{52, 38}, {58, 33}, {64, 29}, {70, 27}, {76, 26}, {82, 26}}) {
        c.LineTo(x, y);
    }
    c.LineTo(kDomainEndX, kDomainEndY);
    c.SetBrushClear();
    c.SetPenColour(kBorderColour);
    c.Rectangle(0, 0, kWidth, kHeight);
}

struct Scene {
    std::string name;
    std::int32_t width, height;
    std::function<void(Canvas&)> draw;
};

const Scene& SmallScene() {
    static const Scene scene{"ErrorLineThenCurve", kWidth, kHeight, ErrorLineThenCurve};
    return scene;
}

const Scene& PlotterScene() {
    for (const testing::DrawingScene& s : testing::DrawingScenes()) {
        if (s.name == "PlotterPicture") {
            static const Scene scene{s.name, s.width, s.height, s.draw};
            return scene;
        }
    }
    throw std::logic_error("no plotter scene");
}

QImage RasterImage(const Scene& scene) {
    Picture picture(scene.width, scene.height);
    RasterCanvas canvas(picture);
    scene.draw(canvas);
    return PictureToImage(picture);
}

double Distance(QRgb a, QRgb b) {
    const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

QRgb Rgb(Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The share of a's pixels that find nothing within colour distance 48 in b's 3 x 3 neighbourhood
// of the same place: what a viewer sees as a wrong or missing pixel, forgiving antialiasing and
// a line that lands a pixel away.
double UnmatchedShare(const QImage& a, const QImage& b) {
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    found = b.valid(nx, ny) && Distance(a.pixel(x, y), b.pixel(nx, ny)) <= 48;
                }
            }
            unmatched += found ? 0 : 1;
        }
    }
    return static_cast<double>(unmatched) / (a.width() * a.height());
}

// One way of opening a picture: the file it is exported to and the program that renders it.
struct Reader {
    std::string name;
    std::vector<std::string> tools;
    // The size the program gives the picture on its own, when it is not W x H.
    std::function<QSize(QSize)> naturalSize;
    // The largest share of pixels of either picture that the other does not show (see
    // UnmatchedShare).
    double tolerance;
    // Writes the scene into folder and renders it there; the rendering's path.
    std::function<std::filesystem::path(const Scene&, const std::filesystem::path&)> render;
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

std::filesystem::path Run(const std::string& command, const std::filesystem::path& folder,
                          const std::filesystem::path& output) {
    if (!RunTool(command, folder / "log")) {
        ADD_FAILURE() << command << ":\n" << testing::ReadFileBytes(folder / "log");
    }
    return output;
}

std::filesystem::path RenderSvg(const Scene& scene, const std::filesystem::path& folder) {
    const auto svg = folder / "picture.svg";
    EXPECT_TRUE(WriteSvg(svg.string(), scene.width, scene.height, scene.draw));
    return Run("rsvg-convert -o " + Quoted(folder / "svg.png") + " " + Quoted(svg), folder,
               folder / "svg.png");
}

std::filesystem::path RenderPdf(const Scene& scene, const std::filesystem::path& folder) {
    const auto pdf = folder / "picture.pdf";
    EXPECT_TRUE(WritePdf(pdf.string(), scene.width, scene.height, scene.draw));
    return Run("pdftoppm -r 96 -png -singlefile " + Quoted(pdf) + " " + Quoted(folder / "pdf"),
               folder, folder / "pdf.png");
}

std::filesystem::path WriteEmf(const Scene& scene, const std::filesystem::path& path) {
    EmfCanvas canvas(scene.width, scene.height, ReferenceDevice{});
    scene.draw(canvas);
    EXPECT_TRUE(canvas.SaveToFile(path.string()));
    return path;
}

std::filesystem::path WriteWmf(const Scene& scene, const std::filesystem::path& path) {
    WmfCanvas canvas(scene.width, scene.height);
    scene.draw(canvas);
    EXPECT_TRUE(canvas.SaveToFile(path.string()));
    return path;
}

std::filesystem::path RenderEmf(const Scene& scene, const std::filesystem::path& folder) {
    const auto emf = WriteEmf(scene, folder / "picture.emf");
    Run("emf2svg-conv -i " + Quoted(emf) + " -o " + Quoted(folder / "emf.svg"), folder, {});
    return Run("rsvg-convert -o " + Quoted(folder / "emf.png") + " " + Quoted(folder / "emf.svg"),
               folder, folder / "emf.png");
}

std::filesystem::path RenderWmf(const Scene& scene, const std::filesystem::path& folder) {
    const auto wmf = WriteWmf(scene, folder / "picture.wmf");
    return Run("wmf2gd -t png --maxwidth=" + std::to_string(scene.width) +
                   " --maxheight=" + std::to_string(scene.height) + " --maxsize -o " +
                   Quoted(folder / "wmf.png") + " " + Quoted(wmf),
               folder, folder / "wmf.png");
}

QSize Exact(QSize size) {
    return size;
}

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"SvgInRsvg", {"rsvg-convert"}, Exact, 0.02, RenderSvg},
        {"PdfInPoppler", {"pdftoppm"}, Exact, 0.02, RenderPdf},
        // libemf2svg takes the header's inclusive bounds for the size, one pixel short each way,
        // and puts lines on pixel edges, so each one-pixel line is spread over two rows or
        // columns at half strength.
        {"EmfInEmf2svg",
         {"emf2svg-conv", "rsvg-convert"},
         [](QSize size) { return size - QSize(1, 1); },
         0.10,
         RenderEmf},
        // libwmf renders at 72 dpi unless told the size; told W x H it fills exactly that.
        {"WmfInLibwmf", {"wmf2gd"}, Exact, 0.02, RenderWmf},
    };
    return readers;
}

class RenderedPictures : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override {
        for (const std::string& tool : GetParam().tools) {
            if (!HaveTool(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
    }

    QImage Rendering(const Scene& scene, const ScratchFolder& folder) {
        const auto png = GetParam().render(scene, folder.Path());
        QImage image(QString::fromStdString(png.string()));
        EXPECT_FALSE(image.isNull()) << "no rendering at " << png;
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_P(RenderedPictures, NaturalSizeAndTheWholePictureClose) {
    for (const Scene* scene : {&SmallScene(), &PlotterScene()}) {
        ScratchFolder folder("curvix-rendered-" + GetParam().name + "-" + scene->name);
        const QImage rendering = Rendering(*scene, folder);
        EXPECT_EQ(rendering.size(), GetParam().naturalSize(QSize(scene->width, scene->height)))
            << scene->name;
        const QImage raster = RasterImage(*scene);
        // Measured: at most 1.2 % for SVG and PDF, 0.01 % for the WMF and 7.4 % for the EMF through
        // libemf2svg, whose half-strength lines fall outside colour distance 48.
        EXPECT_LE(UnmatchedShare(raster, rendering), GetParam().tolerance)
            << scene->name << ", raster pixels";
        EXPECT_LE(UnmatchedShare(rendering, raster), GetParam().tolerance)
            << scene->name << ", rendered pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, RenderedPictures, ::testing::ValuesIn(Readers()),
                         [](const auto& info) { return info.param.name; });

// SVG and PDF lines are ours to place: each pixel of a run in the raster picture is covered
// whole, no segment end overlaps another to darken it, and the end pixel stays out. A metafile
// records GDI's lines, which the readers place by their own rules (libwmf paints the end pixel,
// libemf2svg spreads a line over two rows).
class VectorStrokes : public RenderedPictures {};

TEST_P(VectorStrokes, CoverTheRasterPixelsExactly) {
    ScratchFolder folder("curvix-strokes-" + GetParam().name);
    const QImage rendering = Rendering(SmallScene(), folder);
    ASSERT_EQ(rendering.size(), QSize(kWidth, kHeight));
    for (std::int32_t x = kErrorFirst; x < kErrorEnd; ++x) {
        EXPECT_LE(Distance(rendering.pixel(x, kErrorRow), Rgb(kErrorColour)), 24)
            << "error line at column " << x;
    }
    EXPECT_LE(Distance(rendering.pixel(kDomainEndX, kDomainEndY), Rgb(kBackground)), 24)
        << "the end pixel of the curve";
    for (std::int32_t x = 0; x < kWidth; ++x) {
        EXPECT_LE(Distance(rendering.pixel(x, kHeight - 1), Rgb(kBorderColour)), 24)
            << "bottom border at column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, VectorStrokes, ::testing::Values(Readers()[0], Readers()[1]),
                         [](const auto& info) { return info.param.name; });

// LibreOffice puts a drawing of its own size on a white page: the part that is not white.
QImage WithoutPage(const QImage& page) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (Distance(page.pixel(x, y), qRgb(255, 255, 255)) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QImage() : page.copy(left, top, right - left + 1, bottom - top + 1);
}

// LibreOffice paints the end pixels GDI leaves out and puts a metafile rectangle's right and
// bottom edges one pixel further out; clipped and with the border drawn as fills, the picture
// stays W x H with the border on its outer ring.
TEST(LibreOffice, ShowsTheMetafilesAtTheirSizeWithTheBorderOutside) {
    if (!HaveTool("soffice")) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    ScratchFolder folder("curvix-libreoffice");
    const Scene& scene = SmallScene();
    const auto emf = WriteEmf(scene, folder.Path() / "emf.emf");
    const auto wmf = WriteWmf(scene, folder.Path() / "wmf.wmf");
    const std::string profile = "file://" + (folder.Path() / "profile").string();
    ASSERT_TRUE(RunTool("soffice -env:UserInstallation=" + profile +
                            " --headless --convert-to png --outdir " + Quoted(folder.Path()) + " " +
                            Quoted(emf) + " " + Quoted(wmf),
                        folder.Path() / "log"))
        << testing::ReadFileBytes(folder.Path() / "log");
    for (const char* name : {"emf", "wmf"}) {
        const QImage page(QString::fromStdString((folder.Path() / name).string() + ".png"));
        ASSERT_FALSE(page.isNull())
            << name << ": " << testing::ReadFileBytes(folder.Path() / "log");
        const QImage picture = WithoutPage(page.convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(picture.size(), QSize(kWidth, kHeight)) << name;
        int offRing = 0;
        for (int x = 0; x < kWidth; ++x) {
            for (const int y : {0, kHeight - 1}) {
                offRing += Distance(picture.pixel(x, y), Rgb(kBorderColour)) > 48 ? 1 : 0;
            }
        }
        for (int y = 0; y < kHeight; ++y) {
            for (const int x : {0, kWidth - 1}) {
                offRing += Distance(picture.pixel(x, y), Rgb(kBorderColour)) > 48 ? 1 : 0;
            }
        }
        EXPECT_EQ(offRing, 0) << name << ": ring pixels not in the border colour";
        EXPECT_LE(UnmatchedShare(RasterImage(scene), picture), 0.02) << name;
    }
}

// Inkscape gathers the lines of a metafile into paths and drops a path that does not start with
// a move, which would lose the curve after the error line; every pen colour must survive.
TEST(Inkscape, KeepsEveryPenOfTheMetafiles) {
    if (!HaveTool("inkscape")) {
        GTEST_SKIP() << "Inkscape is not installed";
    }
    ScratchFolder folder("curvix-inkscape");
    const Scene& scene = SmallScene();
    for (const auto& file : {WriteEmf(scene, folder.Path() / "picture.emf"),
                             WriteWmf(scene, folder.Path() / "picture.wmf")}) {
        const auto svg = folder.Path() / (file.extension().string().substr(1) + ".svg");
        ASSERT_TRUE(RunTool(
            "HOME=" + Quoted(folder.Path()) +
                " inkscape --export-type=svg --export-plain-svg --export-filename=" + Quoted(svg) +
                " " + Quoted(file),
            folder.Path() / "log"))
            << testing::ReadFileBytes(folder.Path() / "log");
        const std::string text = testing::ReadFileBytes(svg);
        std::set<std::string> strokes;
        const std::regex stroke(R"(stroke:#([0-9a-f]{6}))");
        for (std::sregex_iterator it(text.begin(), text.end(), stroke), end; it != end; ++it) {
            strokes.insert((*it)[1]);
        }
        for (const char* colour : {"ff0000", "0000c0", "7c7f7c"}) {
            EXPECT_EQ(strokes.count(colour), 1U) << file.filename() << " lost the pen #" << colour;
        }
        const std::regex path(R"(\sd="\s*([^"]))");
        int paths = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
            ++paths;
            EXPECT_TRUE((*it)[1] == "M" || (*it)[1] == "m")
                << file.filename() << ": a path starts with " << (*it)[1];
        }
        EXPECT_GT(paths, 0) << file.filename();
    }
}

} // namespace
} // namespace curvix
