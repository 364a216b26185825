#pragma once
// Appends integers to a byte string least significant byte first, one byte at a time, so the
// output is the same on every host whatever its own byte order or structure padding.

#include <cstdint>
#include <string>

namespace curvix {

inline void AppendU8(std::string& out, std::uint8_t value) {
    out.push_back(static_cast<char>(value));
}

inline void AppendU16(std::string& out, std::uint16_t value) {
    AppendU8(out, static_cast<std::uint8_t>(value & 0xFF));
    AppendU8(out, static_cast<std::uint8_t>(value >> 8));
}

inline void AppendU32(std::string& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

inline void AppendI16(std::string& out, std::int16_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value));
}

inline void AppendI32(std::string& out, std::int32_t value) {
    AppendU32(out, static_cast<std::uint32_t>(value));
}

// Reads them back, for checksums over what was written and for the tests' readers.
inline std::uint16_t ReadU16At(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

inline std::uint32_t ReadU32At(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(ReadU16At(bytes, offset)) |
           (static_cast<std::uint32_t>(ReadU16At(bytes, offset + 2)) << 16);
}

} // namespace curvix
