#pragma once
// The document extension: Curvix's own data beyond the format, after the last function record,
// where the format's readers never look. It is written only when there is such data, so every
// other document keeps exactly the bytes of the format.
//
//   the 8 bytes "CVXEXT01"
//   records to the end of the file, each: tag u16, length u32 (little-endian), length bytes
//
// A reader skips the tags it does not know and keeps their records to write them back
// unchanged. An extension that does not hold together is dropped as a whole; the document before
// it loads all the same.
//
// Tag 1, the parameters (engine/Parameters.h), in the format's own encodings (document/
// Document.h: int32, string as an int32 length and that many bytes, real as 10 bytes of the
// 80-bit extended format):
//
//   int32 n, the number of parameters
//   n times: string name (as definitions write it, "_k"), real value, real minimum,
//            real maximum, real step, real speed (steps per second of a sweep)
//
// so a parameter named by N bytes takes 4 + N + 50 bytes, and the record holds exactly these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Parameters.h"

namespace curvix {

class Plotter;

inline constexpr std::string_view kExtensionMagic = "CVXEXT01";

// Every tag of the extension, in one place.
enum class ExtensionTag : std::uint16_t {
    Parameters = 1,
};

// The extension of the plot view's data: its parameters in use and the records kept from the
// document it was loaded from. Empty when there is nothing to write.
std::string ExtensionBytes(const Plotter& plotter);

enum class ExtensionOutcome {
    Absent,  // nothing follows the functions, or bytes that are no extension of Curvix's
    Read,    // taken into the plot view
    Damaged, // begins as an extension but does not hold together: dropped
};

// The extension as read, not yet taken into a plot view.
struct ExtensionData {
    std::vector<Parameter> parameters;
    std::string otherRecords;
};

// Reads the extension (the bytes after the last function record); when it is absent or damaged,
// data stays empty. Changes nothing else.
ExtensionOutcome ParseExtension(std::string_view tail, ExtensionData& data);
// Replaces the plot view's parameters and kept records; cannot fail.
void ApplyExtension(ExtensionData&& data, Plotter& plotter) noexcept;

// The message shown when an extension was damaged.
inline constexpr const char* kDamagedExtensionMessage =
    "The parameters stored with this document could not be read and were left out.";

} // namespace curvix
