// Arbitrary bytes as a document. A load either fails and leaves the open document exactly as it
// was, or succeeds, and then saving gives back the bytes that were loaded, up to the format's
// normalisations, and loading that again reproduces it. A small picture of every loaded document
// is drawn, so stored views and definitions reach the drawing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "plot/PaintBox.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "util/TextEncoding.h"
#include "util/Utilities.h"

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

void Copy(curvix::ByteReader& from, std::size_t size, curvix::ByteWriter& to) {
    std::string bytes(size, '\0');
    from.Read(bytes.data(), size);
    to.Write(bytes.data(), size);
}

void CopyFlag(curvix::ByteReader& from, curvix::ByteWriter& to) {
    curvix::WriteByte(curvix::ReadByte(from) != 0 ? 1 : 0, to);
}

// A text is written back in Windows-1252 where that says the same, otherwise as it was read.
void CopyText(curvix::ByteReader& from, curvix::ByteWriter& to) {
    curvix::WriteString(
        curvix::Utf8ToDocumentText(curvix::DocumentTextToUtf8(curvix::ReadString(from))), to);
}

// What saving a loaded document must give, read from its bytes alone, field by field: every
// field as stored, except that a flag is written as 0 or 1, texts as above, and nothing after the
// last function record is kept.
std::string SavedForm(std::string_view document) {
    curvix::ByteReader from(document);
    curvix::ByteWriter to;
    Copy(from, 4 + 7 + 4 + 4 + 5 * 4 + 4 * 10, to); // magic, client size, colours, reals
    for (int flag = 0; flag < 6; ++flag)
        CopyFlag(from, to);
    const std::int32_t count = curvix::ReadInt32(from);
    curvix::WriteInt32(count, to);
    for (std::int32_t record = 0; record < count; ++record) {
        CopyText(from, to);                   // name
        CopyText(from, to);                   // definition
        Copy(from, 4, to);                    // colour
        CopyFlag(from, to);                   // error lines
        Copy(from, 4 + 10 + 10 + 4 + 10, to); // where, domain, modifier, C
    }
    Check(!from.Failed());
    return to.Bytes();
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
    Check(saved == SavedForm(bytes));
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
