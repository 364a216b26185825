#include "document/Document.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "document/DocumentExtension.h"
#include "plot/Plotter.h"
#include "util/FileIo.h"
#include "util/Utilities.h"

namespace curvix {

namespace {

bool ReadMagic(ByteReader& reader) {
    std::int32_t length = ReadInt32(reader);
    if (reader.Failed() || length != static_cast<std::int32_t>(DocumentMagic.size()))
        return false;
    char magic[DocumentMagic.size()];
    return reader.Read(magic, sizeof magic) &&
           std::string_view(magic, sizeof magic) == DocumentMagic;
}

} // namespace

std::string WithSystemReason(const char* message, int error) {
    if (error == 0)
        return message;
    return std::string(message) + "\n" + std::strerror(error);
}

std::string DocumentBytes(const Plotter& plotter, int clientHeight, int clientWidth) {
    ByteWriter writer;
    WriteString(std::string(DocumentMagic), writer);
    WriteInt32(clientHeight, writer);
    WriteInt32(clientWidth, writer);
    plotter.Save(writer);
    // Appended rather than concatenated: a document may be megabytes, and every undo step takes
    // its bytes.
    const std::string extension = ExtensionBytes(plotter);
    writer.Write(extension.data(), extension.size());
    return writer.TakeBytes();
}

bool SaveDocument(const std::string& fileName, const Plotter& plotter, int clientHeight,
                  int clientWidth, DocumentHost& host) {
    int error = 0;
    try {
        if (WriteFileAtomically(fileName, DocumentBytes(plotter, clientHeight, clientWidth),
                                &error))
            return true;
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    host.ShowMessage(WithSystemReason(kCannotCreateMessage, error), kFileErrorCaption,
                     DocumentIcon::Error);
    return false;
}

bool LoadDocumentFromBytes(std::string_view bytes, Plotter& plotter, int& clientHeight,
                           int& clientWidth, ExtensionOutcome* extension) {
    ByteReader reader(bytes);
    if (!ReadMagic(reader))
        return false;
    std::int32_t height = ReadInt32(reader);
    std::int32_t width = ReadInt32(reader);
    Plotter::ViewBlock view;
    if (reader.Failed() || !Plotter::ParseBlock(reader, view))
        return false;
    ExtensionData extensionData;
    const ExtensionOutcome outcome =
        ParseExtension(bytes.substr(bytes.size() - reader.Remaining()), extensionData);
    // Everything is read: only the functions may still fail, and they are applied first and all
    // or nothing, so that the rest cannot fail once they are in place.
    plotter.Apply(std::move(view));
    clientHeight = height;
    clientWidth = width;
    ApplyExtension(std::move(extensionData), plotter);
    if (extension)
        *extension = outcome;
    return true;
}

namespace {

bool LoadWholeDocument(const std::string& fileName, bool quiet, Plotter& plotter,
                       DocumentHost& host, int& clientHeight, int& clientWidth,
                       ExtensionOutcome* extension) {
    bool tooLarge = false;
    int error = 0;
    std::optional<std::string> bytes = ReadWholeFile(fileName, &tooLarge, kWholeFileLimit, &error);
    if (!bytes && !tooLarge) {
        if (!quiet)
            host.ShowMessage(WithSystemReason(kReadDeniedMessage, error), kFileErrorCaption,
                             DocumentIcon::Error);
        return false;
    }
    // A file too large to read whole is no document: no document comes near the limit.
    if (!bytes || !LoadDocumentFromBytes(*bytes, plotter, clientHeight, clientWidth, extension)) {
        if (!quiet)
            host.ShowMessage(kUnrecognisedMessage, kFileErrorCaption, DocumentIcon::Warning);
        return false;
    }
    return true;
}

} // namespace

bool LoadDocument(const std::string& fileName, bool quiet, Plotter& plotter, DocumentHost& host,
                  int& clientHeight, int& clientWidth, ExtensionOutcome* extension,
                  bool* ranOutOfMemory) {
    TakeCompilationOutOfMemory(); // news of an earlier compilation is not this document's
    try {
        if (!LoadWholeDocument(fileName, quiet, plotter, host, clientHeight, clientWidth,
                               extension))
            return false;
    } catch (const std::bad_alloc&) {
        // Reading, parsing and making the new functions come before any change.
        host.ShowMessage(kNoMemoryToLoadMessage, kFileErrorCaption, DocumentIcon::Error);
        if (ranOutOfMemory)
            *ranOutOfMemory = true;
        return false;
    }
    // The document itself is complete: only what could not be compiled is undefined.
    if (TakeCompilationOutOfMemory() && !quiet)
        host.ShowMessage(kNoMemoryToCompileMessage, kFileErrorCaption, DocumentIcon::Warning);
    return true;
}

} // namespace curvix
