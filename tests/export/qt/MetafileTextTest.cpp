// Text stays text: the metafiles' text records read back by libemf2svg's converter and libwmf's
// SVG writer, and the SVG writer's own text, each with the characters, font, colour and places
// the canvas was given.

#include "ExportTestSupport.h"
#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "export/qt/PictureWriters.h"
#include "plot/TextFont.h"
#include "util/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace curvix {
namespace {

using testing::ScratchFolder;

bool HaveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

bool RunTool(const std::string& command, const std::filesystem::path& log) {
    return std::system((command + " >" + Quoted(log) + " 2>&1").c_str()) == 0;
}

struct Placed {
    std::int32_t x, y;
    const char* text;
    TextAlign align;
    Colour colour;
    const char* svgColour;
    const char* anchor; // SVG's text-anchor for the alignment
};

const Placed kTexts[] = {
    {60, 5, "-2.5", {TextHorizontal::Centre, TextVertical::Top}, 0x008000, "#008000", "middle"},
    {115, 20, "1E5", {TextHorizontal::Right, TextVertical::Top}, 0x008000, "#008000", "end"},
    {5, 35, "y = sin(x)", {TextHorizontal::Left, TextVertical::Top}, 0x800000, "#000080", "start"},
};

// A line first: the EMF converter refuses a file that ends too close to its header.
void DrawTexts(Canvas& canvas) {
    canvas.SetBrushColour(0xFFFFFF);
    canvas.FillRect(0, 0, 120, 60);
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo(0, 55);
    canvas.LineTo(120, 55);
    for (const Placed& placed : kTexts) {
        canvas.SetPenColour(placed.colour);
        canvas.Text(placed.x, placed.y, placed.text, placed.align, 12);
    }
}

TEST(MetafileText, Emf2svgReadsEachTextWithItsFontColourAndAnchor) {
    if (!HaveTool("emf2svg-conv"))
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ScratchFolder folder("curvix-emf-text");
    EmfCanvas canvas(120, 60, ReferenceDevice{});
    DrawTexts(canvas);
    const auto emf = folder.Path() / "text.emf", svg = folder.Path() / "text.svg";
    ASSERT_TRUE(canvas.SaveToFile(emf.string()));
    ASSERT_TRUE(
        RunTool("emf2svg-conv -i " + Quoted(emf) + " -o " + Quoted(svg), folder.Path() / "log"));
    const std::string drawing = testing::ReadFileBytes(svg);
    const std::regex text(R"re(<text[^>]*font-family="([^"]*)"[^>]*fill="([^"]*)"[^>]*)re"
                          R"re(text-anchor="([a-z]*)" x="([-0-9.]*)" y="([-0-9.]*)" )re"
                          R"re(font-size="([0-9.]*)" ><!\[CDATA\[([^\]]*)\]\]></text>)re");
    std::size_t index = 0;
    for (auto it = std::sregex_iterator(drawing.begin(), drawing.end(), text);
         it != std::sregex_iterator(); ++it, ++index) {
        ASSERT_LT(index, std::size(kTexts)) << it->str();
        const Placed& placed = kTexts[index];
        const std::smatch& m = *it;
        EXPECT_EQ(m[7], placed.text);
        EXPECT_EQ(m[1], kPictureFontFace);
        EXPECT_EQ(m[2], placed.svgColour) << placed.text;
        EXPECT_EQ(m[3], placed.anchor) << placed.text;
        EXPECT_EQ(std::stod(m[4]), placed.x) << placed.text;
        EXPECT_EQ(std::stod(m[6]), 12.0);
        // Anchored at the top of the cell, the baseline lies about an ascent lower.
        EXPECT_NEAR(std::stod(m[5]), placed.y + 11, 1.5) << placed.text;
    }
    EXPECT_EQ(index, std::size(kTexts));
}

// libwmf places each character by itself, at the advances the record gives, scaled to its
// own page: within a text the steps between characters keep the font's proportions.
TEST(MetafileText, Wmf2svgReadsEachCharacterAtTheRecordsAdvances) {
    if (!HaveTool("wmf2svg"))
        GTEST_SKIP() << "wmf2svg is not installed";
    ScratchFolder folder("curvix-wmf-text");
    WmfCanvas canvas(120, 60);
    DrawTexts(canvas);
    const auto wmf = folder.Path() / "text.wmf", svg = folder.Path() / "text.svg";
    ASSERT_TRUE(canvas.SaveToFile(wmf.string()));
    ASSERT_TRUE(RunTool("wmf2svg -o " + Quoted(svg) + " " + Quoted(wmf), folder.Path() / "log"));
    const std::string drawing = testing::ReadFileBytes(svg);
    const std::regex glyph(
        R"re(<text [^>]*transform="matrix\([-0-9. ]* ([-0-9.]+) ([-0-9.]+)\)"\s*>([^<]*)</text>)re");
    struct Character {
        double x, y;
        std::string text;
    };
    std::vector<Character> read;
    for (auto it = std::sregex_iterator(drawing.begin(), drawing.end(), glyph);
         it != std::sregex_iterator(); ++it)
        read.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    TextFont& font = *PictureFont();
    std::size_t at = 0;
    double previousBaseline = -1;
    for (const Placed& placed : kTexts) {
        const std::u32string characters = Utf8CodePoints(placed.text);
        const std::vector<std::int32_t> advances = font.Advances(characters, 12);
        ASSERT_LE(at + characters.size(), read.size()) << placed.text;
        double ratio = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const Character& c = read[at + i];
            EXPECT_EQ(c.text, std::string(1, static_cast<char>(characters[i]))) << placed.text;
            EXPECT_EQ(c.y, read[at].y) << placed.text << ": one baseline";
            if (i + 1 < characters.size()) {
                const double step = (read[at + i + 1].x - c.x) / advances[i];
                if (ratio == 0)
                    ratio = step;
                EXPECT_NEAR(step, ratio, 0.01) << placed.text << " at " << i;
            }
        }
        EXPECT_GT(read[at].y, previousBaseline) << placed.text;
        previousBaseline = read[at].y;
        at += characters.size();
    }
    EXPECT_EQ(at, read.size());
}

TEST(MetafileText, WmfWritesPiInTheGreekCharacterSet) {
    WmfCanvas canvas(60, 20);
    canvas.Text(30, 2, "3\u03C0/2", {TextHorizontal::Centre, TextVertical::Top}, 12);
    const std::string bytes = *canvas.Bytes();
    // The font's character set, after height, width, escapement, orientation, weight and the
    // three style bytes, is 161; the text holds pi as the code page's 0xF0.
    const std::string face = kPictureFontFace;
    const std::size_t name = bytes.find(face);
    ASSERT_NE(name, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(bytes[name - 5]), 161);
    EXPECT_NE(bytes.find("3\xF0/2"), std::string::npos);
}

TEST(SvgText, TheWriterKeepsTextsAsText) {
    ScratchFolder folder("curvix-svg-text");
    const auto svg = folder.Path() / "text.svg";
    ASSERT_TRUE(WriteSvg(svg.string(), 120, 60, DrawTexts));
    const std::string drawing = testing::ReadFileBytes(svg);
    EXPECT_NE(drawing.find(kPictureFontFace), std::string::npos);
    for (const Placed& placed : kTexts)
        EXPECT_NE(drawing.find(std::string(">") + placed.text + "<"), std::string::npos)
            << placed.text;
}

} // namespace
} // namespace curvix
