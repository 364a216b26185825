// Arbitrary bytes as a document. A load either fails and leaves the open document exactly as it
// was, or succeeds, and then saving and loading again must reproduce the same bytes. A small
// picture of every loaded document is drawn, so stored views and definitions reach the drawing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "plot/PaintBox.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"

namespace {

class NoWindow final : public curvix::PaintBox {
public:
    std::int32_t Width() const override { return 16; }
    std::int32_t Height() const override { return 16; }
    void SetSize(std::int32_t, std::int32_t) override {}
    void Show(const curvix::Picture&) override {}
};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvix;
    static NoWindow window;
    static Plotter plotter(window);
    int clientHeight = 275;
    int clientWidth = 275;
    const std::string before = DocumentBytes(plotter, clientHeight, clientWidth);

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth)) {
        Check(DocumentBytes(plotter, clientHeight, clientWidth) == before);
        return 0;
    }

    const std::string saved = DocumentBytes(plotter, clientHeight, clientWidth);
    int height = 0;
    int width = 0;
    Check(LoadDocumentFromBytes(saved, plotter, height, width));
    Check(height == clientHeight && width == clientWidth);
    Check(DocumentBytes(plotter, height, width) == saved);

    Picture picture(16, 16);
    RasterCanvas canvas(picture);
    plotter.DrawTo(canvas, picture.Width(), picture.Height());
    plotter.SetDefaults();
    return 0;
}
