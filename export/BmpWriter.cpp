#include "export/BmpWriter.h"

#include <cstdint>
#include <limits>

#include "util/FileIo.h"

namespace curvix {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dpi

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::optional<std::string> BmpBytes(const Picture& picture) {
    const std::uint64_t width = static_cast<std::uint64_t>(picture.Width());
    const std::uint64_t height = static_cast<std::uint64_t>(picture.Height());
    if (width == 0 || height == 0)
        return std::nullopt;
    const std::uint64_t imageSize = width * 4 * height;
    if (imageSize > std::numeric_limits<std::uint32_t>::max() - kHeadersSize)
        return std::nullopt;

    std::string out;
    out.reserve(kHeadersSize + imageSize);
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(kHeadersSize + imageSize));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, kHeadersSize);

    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    Put16(out, 1);                                  // planes
    Put16(out, 32);                                 // bits per pixel
    Put32(out, 0);                                  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(imageSize));
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0); // colours used
    Put32(out, 0); // important colours

    for (std::int32_t y = picture.Height() - 1; y >= 0; --y) {
        const Colour* row = picture.Row(y);
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const Colour colour = row[x];
            out.push_back(static_cast<char>((colour >> 16) & 0xFF)); // blue
            out.push_back(static_cast<char>((colour >> 8) & 0xFF));  // green
            out.push_back(static_cast<char>(colour & 0xFF));         // red
            out.push_back('\0');
        }
    }
    return out;
}

bool WriteBmpFile(const Picture& picture, const std::string& path) {
    std::optional<std::string> bytes = BmpBytes(picture);
    return bytes && WriteFileAtomically(path, *bytes);
}

} // namespace curvix
