#pragma once
// Appends integers to a byte string (or any byte container) least significant byte first, one byte
// at a time, so the output is the same on every host whatever its own byte order or structure
// padding: the byte order of the document, its extension, the metafiles and the bitmap.

#include <cstdint>
#include <string>
#include <string_view>

namespace curvix {

template <typename Bytes> void AppendU8(Bytes& out, std::uint8_t value) {
    out.push_back(static_cast<char>(value));
}

template <typename Bytes> void AppendU16(Bytes& out, std::uint16_t value) {
    AppendU8(out, static_cast<std::uint8_t>(value & 0xFF));
    AppendU8(out, static_cast<std::uint8_t>(value >> 8));
}

template <typename Bytes> void AppendU32(Bytes& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

template <typename Bytes> void AppendI16(Bytes& out, std::int16_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value));
}

template <typename Bytes> void AppendI32(Bytes& out, std::int32_t value) {
    AppendU32(out, static_cast<std::uint32_t>(value));
}

// Reads them back; offset + 2 (or 4) bytes must be there.
inline std::uint16_t ReadU16At(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

inline std::uint32_t ReadU32At(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(ReadU16At(bytes, offset)) |
           (static_cast<std::uint32_t>(ReadU16At(bytes, offset + 2)) << 16);
}

} // namespace curvix
