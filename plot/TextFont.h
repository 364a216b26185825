#pragma once
// The one font of pictures: DejaVu Sans from Debian's fonts-dejavu-core, read with FreeType. It
// measures texts for the layout of the picture's labels, and rasterises its glyphs,
// anti-aliased, for the raster canvas. The metafile and Qt canvases name the same face and place
// the characters at these advances, so a label lies where the layout put it on every canvas.
//
// Sizes are pixels to the em (GDI's negative font height). The cell of a line is ascent above
// the baseline and descent below it, both from the font's own metrics scaled to that size and
// rounded, as GDI reckons them; advances are whole pixels.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curvix {

inline constexpr const char* kPictureFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kPictureFontFace = "DejaVu Sans";
// The size of every label of a picture at one device pixel per pixel.
inline constexpr std::int32_t kPictureTextPixels = 12;

struct TextExtent {
    std::int32_t width = 0;   // sum of the advances
    std::int32_t ascent = 0;  // above the baseline
    std::int32_t descent = 0; // below it
    std::int32_t Height() const { return ascent + descent; }
};

// A rasterised glyph: coverage 0..255 of rows x width pixels, placed with its left column at
// origin + left and its top row at baseline - top.
struct GlyphImage {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::int32_t advance = 0;
    std::vector<std::uint8_t> coverage;
};

class TextFont {
public:
    // The font in file, or nothing when it cannot be read as a font.
    static std::unique_ptr<TextFont> Open(const std::string& file);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    TextExtent Measure(std::string_view utf8, std::int32_t pixelSize);
    // One advance per character of utf8 (see Utf8CodePoints), in order.
    std::vector<std::int32_t> Advances(std::u32string_view characters, std::int32_t pixelSize);
    const GlyphImage& Glyph(char32_t character, std::int32_t pixelSize);

private:
    struct Face;
    struct SizeCache {
        std::int32_t ascent = 0;
        std::int32_t descent = 0;
        std::vector<std::unique_ptr<GlyphImage>> ascii; // by code, loaded on first use
        std::unordered_map<char32_t, std::unique_ptr<GlyphImage>> others;
    };
    explicit TextFont(std::unique_ptr<Face> face);
    SizeCache& Size(std::int32_t pixelSize);
    const GlyphImage& Load(SizeCache& size, std::int32_t pixelSize, char32_t character);

    std::unique_ptr<Face> face;
    std::map<std::int32_t, SizeCache> sizes;
    std::int32_t currentSize = 0;
};

// The font of pictures, opened from its file on first use; null when the file cannot be read, which
// is reported once through fontReporter, and every picture is then drawn without its texts.
TextFont* PictureFont();
// Makes the next PictureFont() open file instead, and report again should it be missing.
void UsePictureFontFile(const std::string& file);

using FontReporter = void (*)(const std::string& message);
// Where the one message about a missing font goes; standard error unless the program says else.
extern FontReporter fontReporter;

} // namespace curvix
