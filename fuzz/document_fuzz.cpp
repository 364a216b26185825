// Arbitrary bytes as a document. A load either fails and leaves the open document exactly as it
// was, or succeeds, and then saving gives back the bytes that were loaded, up to the format's
// normalisations and the extension's, and loading that again reproduces it. A small picture of
// every loaded document is drawn, so stored views and definitions reach the drawing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ClientSize.h"
#include "document/Document.h"
#include "document/DocumentExtension.h"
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

// What saving a loaded document must give for the format's part, read from its bytes alone, field
// by field: every field as stored, except that a flag is written as 0 or 1 and texts as above.
// What follows the last function record is left in tail.
std::string SavedForm(std::string_view document, std::string_view& tail) {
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
    tail = document.substr(document.size() - from.Remaining());
    return to.Bytes();
}

// An extension as document/DocumentExtension.h lays it out: its parameters, each as it is written
// back, and its records of other tags, whole and in order.
struct Extension {
    std::vector<std::string> parameters;
    std::string others;
};

// Nothing when bytes are no whole extension.
std::optional<Extension> ReadExtension(std::string_view bytes) {
    if (bytes.substr(0, curvix::kExtensionMagic.size()) != curvix::kExtensionMagic)
        return std::nullopt;
    Extension extension;
    curvix::ByteReader from(bytes.substr(curvix::kExtensionMagic.size()));
    while (from.Remaining() > 0) {
        std::uint8_t header[6];
        if (!from.Read(header, sizeof header))
            return std::nullopt;
        const std::uint32_t length = header[2] | header[3] << 8 | header[4] << 16 |
                                     static_cast<std::uint32_t>(header[5]) << 24;
        if (length > from.Remaining())
            return std::nullopt;
        std::string body(length, '\0');
        from.Read(body.data(), length);
        if ((header[0] | header[1] << 8) != static_cast<int>(curvix::ExtensionTag::Parameters)) {
            extension.others.append(reinterpret_cast<const char*>(header), sizeof header);
            extension.others += body;
            continue;
        }
        curvix::ByteReader record(body);
        const std::int32_t count = curvix::ReadInt32(record);
        if (record.Failed() || count < 0)
            return std::nullopt;
        for (std::int32_t i = 0; i < count && !record.Failed(); ++i) {
            curvix::ByteWriter parameter;
            CopyText(record, parameter); // name
            Copy(record, 5 * 10, parameter);
            extension.parameters.push_back(parameter.Bytes());
        }
        if (record.Failed() || record.Remaining() != 0)
            return std::nullopt;
    }
    return extension;
}

// What follows the functions when saved: nothing, unless an extension was read whole; then its
// records of other tags come back unchanged, and of its parameters those still in use (which
// only the engine knows), in their order.
void CheckSavedExtension(std::string_view loaded, std::string_view saved) {
    const std::optional<Extension> read = ReadExtension(loaded);
    if (!read) {
        Check(saved.empty());
        return;
    }
    if (saved.empty()) {
        Check(read->others.empty());
        return;
    }
    const std::optional<Extension> written = ReadExtension(saved);
    Check(written && written->others == read->others);
    Check(!written->parameters.empty() || !written->others.empty());
    auto next = read->parameters.begin();
    for (const std::string& parameter : written->parameters) {
        next = std::find(next, read->parameters.end(), parameter);
        Check(next != read->parameters.end());
        ++next;
    }
    // The parameters in one record, before the others.
    curvix::ByteWriter layout;
    layout.Write(curvix::kExtensionMagic.data(), curvix::kExtensionMagic.size());
    if (!written->parameters.empty()) {
        curvix::ByteWriter record;
        curvix::WriteInt32(static_cast<std::int32_t>(written->parameters.size()), record);
        for (const std::string& parameter : written->parameters)
            record.Write(parameter.data(), parameter.size());
        const std::size_t length = record.Bytes().size();
        const std::uint8_t header[6] = {static_cast<std::uint8_t>(curvix::ExtensionTag::Parameters),
                                        0,
                                        static_cast<std::uint8_t>(length),
                                        static_cast<std::uint8_t>(length >> 8),
                                        static_cast<std::uint8_t>(length >> 16),
                                        static_cast<std::uint8_t>(length >> 24)};
        layout.Write(header, sizeof header);
        layout.Write(record.Bytes().data(), length);
    }
    layout.Write(read->others.data(), read->others.size());
    Check(saved == layout.Bytes());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvix;
    static NoWindow window;
    static Plotter plotter(window);
    int clientHeight = kFactoryClientSize.height;
    int clientWidth = kFactoryClientSize.width;
    const std::string before = DocumentBytes(plotter, clientHeight, clientWidth);

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth)) {
        Check(DocumentBytes(plotter, clientHeight, clientWidth) == before);
        return 0;
    }

    const std::string saved = DocumentBytes(plotter, clientHeight, clientWidth);
    std::string_view tail;
    const std::string format = SavedForm(bytes, tail);
    Check(saved.substr(0, format.size()) == format);
    CheckSavedExtension(tail, std::string_view(saved).substr(format.size()));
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
