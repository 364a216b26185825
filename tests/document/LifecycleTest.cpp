// The life of the open document behind a recording host: the question about unsaved changes,
// New with the default document, Load, Save, Save As and the command-line document.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "AllocationLimit.h"
#include "document/Document.h"
#include "document/Lifecycle.h"
#include "engine/Function.h"
#include "plot/Plotter.h"

namespace curvix {
namespace {

// The documented text of a message, without the system's reason below it.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

struct ShownMessage {
    std::string text;
    std::string caption;
    DocumentIcon icon;
    bool operator==(const ShownMessage&) const = default;
};

class FakePaintBox : public PaintBox {
public:
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t w, std::int32_t h) override {
        width = w;
        height = h;
    }
    void Show(const Picture&) override { ++shows; }

    std::int32_t width = 271;
    std::int32_t height = 252;
    int shows = 0;
};

// The window's side of the lifecycle, with every answer scripted and every effect recorded.
class RecordingHost : public LifecycleHost {
public:
    explicit RecordingHost(const std::string& folder) : defaultPath(folder + "_Default.pvx") {}

    void ShowMessage(const std::string& text, const std::string& caption,
                     DocumentIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    Plotter& DocumentPlotter() override { return plotter; }
    void GetClientSize(int& height, int& width) override {
        height = clientHeight;
        width = clientWidth;
    }
    void SetClientSize(int height, int width) override {
        clientHeight = height;
        clientWidth = width;
        plotter.Resize(width - 4, height - 19 - 4);
    }
    void RefreshDialogs() override { ++refreshes; }
    std::string CurrentDocumentPath() override { return path; }
    void SetDocumentName(const std::string& fileName) override {
        path = fileName;
        ++namings;
    }
    void ShowStatus(const std::string& text) override { status = text; }
    SaveAnswer AskToSave(const std::string& text, const std::string& caption) override {
        questions.push_back(text);
        questionCaption = caption;
        if (answers.empty()) {
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseFileToLoad() override { return NextFile(); }
    std::optional<std::string> ChooseFileToSave(const std::string& presetName) override {
        savePresets.push_back(presetName);
        return NextFile();
    }
    std::string DefaultDocumentPath() override { return defaultPath; }

    std::optional<std::string> NextFile() {
        if (files.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> next = files.front();
        files.pop_front();
        return next;
    }

    FakePaintBox paintBox;
    Plotter plotter{paintBox};
    std::string defaultPath;
    int clientHeight = 300;
    int clientWidth = 400;
    std::string path;
    std::string status;
    int refreshes = 0;
    int namings = 0;
    std::vector<ShownMessage> messages;
    std::vector<std::string> questions;
    std::string questionCaption;
    std::vector<std::string> savePresets;
    std::deque<SaveAnswer> answers;
    std::deque<std::optional<std::string>> files;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string untitledQuestion =
    "The document has been changed.\n\nDo you want to save your work?";

std::string MakeTemporaryFolder() {
    char pattern[] = "/tmp/curvix-lifecycle-XXXXXX";
    if (!mkdtemp(pattern)) {
        throw std::runtime_error("no temporary folder");
    }
    return std::string(pattern) + "/";
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { DocumentModified = false; }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A document with a recognisable view and client size, as another session saved it.
    std::string MakeDocument(const std::string& name, long double scaleX, int height, int width) {
        FakePaintBox box;
        Plotter other(box);
        other.scaleX = scaleX;
        const std::string path = folder + name;
        WriteFile(path, DocumentBytes(other, height, width));
        return path;
    }

    std::string folder = MakeTemporaryFolder();
    RecordingHost host{folder};
    DocumentLifecycle lifecycle{host};
};

TEST_F(LifecycleTest, QuerySaveAsksOnlyAboutChanges) {
    EXPECT_TRUE(lifecycle.QuerySave());
    EXPECT_TRUE(host.questions.empty());

    DocumentModified = true;
    host.answers = {SaveAnswer::Cancel, SaveAnswer::No};
    EXPECT_FALSE(lifecycle.QuerySave());
    EXPECT_TRUE(lifecycle.QuerySave());
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[0], untitledQuestion);
    EXPECT_EQ(host.questionCaption, "Curvix");
    EXPECT_TRUE(DocumentModified) << "No drops the changes without saving them";

    host.path = "/some folder/Plot.pvx";
    host.answers = {SaveAnswer::Cancel};
    lifecycle.QuerySave();
    EXPECT_EQ(host.questions.back(), "The document \"/some folder/Plot.pvx\" has been "
                                     "changed.\n\nDo you want to save your work?");
}

TEST_F(LifecycleTest, YesSavesAndAgreesOnlyWhenTheSaveHappened) {
    DocumentModified = true;
    host.answers = {SaveAnswer::Yes};
    host.files = {std::nullopt}; // Save As cancelled
    EXPECT_FALSE(lifecycle.QuerySave());
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(host.path, "");

    host.answers = {SaveAnswer::Yes};
    host.files = {folder + "no such folder/x.pvx"}; // the save fails
    EXPECT_FALSE(lifecycle.QuerySave());
    EXPECT_TRUE(DocumentModified);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(FirstLine(host.messages[0].text), "Unable to create specified file.");
    EXPECT_EQ(host.status, "");

    host.answers = {SaveAnswer::Yes};
    host.files = {folder + "saved.pvx"};
    EXPECT_TRUE(lifecycle.QuerySave());
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(host.path, folder + "saved.pvx");
    EXPECT_EQ(host.status, "File saved.");
    EXPECT_EQ(ReadFile(folder + "saved.pvx"), DocumentBytes(host.plotter, 300, 400));
}

TEST_F(LifecycleTest, CancelledQuestionCancelsNewLoadAndClose) {
    host.plotter.scaleX = 42;
    host.path = folder + "open.pvx";
    DocumentModified = true;
    host.answers = {SaveAnswer::Cancel, SaveAnswer::Cancel, SaveAnswer::Cancel};
    host.files = {MakeDocument("other.pvx", 7, 200, 200)};

    lifecycle.NewClick();
    lifecycle.LoadClick();
    EXPECT_FALSE(lifecycle.FormClose());

    EXPECT_EQ(host.questions.size(), 3u);
    EXPECT_EQ(host.plotter.scaleX, 42);
    EXPECT_EQ(host.path, folder + "open.pvx");
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(host.files.size(), 1u) << "the open dialog must not run";
    EXPECT_FALSE(std::filesystem::exists(host.defaultPath));
}

TEST_F(LifecycleTest, NewReseedsTheColoursEvenWhenCancelled) {
    SeedRandom(2);
    const std::int32_t expected = NextRandom();
    NextRandom();
    DocumentModified = true;
    host.answers = {SaveAnswer::Cancel};
    lifecycle.NewClick();
    EXPECT_EQ(NextRandom(), expected);
}

TEST_F(LifecycleTest, NewWithoutDefaultDocumentCreatesTheFactoryOne) {
    host.plotter.scaleX = 5;
    host.plotter.functions->Add(new MathFunc);
    host.path = folder + "open.pvx";

    lifecycle.NewClick();

    EXPECT_EQ(host.clientHeight, 275);
    EXPECT_EQ(host.clientWidth, 275);
    EXPECT_EQ(host.paintBox.width, 271);
    EXPECT_EQ(host.paintBox.height, 252);
    EXPECT_EQ(host.plotter.scaleX, 100);
    EXPECT_EQ(host.plotter.functions->Count(), 1);
    EXPECT_EQ(host.path, "");
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(host.refreshes, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Welcome to Curvix");
    EXPECT_EQ(host.messages[0].icon, DocumentIcon::Information);
    EXPECT_EQ(host.messages[0].text,
              "Curvix has created the file \"_Default.pvx\" in its folder.\nYou can change this "
              "file to set the default settings that Curvix starts with, or you can delete this "
              "file to revert to the original factory settings.");
    EXPECT_EQ(ReadFile(host.defaultPath), DocumentBytes(host.plotter, 275, 275));

    // The next New reads it silently.
    host.plotter.scaleX = 5;
    lifecycle.NewClick();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.plotter.scaleX, 100);
}

TEST_F(LifecycleTest, NewTakesTheDefaultDocumentButStaysUntitled) {
    MakeDocument("_Default.pvx", 250, 320, 480);
    lifecycle.NewClick();
    EXPECT_EQ(host.plotter.scaleX, 250);
    EXPECT_EQ(host.clientHeight, 320);
    EXPECT_EQ(host.clientWidth, 480);
    EXPECT_EQ(host.path, "");
    EXPECT_TRUE(host.messages.empty());

    // Save on it asks for a name and never writes over the default document.
    const std::string before = ReadFile(host.defaultPath);
    host.plotter.scaleX = 3;
    host.files = {std::nullopt};
    lifecycle.SaveClick();
    ASSERT_EQ(host.savePresets.size(), 1u);
    EXPECT_EQ(host.savePresets[0], "");
    EXPECT_EQ(ReadFile(host.defaultPath), before);
}

TEST_F(LifecycleTest, DefaultDocumentOfAnotherFormatIsReplacedSilently) {
    WriteFile(host.defaultPath, "not a document at all");
    lifecycle.NewClick();
    ASSERT_EQ(host.messages.size(), 1u) << "only the welcome message";
    EXPECT_EQ(host.messages[0].caption, "Welcome to Curvix");
    EXPECT_EQ(ReadFile(host.defaultPath), DocumentBytes(host.plotter, 275, 275));
}

TEST_F(LifecycleTest, NewThatRunsOutOfMemoryKeepsTheDefaultDocumentAndTheOpenOne) {
    {
        FakePaintBox box;
        Plotter other(box);
        DeferredRecompilation once; // the large definition is never compiled here
        (*other.functions)[0]->SetText("// " + std::string(300 << 10, 'a') + "\r\ny=x");
        WriteFile(host.defaultPath, DocumentBytes(other, 320, 480));
    }
    const std::string defaultBefore = ReadFile(host.defaultPath);
    host.plotter.scaleX = 30;
    host.path = folder + "open.pvx";
    const std::string openBefore = DocumentBytes(host.plotter, host.clientHeight, host.clientWidth);
    {
        curvix::testing::AllocationLimit limit(256 << 10);
        lifecycle.NewClick();
    }
    EXPECT_EQ(host.messages,
              (std::vector<ShownMessage>{{kNoMemoryToLoadMessage, "Error", DocumentIcon::Error}}));
    EXPECT_EQ(ReadFile(host.defaultPath), defaultBefore);
    EXPECT_EQ(DocumentBytes(host.plotter, host.clientHeight, host.clientWidth), openBefore);
    EXPECT_EQ(host.path, folder + "open.pvx");

    lifecycle.NewClick();
    EXPECT_EQ(host.messages.size(), 1u) << "with memory enough, the default document opens";
    EXPECT_EQ(host.clientWidth, 480);
    EXPECT_EQ(host.path, "");
}

TEST_F(LifecycleTest, UnwritableProgramFolderReportsOnEveryNew) {
    host.defaultPath = folder + "missing folder/_Default.pvx";
    lifecycle.NewClick();
    lifecycle.NewClick();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(FirstLine(host.messages[0].text), "Unable to create specified file.");
    EXPECT_EQ(FirstLine(host.messages[1].text), "Unable to create specified file.");
    EXPECT_EQ(host.plotter.scaleX, 100);
    EXPECT_FALSE(DocumentModified);
}

TEST_F(LifecycleTest, LoadReplacesTheDocument) {
    const std::string path = MakeDocument("Plot.pvx", 123, 310, 290);
    DocumentModified = true;
    host.answers = {SaveAnswer::No};
    host.files = {path};
    lifecycle.LoadClick();
    EXPECT_EQ(host.plotter.scaleX, 123);
    EXPECT_EQ(host.clientHeight, 310);
    EXPECT_EQ(host.clientWidth, 290);
    EXPECT_EQ(host.path, path);
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LifecycleTest, FailedLoadLeavesTheDocumentAsItWas) {
    struct Case {
        const char* label;
        std::string contents; // empty: no file at all
        const char* message;
        DocumentIcon icon;
    };
    const std::string valid = DocumentBytes(host.plotter, 300, 400);
    const Case cases[] = {
        {"missing file", "", "Read access to specified file has been denied.", DocumentIcon::Error},
        {"another format", "PK\x03\x04 archive",
         "Could not recognize format of the specified file.", DocumentIcon::Warning},
        {"document cut short", valid.substr(0, valid.size() - 3),
         "Could not recognize format of the specified file.", DocumentIcon::Warning},
    };
    host.plotter.scaleX = 77;
    host.path = folder + "open.pvx";
    DocumentModified = true;
    for (const Case& c : cases) {
        const std::string path = folder + "candidate.pvx";
        std::filesystem::remove(path);
        if (!c.contents.empty()) {
            WriteFile(path, c.contents);
        }
        host.messages.clear();
        host.answers = {SaveAnswer::No};
        host.files = {path};
        lifecycle.LoadClick();
        ASSERT_EQ(host.messages.size(), 1u) << c.label;
        EXPECT_EQ(FirstLine(host.messages[0].text), c.message) << c.label;
        EXPECT_EQ(host.messages[0].caption, "Error") << c.label;
        EXPECT_EQ(host.messages[0].icon, c.icon) << c.label;
        EXPECT_EQ(host.plotter.scaleX, 77) << c.label;
        EXPECT_EQ(host.clientHeight, 300) << c.label;
        EXPECT_EQ(host.path, folder + "open.pvx") << c.label;
        EXPECT_TRUE(DocumentModified) << c.label;
        EXPECT_EQ(host.refreshes, 0) << c.label;
    }
}

TEST_F(LifecycleTest, SaveAndSaveAs) {
    // Untitled: Save goes through Save As and reports "File saved.".
    DocumentModified = true;
    host.files = {folder + "first.pvx"};
    lifecycle.SaveClick();
    EXPECT_EQ(host.path, folder + "first.pvx");
    EXPECT_EQ(host.status, "File saved.");
    EXPECT_FALSE(DocumentModified);

    // Save As reports nothing in the status bar and offers the current name.
    host.status.clear();
    DocumentModified = true;
    host.files = {folder + "second.pvx"};
    lifecycle.SaveAsClick();
    EXPECT_EQ(host.savePresets.back(), folder + "first.pvx");
    EXPECT_EQ(host.path, folder + "second.pvx");
    EXPECT_EQ(host.status, "");
    EXPECT_FALSE(DocumentModified);
    EXPECT_TRUE(std::filesystem::exists(folder + "second.pvx"));

    // Titled: Save writes to the same file without asking.
    host.plotter.scaleX = 64;
    DocumentModified = true;
    lifecycle.SaveClick();
    EXPECT_EQ(host.files.size(), 0u);
    EXPECT_EQ(ReadFile(folder + "second.pvx"), DocumentBytes(host.plotter, 300, 400));
    EXPECT_EQ(host.status, "File saved.");
}

TEST_F(LifecycleTest, FailedSaveKeepsTheChangesAndTheOldFile) {
    const std::string path = folder + "keep.pvx";
    WriteFile(path, "old bytes");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const bool folderWritable = access(folder.c_str(), W_OK) == 0; // root writes anywhere
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    if (folderWritable) {
        // A folder that is a file cannot take the document either.
        host.path = path + "/inside.pvx";
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        host.path = path;
    }
    DocumentModified = true;
    lifecycle.SaveClick();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(host.status, "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(FirstLine(host.messages[0].text), "Unable to create specified file.");
    EXPECT_EQ(host.messages[0].icon, DocumentIcon::Error);
    EXPECT_EQ(ReadFile(path), "old bytes");
}

TEST_F(LifecycleTest, StartupWithoutArgumentMakesANewDocument) {
    for (const std::string argument : {"", "   ", "\t\n "}) {
        DocumentModified = true;
        host.messages.clear();
        std::filesystem::remove(host.defaultPath);
        EXPECT_TRUE(lifecycle.Startup(argument));
        EXPECT_TRUE(host.questions.empty()) << "start-up clears the flag before New";
        EXPECT_EQ(host.messages.size(), 1u) << "the welcome message";
        EXPECT_EQ(host.clientWidth, 275);
    }
}

TEST_F(LifecycleTest, StartupOpensTheNamedDocument) {
    const std::string path = MakeDocument("My Plot.PVX", 321, 280, 300);
    SeedRandom(9);
    const std::int32_t expected = NextRandom();
    SeedRandom(9);
    EXPECT_TRUE(lifecycle.Startup(folder + "my plot.pvx"));
    EXPECT_EQ(host.path, path) << "the name as the file system stores it";
    EXPECT_EQ(host.plotter.scaleX, 321);
    EXPECT_EQ(host.clientHeight, 280);
    EXPECT_FALSE(std::filesystem::exists(host.defaultPath)) << "the default document is not read";
    EXPECT_EQ(NextRandom(), expected) << "the colours are not re-seeded";

    EXPECT_TRUE(lifecycle.Startup("\"" + path + "\" ignored after the quote"));
    EXPECT_EQ(host.path, path);
}

TEST_F(LifecycleTest, StartupFailuresEndTheProgram) {
    WriteFile(folder + "notes.txt", "plain text");
    std::filesystem::create_directory(folder + "Archive");
    struct Case {
        const char* label;
        std::string argument;
        std::string message;
        std::string caption;
        DocumentIcon icon;
    };
    const Case cases[] = {
        {"missing", folder + "gone.pvx", "Unable to locate file \"" + folder + "gone.pvx\".", "",
         DocumentIcon::Warning},
        {"name as typed, not resolved", "  " + folder + "gone*.pvx",
         "Unable to locate file \"" + folder + "gone*.pvx\".", "", DocumentIcon::Warning},
        {"quote without its end", "\"" + folder + "notes.txt", "Unable to locate file \"\".", "",
         DocumentIcon::Warning},
        {"a folder is found but cannot be read", folder + "archive",
         "Read access to specified file has been denied.", "Error", DocumentIcon::Error},
        {"another format", folder + "NOTES.TXT",
         "Could not recognize format of the specified file.", "Error", DocumentIcon::Warning},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        host.plotter.scaleX = 55;
        EXPECT_FALSE(lifecycle.Startup(c.argument)) << c.label;
        ASSERT_EQ(host.messages.size(), 1u) << c.label;
        EXPECT_EQ(FirstLine(host.messages[0].text), c.message) << c.label;
        EXPECT_EQ(host.messages[0].caption, c.caption) << c.label;
        EXPECT_EQ(host.messages[0].icon, c.icon) << c.label;
        EXPECT_EQ(host.plotter.scaleX, 55) << c.label;
        EXPECT_EQ(host.path, "") << c.label;
    }
}

TEST(DocumentNameFromArgument, QuotesAndSpaces) {
    struct Case {
        const char* argument;
        const char* name;
    };
    const Case cases[] = {
        {"plain.pvx", "plain.pvx"},
        {"  \t inner spaces stay.pvx  ", "inner spaces stay.pvx  "},
        {"\"quoted name.pvx\" rest", "quoted name.pvx"},
        {"\"no closing quote.pvx", ""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentNameFromArgument(c.argument), c.name) << c.argument;
    }
}

} // namespace
} // namespace curvix
