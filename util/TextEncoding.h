#pragma once
// Texts inside documents. Curvix holds text as UTF-8; files written by programs that use the
// Windows ANSI code page hold Windows-1252, so both are read, and 1252 is written whenever it can
// say the same thing, which keeps such files readable by those programs.

#include <string>
#include <string_view>

namespace curvix {

bool IsValidUtf8(std::string_view bytes);

// The characters of UTF-8 text; each byte that is not part of a well-formed sequence stands for
// itself as U+DC00 plus its value, which no well-formed text yields.
std::u32string Utf8CodePoints(std::string_view bytes);
// The number of bytes of the first count characters, as Utf8CodePoints counts them; all of them
// when the text has fewer.
std::size_t Utf8PrefixLength(std::string_view bytes, std::size_t count);

// UTF-16 code units of UTF-8 text, as metafiles store their texts; each byte that is not part of
// a well-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// The byte of a character in Windows-1252, or -1 when it has none.
int CodePointToWindows1252(char32_t codePoint);

// Stored bytes to UTF-8: taken as they are when they are valid UTF-8, otherwise read as
// Windows-1252 (its five unassigned bytes read as the control characters of the same number).
std::string DocumentTextToUtf8(std::string_view stored);

// UTF-8 to the bytes to store: Windows-1252 when every character has a byte there and those bytes
// would not read back as UTF-8 of something else, otherwise the UTF-8 itself. Text that is not
// valid UTF-8 is stored as it is.
std::string Utf8ToDocumentText(std::string_view text);

} // namespace curvix
