#pragma once
// The life of the one open document: New from the default document, Load, Save, Save As, the
// question about unsaved changes, closing and the document named on the command line. The window
// supplies everything that needs the desktop through LifecycleHost, so the rules themselves run
// (and are tested) without a display.

#include <optional>
#include <string>

#include "document/DocumentHost.h"

namespace curvix {

class Plotter;

// The document has changes that are not saved.
extern bool DocumentModified;

// Every edit of what the document saves ends here, so that nothing the user changed can be
// dropped without the question about unsaved changes.
void MarkDocumentModified();

enum class SaveAnswer { Yes, No, Cancel };

class LifecycleHost : public DocumentHost {
public:
    virtual Plotter& DocumentPlotter() = 0;
    virtual void GetClientSize(int& height, int& width) = 0;
    // Resizes the window so that its client area has this size; the plot area follows.
    virtual void SetClientSize(int height, int width) = 0;
    // The plot settings dialog, the function editor and the options dialog, in that order.
    virtual void RefreshDialogs() = 0;
    virtual std::string CurrentDocumentPath() = 0;
    virtual void SetDocumentName(const std::string& fileName) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    // The Yes/No/Cancel question before the document is dropped; Escape or the close box cancel.
    virtual SaveAnswer AskToSave(const std::string& text, const std::string& caption) = 0;
    // The open and save file dialogs; nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToLoad() = 0;
    virtual std::optional<std::string> ChooseFileToSave(const std::string& presetName) = 0;
    // Where the default document lives.
    virtual std::string DefaultDocumentPath() = 0;
    // The open document was replaced: by New, or by a document loaded from a file.
    virtual void DocumentReplaced() {}
    // The open document was saved (Save or Save As).
    virtual void DocumentSaved() {}
    // The user opened or saved a document under this name; the default document that New reads
    // or writes is not meant.
    virtual void DocumentFileUsed(const std::string&) {}
};

class DocumentLifecycle {
public:
    explicit DocumentLifecycle(LifecycleHost& host) : host(host) {}

    // True when the caller may drop or replace the current document.
    bool QuerySave();
    bool SaveDocument(const std::string& fileName);
    // False when nothing was loaded; ranOutOfMemory, when given, tells whether memory ran out.
    bool LoadDocument(const std::string& fileName, bool quiet, bool* ranOutOfMemory = nullptr);

    void NewClick();
    void LoadClick();
    // Loads a document the user named, once QuerySave agrees; false when nothing was loaded.
    bool OpenDocument(const std::string& fileName);
    void SaveClick();
    void SaveAsClick();
    // Whether the window may close.
    bool FormClose() { return QuerySave(); }

    // The start-up document: argument is the program's command-line argument, empty when there
    // is none. False when the program has to end (the reason has been shown).
    bool Startup(const std::string& argument);

private:
    void ApplyLoadedView();

    LifecycleHost& host;
};

// The argument without its leading characters of codes up to 32 (its end stays as it is).
std::string WithoutLeadingControls(const std::string& argument);
// The document name given by a command-line argument: leading characters up to code 32 are
// dropped; a leading double quote makes the name end before the next one (empty without one),
// otherwise the whole rest, inner spaces included, is the name.
std::string DocumentNameFromArgument(const std::string& argument);

} // namespace curvix
