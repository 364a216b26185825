#pragma once
// The document file (.pvx): the magic, the main window's client size, then the plot view with all
// its functions, and after them the extension of document/DocumentExtension.h when the view has
// data beyond the format.
//
// Saving never destroys the old file: the bytes are made in memory and written to a new file
// that replaces the old one only when it is complete. Loading is all-or-nothing: the whole file
// is read and parsed before anything of the open document changes, so a file that is cut short
// or holds impossible lengths or counts leaves the Plotter, its functions and the client size
// exactly as they were. So does running out of memory: the new functions are all made before the
// old ones go.

#include <string>
#include <string_view>

#include "document/DocumentHost.h"

namespace curvix {

class Plotter;
enum class ExtensionOutcome;

inline constexpr std::string_view DocumentMagic = "PVX2.11";

inline constexpr const char* kCannotCreateMessage = "Unable to create specified file.";
inline constexpr const char* kReadDeniedMessage = "Read access to specified file has been denied.";
inline constexpr const char* kUnrecognisedMessage =
    "Could not recognize format of the specified file.";
inline constexpr const char* kFileErrorCaption = "Error";
inline constexpr const char* kNoMemoryToLoadMessage =
    "Not enough memory to open the specified file.";
inline constexpr const char* kNoMemoryToCompileMessage =
    "Not enough memory to compile every function: those that could not be compiled are "
    "undefined everywhere.";

// A message of this layer with the system's reason for the failure (an errno value) on a second
// line; the message alone when the system gave none.
std::string WithSystemReason(const char* message, int error);

// The complete bytes of a document.
std::string DocumentBytes(const Plotter& plotter, int clientHeight, int clientWidth);

// Writes the document to fileName, replacing any file of that name only once the new one is
// complete. On any failure shows "Unable to create specified file.", with the system's reason on
// a second line, and answers false.
bool SaveDocument(const std::string& fileName, const Plotter& plotter, int clientHeight,
                  int clientWidth, DocumentHost& host);

// Parses a whole document. When the bytes are a complete document of this format, replaces the
// Plotter's settings and functions and the client size, and answers true; otherwise changes
// nothing and answers false; when memory runs out, throws std::bad_alloc, also with nothing
// changed. What follows the last function record is read only as the extension; when it is
// damaged the document loads without it, and extension, when given, says what became of it.
bool LoadDocumentFromBytes(std::string_view bytes, Plotter& plotter, int& clientHeight,
                           int& clientWidth, ExtensionOutcome* extension = nullptr);

// Reads fileName and loads it as LoadDocumentFromBytes does. A file that cannot be read shows
// "Read access to specified file has been denied." with the system's reason on a second line, one
// that is no document of this format
// "Could not recognize format of the specified file."; quiet suppresses both. Running out of
// memory shows "Not enough memory to open the specified file." also when quiet, since the file
// may well be a document, and sets ranOutOfMemory when given. False when nothing was loaded.
bool LoadDocument(const std::string& fileName, bool quiet, Plotter& plotter, DocumentHost& host,
                  int& clientHeight, int& clientWidth, ExtensionOutcome* extension = nullptr,
                  bool* ranOutOfMemory = nullptr);

} // namespace curvix
