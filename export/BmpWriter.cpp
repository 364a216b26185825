#include "export/BmpWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "util/FileIo.h"
#include "util/LittleEndian.h"

namespace curvix {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dpi

// The pixel rows are converted a whole word at a time, which gives the file's byte order only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little, "BMP rows are stored as host words");

} // namespace

std::optional<ByteBuffer> BmpBytes(const Picture& picture) {
    const std::uint64_t width = static_cast<std::uint64_t>(picture.Width());
    const std::uint64_t height = static_cast<std::uint64_t>(picture.Height());
    if (width == 0 || height == 0)
        return std::nullopt;
    const std::uint64_t imageSize = width * 4 * height;
    if (imageSize > std::numeric_limits<std::uint32_t>::max() - kHeadersSize)
        return std::nullopt;

    ByteBuffer out;
    out.reserve(kHeadersSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, static_cast<std::uint32_t>(kHeadersSize + imageSize));
    AppendU16(out, 0);
    AppendU16(out, 0);
    AppendU32(out, kHeadersSize);

    AppendU32(out, 40);
    AppendU32(out, static_cast<std::uint32_t>(width));
    AppendU32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    AppendU16(out, 1);                                  // planes
    AppendU16(out, 32);                                 // bits per pixel
    AppendU32(out, 0);                                  // BI_RGB
    AppendU32(out, static_cast<std::uint32_t>(imageSize));
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, 0); // colours used
    AppendU32(out, 0); // important colours

    // One pass over the rows, bottom-up, each pixel's red and blue exchanged as a whole word:
    // 0x00BBGGRR becomes 0x00RRGGBB, whose little-endian bytes are B, G, R, 0.
    const std::size_t headers = out.size();
    out.resize(headers + imageSize);
    char* target = out.data() + headers;
    for (std::int32_t y = picture.Height() - 1; y >= 0; --y) {
        const Colour* row = picture.Row(y);
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const std::uint32_t colour = row[x];
            const std::uint32_t swapped =
                ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
            std::memcpy(target, &swapped, sizeof swapped);
            target += sizeof swapped;
        }
    }
    return out;
}

bool WriteBmpFile(const Picture& picture, const std::string& path) {
    std::optional<ByteBuffer> bytes = BmpBytes(picture);
    return bytes && WriteFileAtomically(path, std::string_view(bytes->data(), bytes->size()));
}

} // namespace curvix
