// The generated font records: fixed values, glyph order, glyph map, slices.
#include "Generated/Fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

// Checks the two generated fonts, din50 and comic50, against fixed expectations: header fields,
// per-glyph metrics, the order of the glyph list, the character-to-glyph index and the slice
// rectangles that place each glyph picture in its texture. Tests either walk the Fonts table or
// name a font directly. Glyphs are reached through glyphIndex, which maps a character code to a
// position in glyphs. slices[i] describes the picture of glyphs[i], so both arrays must stay
// parallel for GlyphOf, PictureTop and PictureBottom to read matching data. Charset lists the 95
// printable codes 32 to 126 once each, space first.
constexpr std::string_view Charset =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-=_+[]{};'`~\\:\"|,./<>?";

// One font under test: the font record, the slice array it is expected to point at, and the side
// in texels of its square atlas.
struct FontCase {
    const char* name;
    const ImageFont* font;
    const Slice* slices;
    int atlasSize;
};

// The sides 320 and 576 are compared with atlasSize and also bound every slice rectangle in the
// slice test.
const FontCase Fonts[] = {
    {"din", &font_din50, font_din50_slices, 320},
    {"comic", &font_comic50, font_comic50_slices, 576},
};

// The cast through unsigned char keeps codes above 127 from becoming negative indices. The
// character must map to a glyph (index 0 or more), which GlyphIndex checks for codes 32 to 126.
const Glyph& GlyphOf(const ImageFont& font, char c) {
    return font.glyphs[static_cast<size_t>(font.glyphIndex[static_cast<unsigned char>(c)])];
}

TEST(FontRecords, FixedFields) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        const ImageFont& font = *f.font;
        EXPECT_EQ(font.size, 50.0f);
        EXPECT_EQ(font.atlasSize, (IVector2{f.atlasSize, f.atlasSize}));
        EXPECT_TRUE(font.fixedAdvanceChars.empty());
        EXPECT_EQ(font.charset, Charset);
        // There are 97 glyphs for a 95-character charset; GlyphOrderRepeatsTheBackslash shows
        // where the two extra entries sit.
        EXPECT_EQ(font.glyphs.size(), 97u);
        EXPECT_EQ(font.fixedAdvance, -1.0f);
        EXPECT_EQ(font.slices, f.slices);
        // One slice per glyph, the same 97.
        EXPECT_EQ(font.sliceCount, 97u);
        EXPECT_EQ(font.layers, 1);
    }
    // nextafter(50, 100) is the smallest float above 50, about 50.000004, so the din line height
    // is exactly one float step over its size, while the comic one is exactly 50.
    EXPECT_EQ(font_din50.lineHeight, std::nextafter(50.0f, 100.0f));
    EXPECT_EQ(font_comic50.lineHeight, 50.0f);
}

TEST(FontRecords, TellingGlyphRows) {
    struct Row {
        const ImageFont* font;
        char character;
        float offsetX, offsetY, advance;
    };
    // These values are compared with EXPECT_EQ, so each must be the exact float stored, not a
    // rounded reading.
    const Row rows[] = {
        {&font_din50, ' ', -4.0f, 46.000004f, 7.739666f},
        {&font_din50, 'A', -4.0f, 16.000004f, 16.666668f},
        {&font_comic50, ' ', -4.0f, 46.0f, 22.722095f},
        {&font_comic50, 'A', -2.0f, -2.0f, 38.781322f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.font == &font_din50 ? "din '" : "comic '") << row.character << "'");
        const Glyph& g = GlyphOf(*row.font, row.character);
        EXPECT_EQ(g.character, row.character);
        EXPECT_EQ(g.offsetX, row.offsetX);
        EXPECT_EQ(g.offsetY, row.offsetY);
        EXPECT_EQ(g.advance, row.advance);
    }
    // 46.000004 and 16.000004 are the floats just above lineHeight - 4 and
    // lineHeight - 34 of the DIN font, not rounded text.
    EXPECT_EQ(GlyphOf(font_din50, ' ').offsetY, font_din50.lineHeight - 4.0f);
    EXPECT_GT(GlyphOf(font_din50, 'A').offsetY, 16.0f);
}

TEST(FontRecords, GlyphOrderRepeatsTheBackslash) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        const std::vector<Glyph>& glyphs = f.font->glyphs;
        ASSERT_EQ(glyphs.size(), 97u);
        for (size_t i = 0; i < 85; ++i) EXPECT_EQ(glyphs[i].character, Charset[i]) << "glyph " << i;
        EXPECT_EQ(glyphs[85].character, '\\');
        EXPECT_EQ(glyphs[86].character, '\\');
        EXPECT_EQ(glyphs[87].character, ':');
        EXPECT_EQ(glyphs[88].character, '\\');
        // Past the two extra entries, glyph i holds Charset[i - 2]: glyph 89 is Charset[87], the
        // double quote, and glyph 96 is '?'.
        for (size_t i = 89; i < 97; ++i) EXPECT_EQ(glyphs[i].character, Charset[i - 2]) << "glyph " << i;
    }
}

TEST(FontRecords, GlyphIndex) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        const ImageFont& font = *f.font;
        // Of the three backslash glyphs (85, 86 and 88), the index points at the last one.
        EXPECT_EQ(font.glyphIndex['\\'], 88);
        // Code 127 lies outside the charset, yet it maps to glyph 0, the space, rather than to -1.
        EXPECT_EQ(font.glyphIndex[127], 0);
        EXPECT_EQ(font.glyphIndex['\t'], -1);
        for (int code = 0; code < 32; ++code) EXPECT_EQ(font.glyphIndex[static_cast<size_t>(code)], -1) << code;
        for (int code = 32; code < 127; ++code) {
            const int index = font.glyphIndex[static_cast<size_t>(code)];
            // ASSERT stops at the first out-of-range index, so a bad index is never used to read
            // glyphs.
            ASSERT_GE(index, 0) << code;
            ASSERT_LT(index, 97) << code;
            EXPECT_EQ(font.glyphs[static_cast<size_t>(index)].character, static_cast<char>(code)) << code;
        }
    }
}

TEST(FontRecords, HeightOfHalfSizeText) {
    // Scales the line height to a requested text size. For din at 25, 25 / 50 * 50.000004 gives
    // about 25.000002, a hair above 25, while comic gives exactly 25.
    auto height = [](const ImageFont& font, float size) { return size / font.size * font.lineHeight; };
    EXPECT_EQ(height(font_din50, 25.0f), 25.0f / 50.0f * 50.000004f);
    EXPECT_GT(height(font_din50, 25.0f), 25.0f);
    EXPECT_EQ(height(font_comic50, 25.0f), 25.0f);
}

// Slices lie in layer 0 inside the texture, their trimmed rectangle inside
// the untrimmed picture, and no two glyph pictures share a texel.
TEST(FontRecords, SlicesInsideTextureWithoutOverlap) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        for (size_t i = 0; i < 97; ++i) {
            SCOPED_TRACE(testing::Message() << "glyph " << i);
            const Slice& s = f.slices[i];
            EXPECT_EQ(s.layer, 0);
            EXPECT_GE(s.trimmedWidth, 0);
            EXPECT_GE(s.trimmedHeight, 0);
            EXPECT_GE(s.atlasX, 0);
            EXPECT_GE(s.atlasY, 0);
            EXPECT_LE(s.atlasX + s.trimmedWidth, f.atlasSize);
            EXPECT_LE(s.atlasY + s.trimmedHeight, f.atlasSize);
            EXPECT_GE(s.trimX, 0);
            EXPECT_GE(s.trimY, 0);
            EXPECT_LE(s.trimX + s.trimmedWidth, s.width);
            EXPECT_LE(s.trimY + s.trimmedHeight, s.height);
            // Only glyph 0, the space, may have an empty trimmed rectangle; every other glyph
            // needs both sides above zero.
            const bool space = i == 0;
            EXPECT_EQ(s.trimmedWidth == 0 || s.trimmedHeight == 0, space);
        }
        for (size_t a = 0; a < 97; ++a)
            for (size_t b = a + 1; b < 97; ++b) {
                const Slice& p = f.slices[a];
                const Slice& q = f.slices[b];
                // Rectangles are half-open, so edges that touch count as apart: p at x 10 with
                // width 6 ends at 16, and q starting at x 16 passes.
                const bool apart = p.atlasX + p.trimmedWidth <= q.atlasX || q.atlasX + q.trimmedWidth <= p.atlasX ||
                                   p.atlasY + p.trimmedHeight <= q.atlasY || q.atlasY + q.trimmedHeight <= p.atlasY;
                EXPECT_TRUE(apart) << "glyphs " << a << " and " << b;
            }
    }
}

// Where a glyph's picture lands below the line top: offset plus trim.
float PictureBottom(const FontCase& f, char c) {
    // Slices are indexed by glyph position, which relies on slices[i] describing glyphs[i].
    const int index = f.font->glyphIndex[static_cast<unsigned char>(c)];
    const Slice& s = f.slices[index];
    return f.font->glyphs[static_cast<size_t>(index)].offsetY + static_cast<float>(s.trimY + s.trimmedHeight);
}

float PictureTop(const FontCase& f, char c) {
    const int index = f.font->glyphIndex[static_cast<unsigned char>(c)];
    return f.font->glyphs[static_cast<size_t>(index)].offsetY + static_cast<float>(f.slices[index].trimY);
}

// The metrics and the pictures agree: letters sit on one baseline at the
// line height, capitals share their top, descenders reach below.
TEST(FontRecords, LettersShareTheBaseline) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        const float bottom = PictureBottom(f, 'H');
        // The bottom of 'H' serves as the baseline and must lie within one texel of lineHeight +
        // 4, about 54 for both fonts.
        EXPECT_NEAR(bottom, f.font->lineHeight + 4.0f, 1.0f);
        for (const char c : std::string_view("AEHIKLMNTxzvn")) EXPECT_NEAR(PictureBottom(f, c), bottom, 1.0f) << c;
        for (const char c : std::string_view("BDEFHKLNT")) EXPECT_NEAR(PictureTop(f, c), PictureTop(f, 'H'), 1.0f) << c;
        // Descenders must reach more than 4 texels below that baseline.
        for (const char c : std::string_view("gjpqy")) EXPECT_GT(PictureBottom(f, c), bottom + 4.0f) << c;
    }
}

TEST(FontRecords, AdvancesArePositiveAndWidthsVary) {
    for (const FontCase& f : Fonts) {
        SCOPED_TRACE(f.name);
        for (const Glyph& g : f.font->glyphs) EXPECT_GT(g.advance, 0.0f) << g.character;
        // A wide letter must advance further than a narrow one, so a font that gives every glyph
        // one advance fails.
        EXPECT_GT(GlyphOf(*f.font, 'W').advance, GlyphOf(*f.font, 'i').advance);
    }
}

}  // namespace
