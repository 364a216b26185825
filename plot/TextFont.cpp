#include "plot/TextFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "util/TextEncoding.h"

namespace curvix {

namespace {

void ReportToStandardError(const std::string& message) {
    std::fprintf(stderr, "Curvix: %s\n", message.c_str());
}

struct PictureFontState {
    std::string file = kPictureFontFile;
    std::unique_ptr<TextFont> font;
    bool tried = false;
};

PictureFontState& State() {
    static PictureFontState state;
    return state;
}

// Font units scaled to pixels, rounded to the nearest.
std::int32_t Scaled(long units, std::int32_t pixelSize, long unitsPerEm) {
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(units) * pixelSize / static_cast<double>(unitsPerEm)));
}

} // namespace

FontReporter fontReporter = ReportToStandardError;

struct TextFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<TextFont> TextFont::Open(const std::string& file) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0)
        return nullptr;
    if (FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0)
        return nullptr;
    return std::unique_ptr<TextFont>(new TextFont(std::move(face)));
}

TextFont::TextFont(std::unique_ptr<Face> face) : face(std::move(face)) {}

TextFont::~TextFont() = default;

TextFont::SizeCache& TextFont::Size(std::int32_t pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto found = sizes.find(pixelSize);
    if (found != sizes.end())
        return found->second;
    SizeCache& size = sizes[pixelSize];
    const FT_Face f = face->face;
    size.ascent = Scaled(f->ascender, pixelSize, f->units_per_EM);
    size.descent = Scaled(-f->descender, pixelSize, f->units_per_EM);
    size.ascii.resize(128);
    return size;
}

const GlyphImage& TextFont::Load(SizeCache& size, std::int32_t pixelSize, char32_t character) {
    std::unique_ptr<GlyphImage>& slot =
        character < 128 ? size.ascii[character] : size.others[character];
    if (slot)
        return *slot;
    slot = std::make_unique<GlyphImage>();
    const FT_Face f = face->face;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (currentSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return *slot;
        currentSize = pixelSize;
    }
    if (FT_Load_Char(f, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return *slot;
    const FT_GlyphSlot glyph = f->glyph;
    slot->advance = static_cast<std::int32_t>((glyph->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr)
        return *slot;
    slot->left = glyph->bitmap_left;
    slot->top = glyph->bitmap_top;
    slot->width = static_cast<std::int32_t>(bitmap.width);
    slot->rows = static_cast<std::int32_t>(bitmap.rows);
    const int levels = std::max(bitmap.num_grays - 1, 1);
    slot->coverage.resize(static_cast<std::size_t>(slot->width) * slot->rows);
    for (std::int32_t row = 0; row < slot->rows; ++row) {
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (std::int32_t column = 0; column < slot->width; ++column)
            slot->coverage[static_cast<std::size_t>(row) * slot->width + column] =
                static_cast<std::uint8_t>(source[column] * 255 / levels);
    }
    return *slot;
}

const GlyphImage& TextFont::Glyph(char32_t character, std::int32_t pixelSize) {
    return Load(Size(pixelSize), pixelSize, character);
}

std::vector<std::int32_t> TextFont::Advances(std::u32string_view characters,
                                             std::int32_t pixelSize) {
    SizeCache& size = Size(pixelSize);
    std::vector<std::int32_t> advances;
    advances.reserve(characters.size());
    for (char32_t character : characters)
        advances.push_back(Load(size, pixelSize, character).advance);
    return advances;
}

TextExtent TextFont::Measure(std::string_view utf8, std::int32_t pixelSize) {
    SizeCache& size = Size(pixelSize);
    TextExtent extent;
    extent.ascent = size.ascent;
    extent.descent = size.descent;
    for (char32_t character : Utf8CodePoints(utf8))
        extent.width += Load(size, pixelSize, character).advance;
    return extent;
}

TextFont* PictureFont() {
    PictureFontState& state = State();
    if (!state.tried) {
        state.tried = true;
        state.font = TextFont::Open(state.file);
        if (!state.font)
            fontReporter("the font file " + state.file +
                         " cannot be read (it comes with the package fonts-dejavu-core); "
                         "pictures are drawn without their numbers and names.");
    }
    return state.font.get();
}

void UsePictureFontFile(const std::string& file) {
    PictureFontState& state = State();
    state.file = file;
    state.font.reset();
    state.tried = false;
}

} // namespace curvix
