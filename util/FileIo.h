#pragma once
// Whole-file reads and writes that never leave a half-written file behind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace curvix {

// No document comes anywhere near this; a larger file is refused rather than read into memory.
inline constexpr std::size_t kWholeFileLimit = std::size_t{256} << 20;

// Writes bytes to a new file beside path and renames it over path, so that path holds either its
// old content or all of the new one. Every write, the flush to disk and the close are checked; on
// any failure the new file is removed, path is untouched and the answer is false. Only a regular
// file is replaced: a folder, a pipe or a device (also one named through a link) is refused. A
// symbolic link at path is followed, so the file it points to is replaced and the link stays. A
// file that could not be opened for writing is refused, as an overwrite in place would be. A
// process killed during the write leaves no file behind (see util/TemporaryFile.h). On failure
// error, when given, receives the system's errno value that says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error = nullptr);

// The whole content of the regular file at path; nothing when it cannot be opened or read, or
// when it is larger than limit (then tooLarge, when given, is set). On failure error, when given,
// receives the system's errno value that says why (EISDIR for a folder, EFBIG when too large).
std::optional<std::string> ReadWholeFile(const std::string& path, bool* tooLarge = nullptr,
                                         std::size_t limit = kWholeFileLimit, int* error = nullptr);

} // namespace curvix
