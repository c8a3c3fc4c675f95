// The font texture files beside the program: size, colour and glyph fields.
#include "Generated/Fonts.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Loads each font's texture file, decodes it as one raw LZ4 block and checks the texels against
// the generated font records. The fixture's SetUp runs before every test. It computes the byte
// count from the atlas size, decodes into that many bytes plus one and asserts the exact count, so
// a test body only sees a fully decoded texture. Tests then read alpha through alpha() and use the
// slice rectangles to check whole outlines, empty space outside the glyphs and matching backslash
// copies.
struct TextureCase {
    const char* file;
    const ImageFont* font;
};

// Lets gtest name a parameter by its file name in failure messages.
void PrintTo(const TextureCase& texture, std::ostream* out) { *out << texture.file; }

const TextureCase Textures[] = {
    {"font_din.lz4", &font_din50},
    {"font_comic.lz4", &font_comic50},
};

// The texture has four bytes per texel: 320 * 320 * 4 = 409600 for din and 576 * 576 * 4 = 1327104
// for comic.
size_t ExpectedBytes(const ImageFont& font) {
    return static_cast<size_t>(font.atlasSize.x) * static_cast<size_t>(font.atlasSize.y) * 4;
}

// Decodes the file as one raw LZ4 block into room for one byte more than
// the texture needs, so that a block too long shows; returns the decoder's
// result (negative for a bad block).
int Decode(const char* file, size_t expected, std::vector<uint8_t>& pixels) {
    std::ifstream in(std::string(MORLICET_BIN_DIR) + "/" + file, std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or empty file reads as no bytes and is reported as -1 without calling the decoder.
    if (packed.empty()) return -1;
    pixels.assign(expected + 1, 0);
    return LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(pixels.data()), static_cast<int>(packed.size()),
                               static_cast<int>(pixels.size()));
}

class FontTexture : public testing::TestWithParam<TextureCase> {
protected:
    void SetUp() override {
        expected = ExpectedBytes(*GetParam().font);
        decoded = Decode(GetParam().file, expected, pixels);
        // A fatal failure in SetUp skips the test body, so no test reads a short or unchecked
        // buffer.
        ASSERT_EQ(decoded, static_cast<int>(expected)) << GetParam().file;
        // Drops the spare byte so that loops over pixels.size() cover only the texture.
        pixels.resize(expected);
    }

    const ImageFont& font() const { return *GetParam().font; }
    // Texels are row-major RGBA with alpha in byte 3: texel (2, 1) of the 320-wide din atlas is
    // byte (1 * 320 + 2) * 4 + 3 = 1291.
    uint8_t alpha(int x, int y) const { return pixels[(static_cast<size_t>(y) * font().atlasSize.x + x) * 4 + 3]; }

    size_t expected = 0;
    int decoded = 0;
    std::vector<uint8_t> pixels;
};

TEST_P(FontTexture, DecodesToExactlyOneLayer) {
    EXPECT_EQ(expected, GetParam().font == &font_din50 ? 409600u : 1327104u);
}

TEST_P(FontTexture, EveryTexelIsWhite) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Colour is fixed at 255 and only alpha carries the glyph shape. ASSERT stops at the first
        // bad texel instead of reporting thousands.
        ASSERT_EQ(pixels[i], 255) << "texel " << i / 4;
        ASSERT_EQ(pixels[i + 1], 255) << "texel " << i / 4;
        ASSERT_EQ(pixels[i + 2], 255) << "texel " << i / 4;
    }
}

// Each glyph's field crosses 0.5 inside its picture and has fallen below
// 0.5 on the picture's border, so no outline is cut off; the space is empty.
TEST_P(FontTexture, GlyphFieldsHoldWholeOutlines) {
    const ImageFont& f = font();
    EXPECT_EQ(f.slices[0].trimmedWidth, 0);
    EXPECT_EQ(f.slices[0].trimmedHeight, 0);
    for (size_t i = 1; i < f.sliceCount; ++i) {
        SCOPED_TRACE(testing::Message() << "glyph " << i << " '" << f.glyphs[i].character << "'");
        const Slice& s = f.slices[i];
        int above = 0, below = 0;
        bool borderBelowHalf = true;
        for (int y = 0; y < s.trimmedHeight; ++y)
            for (int x = 0; x < s.trimmedWidth; ++x) {
                const uint8_t a = alpha(s.atlasX + x, s.atlasY + y);
                (a >= 128 ? above : below) += 1;
                // Alpha of 128 or more counts as inside. The border is the outer ring of the
                // trimmed rectangle, where every texel must stay below 128.
                const bool border = x == 0 || y == 0 || x == s.trimmedWidth - 1 || y == s.trimmedHeight - 1;
                if (border && a >= 128) borderBelowHalf = false;
            }
        EXPECT_GT(above, 0);
        EXPECT_GT(below, 0);
        EXPECT_TRUE(borderBelowHalf);
    }
}

// Outside the glyph pictures the texture is transparent.
TEST_P(FontTexture, NothingOutsideTheGlyphs) {
    const ImageFont& f = font();
    // One flag per texel, set for each texel that falls inside any slice rectangle.
    std::vector<bool> covered(static_cast<size_t>(f.atlasSize.x) * f.atlasSize.y, false);
    for (size_t i = 0; i < f.sliceCount; ++i) {
        const Slice& s = f.slices[i];
        for (int y = 0; y < s.trimmedHeight; ++y)
            for (int x = 0; x < s.trimmedWidth; ++x)
                covered[static_cast<size_t>(s.atlasY + y) * f.atlasSize.x + s.atlasX + x] = true;
    }
    int stray = 0;
    for (int y = 0; y < f.atlasSize.y; ++y)
        for (int x = 0; x < f.atlasSize.x; ++x)
            if (!covered[static_cast<size_t>(y) * f.atlasSize.x + x] && alpha(x, y) != 0) ++stray;
    EXPECT_EQ(stray, 0);
}

// The three backslash glyphs carry the same picture.
TEST_P(FontTexture, BackslashCopiesMatch) {
    const ImageFont& f = font();
    // Slice 88 is the backslash that glyphIndex selects; slices 85 and 86 are compared with it
    // texel by texel.
    const Slice& drawn = f.slices[88];
    for (const size_t copy : {size_t{85}, size_t{86}}) {
        const Slice& s = f.slices[copy];
        ASSERT_EQ(s.trimmedWidth, drawn.trimmedWidth);
        ASSERT_EQ(s.trimmedHeight, drawn.trimmedHeight);
        for (int y = 0; y < s.trimmedHeight; ++y)
            for (int x = 0; x < s.trimmedWidth; ++x)
                ASSERT_EQ(alpha(s.atlasX + x, s.atlasY + y), alpha(drawn.atlasX + x, drawn.atlasY + y)) << copy;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTexture, testing::ValuesIn(Textures),
                         [](const testing::TestParamInfo<TextureCase>& info) {
                             // Names the instances din and comic after the font rather than by
                             // parameter index.
                             return info.param.font == &font_din50 ? std::string("din") : std::string("comic");
                         });

}  // namespace
