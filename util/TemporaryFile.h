#pragma once
// The temporary file that an atomic write fills before it takes the target's name.
//
// Where the file system allows it the file has no name while it is written (O_TMPFILE), so a
// process killed half-way leaves nothing behind; it gets a name only when complete, just before
// the rename over the target. Elsewhere it is created under a name that carries the writing
// process's id, ".curvix-save-<pid>-<n>", and every later write in the same folder removes such
// files whose process no longer runs. Process ids are those of this machine and pid namespace:
// a folder shared with writers elsewhere may see a live writer's temporary taken for stale, and
// that write then fails cleanly, its target untouched.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace curvix {

inline constexpr std::string_view kTemporaryPrefix = ".curvix-save-";

// A file without a name in folder, open for writing; -1 (errno set) when none can be made there.
int OpenUnnamedTemporary(const std::string& folder);

// Gives the unnamed file open as fd a fresh temporary name in folder, set in path; false when
// it cannot be linked there (then no name exists).
bool NameUnnamedTemporary(int fd, const std::string& folder, std::string& path);

// A new, empty file under a fresh temporary name in folder, open for writing, its path set in
// path; -1 when none can be created.
int OpenNamedTemporary(const std::string& folder, std::string& path);

// The process that made the temporary of this name (a file name, not a path); nothing for any
// other name.
std::optional<pid_t> TemporaryOwner(std::string_view name);

// Removes the regular files in folder that are temporaries of processes no longer running.
void RemoveStaleTemporaries(const std::string& folder);

} // namespace curvix
