#include "tests/document/DocumentFixture.h"
#include "util/Utilities.h"

namespace curvix::testing {
namespace {

// The name and text fields of the one record of a document with the given function.
std::pair<std::string, std::string> StoredStrings(const std::string& document) {
    ByteReader reader(std::string_view(document).substr(89));
    std::string name = ReadString(reader);
    std::string text = ReadString(reader);
    return {name, text};
}

std::string DocumentWith(const std::string& storedName, const std::string& storedText) {
    ByteWriter writer;
    WriteString("PVX2.11", writer);
    WriteInt32(275, writer);
    WriteInt32(275, writer);
    writer.Write(std::string(66, '\0').data(), 66);
    WriteInt32(1, writer);
    WriteString(storedName, writer);
    WriteString(storedText, writer);
    writer.Write(std::string(43, '\0').data(), 43);
    return writer.Bytes();
}

TEST_F(DocumentTest, TextsFittingWindows1252AreStoredInIt) {
    struct Case {
        const char* label;
        std::string name;
        std::string text;
        std::string storedName;
        std::string storedText;
    } cases[] = {
        {"ascii", "f1", "y=x\r\n", "f1", "y=x\r\n"},
        {"accents", "caf\xC3\xA9", "// \xC3\xA0 la\r\ny=x", "caf\xE9", "// \xE0 la\r\ny=x"},
        {"euro sign", "\xE2\x82\xAC", "y=1", "\x80", "y=1"},
        {"greek stays utf-8", "\xCF\x80", "// \xCF\x80 r\xC2\xB2", "\xCF\x80",
         "// \xCF\x80 r\xC2\xB2"},
    };
    for (const auto& c : cases) {
        plotter.functions->Clear();
        AddFunction(c.name, c.text);
        std::string document = DocumentBytes(plotter, 275, 275);
        EXPECT_EQ(StoredStrings(document),
                  (std::pair<std::string, std::string>{c.storedName, c.storedText}))
            << c.label;
        plotter.SetDefaults();
        ASSERT_TRUE(LoadDocumentFromBytes(document, plotter, clientHeight, clientWidth));
        EXPECT_EQ((*plotter.functions)[0]->name, c.name) << c.label;
        EXPECT_EQ((*plotter.functions)[0]->text, c.text) << c.label;
    }
}

TEST_F(DocumentTest, StoredTextsAreReadAsUtf8OrElseWindows1252) {
    struct Case {
        const char* label;
        std::string storedName;
        std::string storedText;
        std::string name;
        std::string text;
    } cases[] = {
        {"windows-1252", "\xE9t\xE9", "// \x93quoted\x94", "\xC3\xA9t\xC3\xA9",
         "// \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"utf-8", "\xC3\xA9t\xC3\xA9", "// \xCF\x80", "\xC3\xA9t\xC3\xA9", "// \xCF\x80"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadDocumentFromBytes(DocumentWith(c.storedName, c.storedText), plotter,
                                          clientHeight, clientWidth))
            << c.label;
        EXPECT_EQ((*plotter.functions)[0]->name, c.name) << c.label;
        EXPECT_EQ((*plotter.functions)[0]->text, c.text) << c.label;
    }
}

} // namespace
} // namespace curvix::testing
