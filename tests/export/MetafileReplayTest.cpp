// A recorded picture, played back, paints exactly the pixels the same calls paint on the raster
// canvas: whatever the clipping and the object bookkeeping did, nothing visible changed.

#include "DrawingScenes.h"
#include "MetafilePlayer.h"
#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "plot/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curvix {
namespace {

using testing::DrawingScene;

// A new picture's content is undefined: start every comparison from the same pixels.
Picture BlankPicture(const DrawingScene& scene) {
    Picture picture(scene.width, scene.height);
    std::fill(picture.Pixels().begin(), picture.Pixels().end(), 0x5A5A5A);
    return picture;
}

Picture DrawRaster(const DrawingScene& scene) {
    Picture picture = BlankPicture(scene);
    RasterCanvas canvas(picture);
    scene.draw(canvas);
    return picture;
}

// The first differing pixel, for a readable failure.
std::string FirstDifference(const Picture& expected, const Picture& actual) {
    for (std::int32_t y = 0; y < expected.Height(); ++y) {
        for (std::int32_t x = 0; x < expected.Width(); ++x) {
            if (expected.At(x, y) != actual.At(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(actual.At(x, y)) + ", wanted " +
                       std::to_string(expected.At(x, y));
            }
        }
    }
    return {};
}

class MetafileReplay : public ::testing::TestWithParam<DrawingScene> {};

TEST_P(MetafileReplay, EmfPaintsTheRasterPixels) {
    const DrawingScene& scene = GetParam();
    EmfCanvas recorder(scene.width, scene.height, ReferenceDevice{});
    scene.draw(recorder);
    Picture played = BlankPicture(scene);
    RasterCanvas player(played);
    ASSERT_EQ(testing::PlayEmf(recorder.Bytes(), player), "");
    EXPECT_EQ(FirstDifference(DrawRaster(scene), played), "");
}

TEST_P(MetafileReplay, WmfPaintsTheRasterPixels) {
    const DrawingScene& scene = GetParam();
    WmfCanvas recorder(scene.width, scene.height);
    scene.draw(recorder);
    const auto bytes = recorder.Bytes();
    ASSERT_TRUE(bytes);
    Picture played = BlankPicture(scene);
    RasterCanvas player(played);
    ASSERT_EQ(testing::PlayWmf(*bytes, player), "");
    EXPECT_EQ(FirstDifference(DrawRaster(scene), played), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, MetafileReplay, ::testing::ValuesIn(testing::DrawingScenes()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace curvix
