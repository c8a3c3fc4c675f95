// Text layout of the texture fonts, without a GPU: advances, scale, anchors,
// colour ranges, characters without glyph, and the renderer's capacity.
#include "Common/TextureFont.h"
#include "Generated/Fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Color White = {255, 255, 255, 255};
constexpr Color Red = {255, 0, 0, 255};
constexpr Color Blue = {0, 0, 255, 255};

// A small font with round metrics: design size 50, line height 60;
// ' ' advances 10, 'A' 20 (picture offset 1, 2), 'B' 30 (offset -3, 4).
// 'Z' maps to a glyph index the tables do not have, as in a damaged record.
const Slice TestSlices[3] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {20, 40, 0, 0, 0, 0, 20, 40, 0},
    {30, 40, 0, 0, 20, 0, 30, 40, 0},
};

// CopyImageFont turns the ImageFont tables into a TextureFont for layout only. Characters not
// listed keep glyph index -1 and are not drawn.
TextureFont TestFont() {
    ImageFont font;
    font.size = 50.0f;
    font.atlasSize = {64, 64};
    font.charset = " AB";
    font.glyphs = {{' ', 0.0f, 0.0f, 10.0f}, {'A', 1.0f, 2.0f, 20.0f}, {'B', -3.0f, 4.0f, 30.0f}};
    font.glyphIndex.fill(-1);
    font.glyphIndex[' '] = 0;
    font.glyphIndex['A'] = 1;
    font.glyphIndex['B'] = 2;
    // Index 7 lies past the three glyphs and slices, so lookup must reject it rather than read the
    // tables.
    font.glyphIndex['Z'] = 7;
    font.lineHeight = 60.0f;
    font.slices = TestSlices;
    font.sliceCount = 3;
    return CopyImageFont(font);
}

// Size 25 is half the design size 50, so every metric in these tests is scaled by 0.5.
Label MakeLabel(std::string_view text, Vector2 position = {100.0f, 200.0f}, float size = 25.0f) {
    Label label;
    label.text = text;
    label.position = position;
    label.size = size;
    return label;
}

// layout empties the output vector (here three stale sprites) and returns a zero extent.
TEST(TextLayout, EmptyLabelDrawsNothing) {
    const TextureFont font = TestFont();
    std::vector<Sprite> sprites(3);
    const Label label = MakeLabel("");
    EXPECT_EQ(font.layout(label, sprites), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(sprites.empty());
    EXPECT_EQ(font.width(label), 0.0f);
}

TEST(TextLayout, GlyphsAreScaledAndAdvanced) {
    const TextureFont font = TestFont();
    Label label = MakeLabel("AB A");
    label.layer = Layer(7);
    std::vector<Sprite> sprites;
    const Vector2 extent = font.layout(label, sprites);

    // Half the design size: every metric is halved.
    EXPECT_FLOAT_EQ(font.width(label), 0.5f * (20 + 30 + 10 + 20));
    EXPECT_FLOAT_EQ(extent.x, font.width(label));
    EXPECT_FLOAT_EQ(extent.y, 30.0f);
    EXPECT_FLOAT_EQ(font.height(25.0f), 30.0f);
    ASSERT_EQ(sprites.size(), 4u);

    struct Expected {
        float x, y;
        const Slice* slice;
    };
    // Each sprite's x is the pen plus the scaled picture offset: 'A' at pen 100 with offset 1
    // gives 100.5, 'B' at pen 110 with offset -3 gives 108.5, the space at 125 has none, and the
    // second 'A' at 130 gives 130.5. y is 200 plus half of offsetY.
    const Expected expected[] = {
        {100.0f + 0.5f, 200.0f + 1.0f, &TestSlices[1]},
        {110.0f - 1.5f, 200.0f + 2.0f, &TestSlices[2]},
        {125.0f, 200.0f, &TestSlices[0]},
        {130.0f + 0.5f, 200.0f + 1.0f, &TestSlices[1]},
    };
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& s = sprites[i];
        EXPECT_FLOAT_EQ(s.transform.m02, expected[i].x);
        EXPECT_FLOAT_EQ(s.transform.m12, expected[i].y);
        EXPECT_FLOAT_EQ(s.transform.m00, 0.5f);
        EXPECT_FLOAT_EQ(s.transform.m11, 0.5f);
        EXPECT_EQ(s.transform.m01, 0.0f);
        EXPECT_EQ(s.slice, expected[i].slice);
        EXPECT_EQ(s.anchor, Anchor::Left | Anchor::Top);
        EXPECT_EQ(s.layer, Layer(7));
        EXPECT_EQ(s.color, White);
    }
}

TEST(TextLayout, TrackingAndFixedAdvanceChangeTheAdvance) {
    TextureFont font = TestFont();
    Label label = MakeLabel("AB");
    label.tracking = 4.0f;
    // Tracking is added to each design advance before scaling: 'A' 24 and 'B' 34, so (24 + 34) ×
    // 0.5 = 29; one 'A' gives (20 + 4) × 0.5 = 12.
    EXPECT_FLOAT_EQ(font.width(label), 0.5f * (24 + 34));
    EXPECT_FLOAT_EQ(font.advance('A', 25.0f, 4.0f), 12.0f);

    font.fixedAdvanceChars = "B";
    font.fixedAdvance = 12.0f;
    label.tracking = 0.0f;
    // Characters in fixedAdvanceChars use fixedAdvance as their design advance: 'B' counts 12, so
    // the width is (20 + 12) × 0.5 = 16, and at size 50 it is 12 itself.
    EXPECT_FLOAT_EQ(font.width(label), 0.5f * (20 + 12));
    EXPECT_FLOAT_EQ(font.advance('B', 50.0f, 0.0f), 12.0f);
}

TEST(TextLayout, CharactersWithoutGlyphAreSkippedWithoutAdvancing) {
    const TextureFont font = TestFont();
    // Bytes of 0x80 and above, a control code, an unmapped letter and a
    // glyph index beyond the tables.
    const std::string text = "A\xC3\xA9\x80\xFF\tqZB";
    const Label label = MakeLabel(text);
    std::vector<Sprite> sprites;
    const Vector2 extent = font.layout(label, sprites);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FLOAT_EQ(extent.x, 25.0f);
    EXPECT_FLOAT_EQ(font.width(label), 25.0f);
    EXPECT_FLOAT_EQ(sprites[1].transform.m02, 110.0f - 1.5f);
    // The test expects bytes at 0x80 and above to give no advance and no glyph, whichever
    // signedness char has.
    EXPECT_EQ(font.advance('\xE9', 50.0f, 0.0f), 0.0f);
    EXPECT_EQ(font.findGlyph('\x80'), -1);
    EXPECT_EQ(font.findGlyph('Z'), -1);

    // Nothing but such characters: nothing drawn, nothing returned.
    EXPECT_EQ(font.layout(MakeLabel("\xC3\xA9\t"), sprites), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(sprites.empty());
}

TEST(TextLayout, AnchorsShiftTheLine) {
    const TextureFont font = TestFont();
    // w is (20 + 30) × 0.5 = 25 and l is 60 × 0.5 = 30.
    const float w = 25.0f; // "AB" at size 25
    const float l = 30.0f; // line height at size 25
    struct Case {
        Anchor anchor;
        float dx, dy;
    };
    // Horizontally, CenterX outranks Right and Left|Right acts like Right. Vertically, Bottom and
    // CenterY add up (-1.5 l) and Top|Bottom acts like Bottom; Left, Top and None shift nothing.
    const Case cases[] = {
        {Anchor::None, 0.0f, 0.0f},
        {Anchor::Left, 0.0f, 0.0f},
        {Anchor::Top, 0.0f, 0.0f},
        {Anchor::Left | Anchor::Top, 0.0f, 0.0f},
        {Anchor::Right, -w, 0.0f},
        {Anchor::CenterX, -w / 2, 0.0f},
        {Anchor::CenterX | Anchor::Right, -w / 2, 0.0f},
        {Anchor::Left | Anchor::Right, -w, 0.0f},
        {Anchor::Bottom, 0.0f, -l},
        {Anchor::CenterY, 0.0f, -l / 2},
        {Anchor::Bottom | Anchor::CenterY, 0.0f, -1.5f * l},
        {Anchor::Top | Anchor::Bottom, 0.0f, -l},
        {Anchor::Right | Anchor::Bottom, -w, -l},
        {Anchor::CenterX | Anchor::CenterY, -w / 2, -l / 2},
    };
    // The unanchored layout is the reference each anchor's shift is measured from.
    std::vector<Sprite> plain;
    font.layout(MakeLabel("AB"), plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        Label label = MakeLabel("AB");
        label.anchor = c.anchor;
        std::vector<Sprite> sprites;
        const Vector2 extent = font.layout(label, sprites);
        // The anchor moves the sprites but never changes the returned extent.
        EXPECT_FLOAT_EQ(extent.x, w);
        EXPECT_FLOAT_EQ(extent.y, l);
        ASSERT_EQ(sprites.size(), plain.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_NEAR(sprites[i].transform.m02, plain[i].transform.m02 + c.dx, 1e-4f);
            EXPECT_NEAR(sprites[i].transform.m12, plain[i].transform.m12 + c.dy, 1e-4f);
            EXPECT_FLOAT_EQ(sprites[i].transform.m00, 0.5f);
        }
    }
}

// Positions below zero, at zero and fractional check that right alignment adds no rounding and
// depends on no sign.
TEST(TextLayout, RightAlignedTextEndsAtItsPositionAnywhere) {
    const TextureFont font = TestFont();
    for (const float x : {-100.0f, 0.0f, 333.25f}) {
        SCOPED_TRACE(x);
        Label label = MakeLabel("ABBA", {x, 0.0f}, 30.0f);
        label.anchor = Anchor::Right;
        std::vector<Sprite> sprites;
        const Vector2 extent = font.layout(label, sprites);
        EXPECT_FLOAT_EQ(extent.x, font.width(label));
        // At size 30 the scale is 0.6, and "ABBA" advances 20 + 30 + 30 + 20 = 100 design units,
        // so 60.
        EXPECT_FLOAT_EQ(extent.x, 0.6f * 100.0f);
        // The last glyph 'A' starts its pen one advance before the end.
        const float lastPen = sprites.back().transform.m02 - 0.6f * 1.0f;
        EXPECT_NEAR(lastPen + 0.6f * 20.0f, x, 1e-4f);
        const float firstPen = sprites.front().transform.m02 - 0.6f * 1.0f;
        EXPECT_NEAR(firstPen, x - extent.x, 1e-4f);
    }
}

TEST(TextLayout, ColourRangesColourTheirCharactersOnly) {
    const TextureFont font = TestFont();
    struct Case {
        const char* name;
        std::string text;
        std::vector<ColorRange> ranges;
        std::vector<Color> colors; // of the drawn glyphs, in order
    };
    // A range is start, count, colour in byte indices of the text. A count past the end is cut at
    // the end, a count of 0 colours nothing, and bytes outside every range keep the label's white.
    const std::vector<Case> cases = {
        {"none", "ABA", {}, {White, White, White}},
        {"middle", "ABABAB", {{2, 3, Red}}, {White, White, Red, Red, Red, White}},
        {"two", "ABABAB", {{0, 1, Red}, {3, 2, Blue}}, {Red, White, White, Blue, Blue, White}},
        {"adjacent", "ABAB", {{0, 2, Red}, {2, 2, Blue}}, {Red, Red, Blue, Blue}},
        {"past the end", "AB", {{1, 10, Blue}}, {White, Blue}},
        {"empty range", "AB", {{0, 0, Red}, {1, 1, Blue}}, {White, Blue}},
        // Index counts bytes, drawn or not: the range lands on the skipped byte.
        {"skipped byte", "A\x80" "B", {{1, 1, Red}}, {White, White}},
        {"after skipped", "A\x80" "B", {{2, 1, Red}}, {White, Red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label = MakeLabel(c.text);
        label.ranges = c.ranges;
        std::vector<Sprite> sprites;
        font.layout(label, sprites);
        ASSERT_EQ(sprites.size(), c.colors.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_EQ(sprites[i].color, c.colors[i]) << "glyph " << i;
        }
    }
}

// draw lays the label out and queues its sprites into pass 0, returning the same extent as layout.
// Right-anchored "AB" starts its pen at 100 - 25, so the first 'A' is at 75.5.
TEST(TextLayout, DrawQueuesIntoTheFontsPassAndDropsBeyondItsCapacity) {
    TextureFont font = TestFont();
    font.renderer.passes.resize(1);
    font.renderer.passes[0].reserve(2000);
    const std::vector<Sprite>& queue = font.renderer.passes[0].queue;

    Label label = MakeLabel("AB");
    label.anchor = Anchor::Right;
    const Vector2 extent = font.draw(label);
    EXPECT_FLOAT_EQ(extent.x, 25.0f);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_FLOAT_EQ(queue[0].transform.m02, 100.0f - 25.0f + 0.5f);

    // More glyphs in one frame than the pass holds: the overflow is dropped.
    const std::string many(2500, 'A');
    font.draw(MakeLabel(many));
    font.draw(MakeLabel("AB"));
    // The pass is full after 2000 sprites: the 2500 'A's fill it and the later "AB" adds nothing,
    // so the last sprite is still an 'A' slice.
    EXPECT_EQ(queue.size(), 2000u);
    EXPECT_EQ(queue.back().slice, &TestSlices[1]);
}

// The generated fonts: metrics reach the layout unchanged.
class TextLayoutGeneratedFont : public testing::TestWithParam<const ImageFont*> {};

// Only these two fonts are instantiated, so any other pointer is named "comic".
const char* FontName(const ImageFont* font) { return font == &font_din50 ? "din" : "comic"; }

TEST_P(TextLayoutGeneratedFont, LaysOutWithTheFontsMetrics) {
    const ImageFont& source = *GetParam();
    const TextureFont font = CopyImageFont(source);
    // Scaling lineHeight by 25 / 50 assumes both generated fonts have design size 50, as do the
    // 0.5 factors below.
    EXPECT_FLOAT_EQ(font.height(25.0f), 25.0f / 50.0f * source.lineHeight);

    const std::string text = "Morlicet: \"Get sheep into pen\" \xC3\xA9";
    Label label = MakeLabel(text, {400.0f, 300.0f}, 25.0f);
    label.anchor = Anchor::CenterX;
    std::vector<Sprite> sprites;
    const Vector2 extent = font.layout(label, sprites);

    float sum = 0.0f;
    size_t drawn = 0;
    for (const char c : text) {
        // The expected width is built from the source tables by the same rule as the layout: bytes
        // at 0x80 and above and characters mapped to -1 add nothing.
        const int index = static_cast<unsigned char>(c) < 128 ? source.glyphIndex[size_t(c)] : -1;
        if (index >= 0) {
            sum += source.glyphs[size_t(index)].advance * 0.5f;
            ++drawn;
        }
    }
    // Only the two trailing high bytes are skipped, so every ASCII character of this text,
    // punctuation and space included, has a glyph in both fonts.
    EXPECT_EQ(drawn, text.size() - 2);
    ASSERT_EQ(sprites.size(), drawn);
    EXPECT_NEAR(extent.x, sum, 1e-3f);
    EXPECT_NEAR(font.width(label), sum, 1e-3f);
    const Glyph& m = source.glyphs[size_t(source.glyphIndex['M'])];
    // With CenterX the pen starts half the width left of 400, and the first sprite adds 'M''s
    // scaled offset.
    EXPECT_NEAR(sprites[0].transform.m02, 400.0f - sum / 2 + 0.5f * m.offsetX, 1e-3f);
    EXPECT_NEAR(sprites[0].transform.m12, 300.0f + 0.5f * m.offsetY, 1e-3f);
    EXPECT_FLOAT_EQ(sprites[0].transform.m00, 0.5f); // size 25 of a 50 design: half scale
    EXPECT_EQ(sprites[0].slice, &source.slices[size_t(source.glyphIndex['M'])]);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextLayoutGeneratedFont, testing::Values(&font_din50, &font_comic50),
                         [](const testing::TestParamInfo<const ImageFont*>& info) {
                             return std::string(FontName(info.param));
                         });

} // namespace
