#include "document/Lifecycle.h"

#include "document/ClientSize.h"
#include "document/Document.h"
#include "document/DocumentExtension.h"
#include "document/ResolveFileName.h"
#include "engine/Function.h"
#include "plot/Plotter.h"

namespace curvix {

bool DocumentModified = false;

void MarkDocumentModified() {
    DocumentModified = true;
}

namespace {

const char* const welcomeText =
    "Curvix has created the file \"_Default.pvx\" in its folder.\nYou can change this file to set "
    "the default settings that Curvix starts with, or you can delete this file to revert to the "
    "original factory settings.";

} // namespace

bool DocumentLifecycle::QuerySave() {
    if (!DocumentModified) {
        return true;
    }
    const std::string path = host.CurrentDocumentPath();
    const std::string namePart = path.empty() ? std::string() : "\"" + path + "\" ";
    const std::string question =
        "The document " + namePart + "has been changed.\n\nDo you want to save your work?";
    switch (host.AskToSave(question, "Curvix")) {
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Yes:
        SaveClick();
        return !DocumentModified;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool DocumentLifecycle::SaveDocument(const std::string& fileName) {
    int height = 0, width = 0;
    host.GetClientSize(height, width);
    return curvix::SaveDocument(fileName, host.DocumentPlotter(), height, width, host);
}

bool DocumentLifecycle::LoadDocument(const std::string& fileName, bool quiet,
                                     bool* ranOutOfMemory) {
    int height = 0, width = 0;
    host.GetClientSize(height, width);
    ExtensionOutcome extension = ExtensionOutcome::Absent;
    if (!curvix::LoadDocument(fileName, quiet, host.DocumentPlotter(), host, height, width,
                              &extension, ranOutOfMemory)) {
        return false;
    }
    host.SetClientSize(height, width);
    ApplyLoadedView();
    DocumentModified = false;
    host.SetDocumentName(fileName);
    if (extension == ExtensionOutcome::Damaged) {
        host.ShowStatus(kDamagedExtensionMessage);
    }
    host.DocumentReplaced();
    return true;
}

void DocumentLifecycle::ApplyLoadedView() {
    host.DocumentPlotter().Redraw();
    host.RefreshDialogs();
}

void DocumentLifecycle::NewClick() {
    if (QuerySave()) {
        const std::string defaultPath = host.DefaultDocumentPath();
        // A default document that did not fit in the memory is no reason to replace it with the
        // factory one: the message is shown, and the open document stays.
        bool ranOutOfMemory = false;
        if (!LoadDocument(defaultPath, true, &ranOutOfMemory) && !ranOutOfMemory) {
            host.SetClientSize(kFactoryClientSize.height, kFactoryClientSize.width);
            host.DocumentPlotter().SetDefaults();
            ApplyLoadedView();
            DocumentModified = false;
            host.DocumentReplaced();
            if (SaveDocument(defaultPath)) {
                host.ShowMessage(welcomeText, "Welcome to Curvix", DocumentIcon::Information);
            }
        }
        if (!ranOutOfMemory) {
            host.SetDocumentName("");
        }
    }
    SeedRandom(2);
}

void DocumentLifecycle::LoadClick() {
    if (!QuerySave()) {
        return;
    }
    if (const std::optional<std::string> fileName = host.ChooseFileToLoad()) {
        if (LoadDocument(*fileName, false)) {
            host.DocumentFileUsed(*fileName);
        }
    }
}

bool DocumentLifecycle::OpenDocument(const std::string& fileName) {
    if (!QuerySave() || !LoadDocument(fileName, false)) {
        return false;
    }
    host.DocumentFileUsed(fileName);
    return true;
}

void DocumentLifecycle::SaveClick() {
    const std::string path = host.CurrentDocumentPath();
    if (path.empty()) {
        SaveAsClick();
        if (!host.CurrentDocumentPath().empty()) {
            host.ShowStatus("File saved.");
        }
    } else if (SaveDocument(path)) {
        DocumentModified = false;
        host.DocumentSaved();
        host.DocumentFileUsed(path);
        host.ShowStatus("File saved.");
    }
}

void DocumentLifecycle::SaveAsClick() {
    const std::optional<std::string> fileName = host.ChooseFileToSave(host.CurrentDocumentPath());
    if (fileName && SaveDocument(*fileName)) {
        DocumentModified = false;
        host.SetDocumentName(*fileName);
        host.DocumentSaved();
        host.DocumentFileUsed(*fileName);
    }
}

bool DocumentLifecycle::Startup(const std::string& argument) {
    DocumentModified = false;
    const std::string trimmed = WithoutLeadingControls(argument);
    if (trimmed.empty()) {
        NewClick();
        return true;
    }
    const std::string name = DocumentNameFromArgument(trimmed);
    const std::string resolved = ResolveFileName(name);
    if (resolved.empty()) {
        host.ShowMessage("Unable to locate file \"" + name + "\".", "", DocumentIcon::Warning);
        return false;
    }
    if (!LoadDocument(resolved, false)) {
        return false;
    }
    host.DocumentFileUsed(resolved);
    return true;
}

std::string WithoutLeadingControls(const std::string& argument) {
    std::size_t start = 0;
    while (start < argument.size() && static_cast<unsigned char>(argument[start]) <= 32) {
        ++start;
    }
    return argument.substr(start);
}

std::string DocumentNameFromArgument(const std::string& argument) {
    const std::string rest = WithoutLeadingControls(argument);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t closing = rest.find('"', 1);
        return closing == std::string::npos ? std::string() : rest.substr(1, closing - 1);
    }
    return rest;
}

} // namespace curvix
