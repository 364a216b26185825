// The metafiles, read by programs no one here wrote: libemf2svg's converter (then librsvg to
// pixels) and libwmf's renderer show the same picture as the raster canvas at every probe.

#include "DrawingScenes.h"
#include "ExportTestSupport.h"
#include "ExternalTools.h"
#include "ProbeComparison.h"
#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "plot/RasterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace curvix {
namespace {

using testing::DrawingScene;
using testing::HaveTool;
using testing::Quoted;
using testing::RunTool;
using testing::ScratchFolder;

Picture DrawRaster(const DrawingScene& scene) {
    Picture picture(scene.width, scene.height);
    RasterCanvas canvas(picture);
    scene.draw(canvas);
    return picture;
}

void ExpectSamePicture(const DrawingScene& scene, const std::filesystem::path& png) {
    QImage rendering(QString::fromStdString(png.string()));
    ASSERT_FALSE(rendering.isNull()) << "no readable rendering at " << png;
    // libemf2svg sizes its drawing from the inclusive bounds, one pixel short on each axis.
    EXPECT_GE(rendering.width(), scene.width - 1);
    EXPECT_GE(rendering.height(), scene.height - 1);
    const auto report = testing::CompareAtProbes(
        DrawRaster(scene), rendering.convertToFormat(QImage::Format_RGB32), scene.background);
    EXPECT_GT(report.probes, scene.width * scene.height / 4);
    EXPECT_EQ(report.failures, 0) << "of " << report.probes << " probes; first "
                                  << report.firstFailure;
}

class ExternalReaders : public ::testing::TestWithParam<DrawingScene> {};

TEST_P(ExternalReaders, Emf2svgAndRsvgShowTheRasterPicture) {
    if (!HaveTool("emf2svg-conv") || !HaveTool("rsvg-convert")) {
        GTEST_SKIP() << "emf2svg-conv or rsvg-convert is not installed";
    }
    const DrawingScene& scene = GetParam();
    ScratchFolder folder("curvix-emf2svg-" + scene.name);
    const auto emf = folder.Path() / "picture.emf";
    EmfCanvas canvas(scene.width, scene.height, ReferenceDevice{});
    scene.draw(canvas);
    ASSERT_TRUE(canvas.SaveToFile(emf.string()));
    const auto svg = folder.Path() / "picture.svg";
    const auto png = folder.Path() / "picture.png";
    ASSERT_TRUE(
        RunTool("emf2svg-conv -i " + Quoted(emf) + " -o " + Quoted(svg), folder.Path() / "log"));
    ASSERT_TRUE(
        RunTool("rsvg-convert -o " + Quoted(png) + " " + Quoted(svg), folder.Path() / "log"));
    ExpectSamePicture(scene, png);
}

TEST_P(ExternalReaders, Wmf2gdShowsTheRasterPicture) {
    if (!HaveTool("wmf2gd")) {
        GTEST_SKIP() << "wmf2gd is not installed";
    }
    const DrawingScene& scene = GetParam();
    ScratchFolder folder("curvix-wmf2gd-" + scene.name);
    const auto wmf = folder.Path() / "picture.wmf";
    WmfCanvas canvas(scene.width, scene.height);
    scene.draw(canvas);
    ASSERT_TRUE(canvas.SaveToFile(wmf.string()));
    const auto png = folder.Path() / "picture.png";
    ASSERT_TRUE(RunTool("wmf2gd -t png --maxwidth=" + std::to_string(scene.width) +
                            " --maxheight=" + std::to_string(scene.height) + " --maxsize -o " +
                            Quoted(png) + " " + Quoted(wmf),
                        folder.Path() / "log"));
    ExpectSamePicture(scene, png);
}

std::vector<DrawingScene> SparseScenes() {
    std::vector<DrawingScene> sparse;
    for (const DrawingScene& scene : testing::DrawingScenes()) {
        if (scene.sparse) {
            sparse.push_back(scene);
        }
    }
    return sparse;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExternalReaders, ::testing::ValuesIn(SparseScenes()),
                         [](const auto& info) { return info.param.name; });

TEST(ExternalReaders, Emf2svgReadsTheHeaderTexts) {
    if (!HaveTool("emf2svg-conv")) {
        GTEST_SKIP() << "emf2svg-conv is not installed";
    }
    ScratchFolder folder("curvix-emf2svg-header");
    const auto emf = folder.Path() / "picture.emf";
    EmfCanvas canvas(30, 20, ReferenceDevice{});
    canvas.SetBrushColour(0x00FF00);
    canvas.FillRect(0, 0, 30, 20);
    // The converter checks the description against twice its real length in bytes, so it
    // refuses files that end within that distance of the header's description: draw enough.
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo(0, 10);
    canvas.LineTo(30, 10);
    ASSERT_TRUE(canvas.SaveToFile(emf.string()));
    const auto dump = folder.Path() / "dump";
    const bool ran = RunTool(
        "emf2svg-conv -v -i " + Quoted(emf) + " -o " + Quoted(folder.Path() / "x.svg"), dump);
    const std::string text = testing::ReadFileBytes(dump);
    ASSERT_TRUE(ran) << text;
    EXPECT_NE(text.find("Desc. A:  Created by Tovan's Curvix"), std::string::npos);
    EXPECT_NE(text.find(std::string("Desc. B:  Curvix is available at ") + CURVIX_HOMEPAGE),
              std::string::npos);
    EXPECT_NE(text.find("nHandles:       3"), std::string::npos);
    EXPECT_NE(text.find("rclBounds:      {0,0,29,19}"), std::string::npos);
}

} // namespace
} // namespace curvix
