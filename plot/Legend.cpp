#include "plot/Legend.h"

#include <algorithm>
#include <cctype>

#include "engine/Function.h"
#include "util/TextEncoding.h"

namespace curvix {

namespace {

constexpr std::int32_t kOffset = 6;  // of the box from the picture's edges
constexpr std::int32_t kPadding = 4; // inside the box
constexpr std::int32_t kSample = 20; // the length of a sample line
constexpr std::int32_t kSampleGap = 6;
constexpr std::int32_t kRowSpacing = 2;
constexpr std::size_t kLongestName = 40; // characters

bool IsGivenName(const std::string& name) {
    if (name.size() < 2 || (name[0] != 'f' && name[0] != 'F'))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string Trimmed(const std::string& text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// The first statement of a definition: the text up to the first line break or semicolon that
// is not empty once its comment is taken off.
std::string FirstStatement(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(";\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = text.substr(start, end - start);
        const std::size_t comment = piece.find("//");
        if (comment != std::string::npos)
            piece.erase(comment);
        piece = Trimmed(piece);
        if (!piece.empty())
            return piece;
        start = end + 1;
    }
    return {};
}

// At most kLongestName characters, the rest shown as an ellipsis.
std::string Shortened(const std::string& text) {
    const std::u32string characters = Utf8CodePoints(text);
    if (characters.size() <= kLongestName)
        return text;
    return text.substr(0, Utf8PrefixLength(text, kLongestName - 1)) + "\u2026";
}

} // namespace

std::string LegendName(const MathFunc& function) {
    if (function.name.empty() || IsGivenName(function.name)) {
        const std::string statement = FirstStatement(function.text);
        if (!statement.empty())
            return Shortened(statement);
    }
    return Shortened(function.name);
}

std::optional<LegendLayout> LayoutLegend(const std::vector<LegendEntry>& entries,
                                         LegendCorner corner, std::int32_t width,
                                         std::int32_t height, TextFont& font,
                                         std::int32_t pixelSize) {
    if (entries.empty() || corner == LegendCorner::None)
        return std::nullopt;
    const TextExtent cell = font.Measure("", pixelSize);
    std::int64_t widest = 0;
    for (const LegendEntry& entry : entries)
        widest = std::max<std::int64_t>(widest, font.Measure(entry.name, pixelSize).width);
    const std::int64_t rowHeight = cell.Height() + kRowSpacing;
    const std::int64_t boxWidth = 2 * kPadding + kSample + kSampleGap + widest;
    const std::int64_t boxHeight =
        2 * kPadding - kRowSpacing + rowHeight * static_cast<std::int64_t>(entries.size());
    const bool left = corner == LegendCorner::TopLeft || corner == LegendCorner::BottomLeft;
    const bool top = corner == LegendCorner::TopLeft || corner == LegendCorner::TopRight;
    LegendLayout layout;
    layout.box.left = left ? kOffset : width - kOffset - boxWidth;
    layout.box.top = top ? kOffset : height - kOffset - boxHeight;
    layout.box.right = layout.box.left + boxWidth;
    layout.box.bottom = layout.box.top + boxHeight;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int64_t rowTop =
            layout.box.top + kPadding + rowHeight * static_cast<std::int64_t>(i);
        LegendLayout::Row row;
        row.lineLeft = static_cast<std::int32_t>(layout.box.left + kPadding);
        row.lineRight = row.lineLeft + kSample;
        row.lineRow = static_cast<std::int32_t>(rowTop + cell.Height() / 2);
        row.textX = row.lineRight + kSampleGap;
        row.textY = static_cast<std::int32_t>(rowTop);
        layout.rows.push_back(row);
    }
    return layout;
}

} // namespace curvix
