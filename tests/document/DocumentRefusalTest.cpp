#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/document/DocumentFixture.h"
#include "util/FileIo.h"
#include "util/Utilities.h"

namespace curvix::testing {
namespace {

// A document that differs from the factory one everywhere, so that any change shows.
class RefusalTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        plotter.centreX = 12.5L;
        plotter.scaleY = 42.0L;
        plotter.drawBorder = true;
        (*plotter.functions)[0]->SetText("y=x^2");
        AddFunction("open", "y=sin(x)").colour = 0x00C0FFEE;
        clientHeight = 333;
        clientWidth = 444;
        before = Snapshot();
        functionsBefore.assign(plotter.functions->begin(), plotter.functions->end());
    }

    // The open document is the one from SetUp: same bytes, same function objects, same size.
    void ExpectUnchanged(const std::string& label) {
        EXPECT_EQ(Snapshot(), before) << label;
        std::vector<MathFunc*> functionsNow(plotter.functions->begin(), plotter.functions->end());
        EXPECT_EQ(functionsNow, functionsBefore) << label;
        EXPECT_EQ(clientHeight, 333) << label;
        EXPECT_EQ(clientWidth, 444) << label;
    }

    std::string ValidDocument() {
        std::string bytes = Snapshot();
        PutInt32(bytes, 11, 250);
        return bytes;
    }

    static void PutInt32(std::string& bytes, std::size_t offset, std::int32_t value) {
        ByteWriter writer;
        WriteInt32(value, writer);
        bytes.replace(offset, 4, writer.Bytes());
    }

    std::string before;
    std::vector<MathFunc*> functionsBefore;
};

TEST_F(RefusalTest, WrongMagicIsNotRecognised) {
    struct Case {
        const char* label;
        std::string start;
    } cases[] = {
        {"empty file", ""},
        {"count cut short", std::string("\x07\x00", 2)},
        {"magic cut short", std::string("\x07\x00\x00\x00PVX2", 8)},
        {"other version", std::string("\x07\x00\x00\x00PVX2.10", 11)},
        {"lower case", std::string("\x07\x00\x00\x00pvx2.11", 11)},
        {"first byte", std::string("\x07\x00\x00\x00QVX2.11", 11)},
        {"length 8", std::string("\x08\x00\x00\x00PVX2.11x", 12)},
        {"length 6", std::string("\x06\x00\x00\x00PVX2.1", 10)},
        {"negative length", std::string("\xF9\xFF\xFF\xFFPVX2.11", 11)},
    };
    const std::string body = ValidDocument().substr(11);
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadDocumentFromBytes(c.start + body, plotter, clientHeight, clientWidth))
            << c.label;
        ExpectUnchanged(c.label);
    }

    ASSERT_TRUE(WriteFileAtomically(Path("other.pvx"), cases[3].start + body));
    EXPECT_FALSE(LoadDocument(Path("other.pvx"), false, plotter, host, clientHeight, clientWidth));
    EXPECT_EQ(host.messages, std::vector<Message>{kUnrecognised});
    EXPECT_FALSE(LoadDocument(Path("other.pvx"), true, plotter, host, clientHeight, clientWidth));
    EXPECT_EQ(host.messages.size(), 1u) << "quiet shows nothing";
    ExpectUnchanged("from file");
}

TEST_F(RefusalTest, EveryTruncationIsRefusedAndChangesNothing) {
    std::string valid = ValidDocument();
    for (std::size_t length = 0; length < valid.size(); ++length) {
        std::string label =
            "first " + std::to_string(length) + " of " + std::to_string(valid.size()) + " bytes";
        EXPECT_FALSE(LoadDocumentFromBytes(std::string_view(valid).substr(0, length), plotter,
                                           clientHeight, clientWidth))
            << label;
        ExpectUnchanged(label);
    }
    EXPECT_TRUE(LoadDocumentFromBytes(valid, plotter, clientHeight, clientWidth));
    EXPECT_EQ(clientHeight, 250);
}

TEST_F(RefusalTest, TruncatedFileGivesTheFormatMessage) {
    std::string valid = ValidDocument();
    ASSERT_TRUE(WriteFileAtomically(Path("cut.pvx"), valid.substr(0, valid.size() - 1)));
    EXPECT_FALSE(LoadDocument(Path("cut.pvx"), false, plotter, host, clientHeight, clientWidth));
    EXPECT_EQ(host.messages, std::vector<Message>{kUnrecognised});
    ExpectUnchanged("cut file");
}

TEST_F(RefusalTest, ImpossibleCountsAndLengthsAreRefused) {
    const std::string valid = ValidDocument();
    const std::size_t firstName = 89;
    const std::int32_t firstNameLength = 2;
    const std::size_t firstText = firstName + 4 + firstNameLength;
    struct Case {
        const char* label;
        std::size_t offset;
        std::int32_t value;
    } cases[] = {
        {"negative function count", 85, -1},
        {"most negative function count", 85, INT32_MIN},
        {"function count beyond the data", 85, 3},
        {"huge function count", 85, INT32_MAX},
        {"negative name length", firstName, -1},
        {"name longer than the rest", firstName, 100000},
        {"huge name length", firstName, INT32_MAX},
        {"negative text length", firstText, -5},
        {"text longer than the rest", firstText, static_cast<std::int32_t>(valid.size())},
    };
    for (const auto& c : cases) {
        std::string bytes = valid;
        PutInt32(bytes, c.offset, c.value);
        EXPECT_FALSE(LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth)) << c.label;
        ExpectUnchanged(c.label);
    }
}

TEST_F(RefusalTest, UnreadableFilesAreDenied) {
    // The documented message, and below it the system's reason.
    struct Case {
        const char* label;
        std::string path;
        int reason;
    } cases[] = {
        {"missing file", Path("missing.pvx"), ENOENT},
        {"missing folder", Path("nowhere/a.pvx"), ENOENT},
        {"a folder", folder.string(), EISDIR},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        EXPECT_FALSE(LoadDocument(c.path, false, plotter, host, clientHeight, clientWidth))
            << c.label;
        EXPECT_EQ(host.messages, std::vector<Message>{Because(kReadDenied, c.reason)}) << c.label;
        EXPECT_FALSE(LoadDocument(c.path, true, plotter, host, clientHeight, clientWidth));
        EXPECT_EQ(host.messages.size(), 1u) << c.label << ": quiet shows nothing";
        ExpectUnchanged(c.label);
    }
}

TEST_F(RefusalTest, FileTooLargeForADocumentIsNotRecognised) {
    // Sparse: the size is there at once without any data written.
    std::string valid = ValidDocument();
    ASSERT_TRUE(WriteFileAtomically(Path("huge.pvx"), valid));
    std::filesystem::resize_file(Path("huge.pvx"), kWholeFileLimit + 1);
    EXPECT_FALSE(LoadDocument(Path("huge.pvx"), false, plotter, host, clientHeight, clientWidth));
    EXPECT_EQ(host.messages, std::vector<Message>{kUnrecognised});
    ExpectUnchanged("huge file");
}

TEST_F(RefusalTest, UnreadablePermissionsAreDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(WriteFileAtomically(Path("locked.pvx"), ValidDocument()));
    ASSERT_EQ(::chmod(Path("locked.pvx").c_str(), 0), 0);
    EXPECT_FALSE(LoadDocument(Path("locked.pvx"), false, plotter, host, clientHeight, clientWidth));
    EXPECT_EQ(host.messages, std::vector<Message>{Because(kReadDenied, EACCES)});
    ExpectUnchanged("locked");
}

TEST_F(RefusalTest, FailedSaveShowsTheMessageAndKeepsTheOldFile) {
    const std::string old = "the old file";
    ASSERT_TRUE(WriteFileAtomically(Path("old.pvx"), old));
    std::filesystem::create_directory(Path("folder.pvx"));
    struct Case {
        const char* label;
        std::string path;
        int reason;
    } cases[] = {
        {"missing folder", Path("nowhere/a.pvx"), ENOENT},
        {"a file as the folder", Path("old.pvx/a.pvx"), ENOTDIR},
        {"a folder as the file", Path("folder.pvx"), EISDIR},
        {"empty name", "", ENOENT},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        EXPECT_FALSE(SaveDocument(c.path, plotter, clientHeight, clientWidth, host)) << c.label;
        EXPECT_EQ(host.messages, std::vector<Message>{Because(kCannotCreate, c.reason)}) << c.label;
    }
    EXPECT_EQ(ReadWholeFile(Path("old.pvx")), old);
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.pvx")));
    ExpectUnchanged("after failed saves");
}

TEST_F(RefusalTest, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(WriteFileAtomically(Path("old.pvx"), "old"));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    EXPECT_FALSE(SaveDocument(Path("old.pvx"), plotter, clientHeight, clientWidth, host));
    EXPECT_EQ(host.messages, std::vector<Message>{Because(kCannotCreate, EACCES)});
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(Path("old.pvx")), "old");
}

TEST_F(RefusalTest, SuccessfulSaveReplacesTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(Path("old.pvx"), "old"));
    ASSERT_TRUE(SaveDocument(Path("old.pvx"), plotter, clientHeight, clientWidth, host));
    EXPECT_EQ(ReadWholeFile(Path("old.pvx")), before);
    EXPECT_TRUE(host.messages.empty());
    plotter.SetDefaults();
    int height = 0, width = 0;
    ASSERT_TRUE(LoadDocument(Path("old.pvx"), false, plotter, host, height, width));
    EXPECT_EQ(DocumentBytes(plotter, height, width), before);
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace curvix::testing
