/*
 * Tests how comic captions and speech bubbles split text into lines, measure it, lay out their
 * frame pieces and queue sprites and glyphs. A fixture wires the game's Renderer to a one-pass
 * SpriteRenderer for box pieces and a comic TextureFont whose own renderer collects glyphs.
 * Drawing tests then inspect those two queues. Layout is checked two ways: through the static
 * piece builders, which return slices, points and scales, and through the transforms of the
 * sprites that render() queues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/SpriteRenderer.h"
#include "Common/TextureFont.h"
#include "Game/Missions/ComicBubble.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Renderer.h"
#include "Generated/Fonts.h"

namespace {

// A font whose only glyph, 'a', advances 10 units at size 12 and whose
// lines are 20 units high at that size.
ImageFont MakeBlockFont()
{
    // The font points at this slice through a raw pointer, so it is static to outlive each
    // returned ImageFont.
    static const Slice glyphSlice{10, 20, 0, 0, 0, 0, 10, 20, 0};
    ImageFont font;
    font.size = 12.0f;
    font.charset = "a";
    font.glyphs = {{'a', 0.0f, 0.0f, 10.0f}};
    // Every character but 'a' maps to -1, so this font has no glyph for any other character.
    font.glyphIndex.fill(-1);
    font.glyphIndex['a'] = 0;
    font.lineHeight = 20.0f;
    font.slices = &glyphSlice;
    font.sliceCount = 1;
    return font;
}

// The game's renderer over a sprite renderer and the comic font's metrics,
// with room for one frame's sprites and no GPU.
struct ComicFixture : public ::testing::Test {
    // Box pieces from Renderer go into the first pass of this renderer, and boxes() reads that
    // pass's queue.
    SpriteRenderer sprites;
    // The comic font keeps its own renderer, so glyphs queue apart from the box sprites and
    // glyphs() reads them there.
    TextureFont font = CopyImageFont(font_comic50);
    Renderer comics;

    ComicFixture()
    {
        // One pass is enough for these tests; reserving room means the queue reached through
        // boxes() is not reallocated while a test holds references into it.
        sprites.passes.resize(1);
        sprites.passes[0].reserve(256);
        font.renderer.passes.resize(1);
        font.renderer.passes[0].reserve(256);
        // load() runs before the pointers are set, and the pointers are set after it, so the
        // renderer draws into this fixture's queues and not into any target set up during load.
        comics.load();
        comics.sprites = &sprites;
        comics.comicFont = &font;
    }

    const std::vector<Sprite>& boxes() const { return sprites.passes[0].queue; }
    const std::vector<Sprite>& glyphs() const { return font.renderer.passes[0].queue; }
};

// Checks one layout piece against its expected slice, point and scale; the trace label names which
// piece failed.
void ExpectPiece(const ComicPiece& piece, const Slice* slice, Vector2 point, Vector2 scale, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(piece.slice, slice);
    EXPECT_FLOAT_EQ(piece.point.x, point.x);
    EXPECT_FLOAT_EQ(piece.point.y, point.y);
    EXPECT_FLOAT_EQ(piece.scale.x, scale.x);
    EXPECT_FLOAT_EQ(piece.scale.y, scale.y);
}

} // namespace

// ============================================================== LINES

TEST(ComicText, LinesSplitAtEveryBar)
{
    // Each case pairs a text with the lines expected after splitting at every '|'.
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ABORT MISSION?|Y / N", {"ABORT MISSION?", "Y / N"}},
        {"Great.", {"Great."}},
        {"one||three", {"one", "", "three"}},
        {"ends|", {"ends", ""}},
        {"|", {"", ""}},
        {"", {""}},
        {" spaced | kept ", {" spaced ", " kept "}},
    };
    // Captions and bubbles must split the same way, so each case runs through both.
    for (const Case& c : cases) {
        ComicCaption caption;
        // The caption starts with other lines, so the check also shows that splitting replaces the
        // old lines and does not append to them.
        caption.lines = {"old", "lines"};
        caption.setTextWithBreaks(c.text);
        EXPECT_EQ(caption.lines, c.lines) << '"' << c.text << '"';
        ComicBubble bubble;
        bubble.setTextWithBreaks(c.text);
        EXPECT_EQ(bubble.lines, c.lines) << '"' << c.text << '"';
    }
}

// Unlike setTextWithBreaks, setText keeps the whole text as one line, bars included, and replaces
// any earlier split.
TEST(ComicText, SetTextKeepsBarsInOneLine)
{
    ComicCaption caption;
    caption.setTextWithBreaks("a|b|c");
    caption.setText("Press any key|to start.");
    EXPECT_EQ(caption.lines, std::vector<std::string>{"Press any key|to start."});
    ComicBubble bubble;
    // Even empty text gives one empty line, matching the "" case of the splitting test.
    bubble.setText("");
    EXPECT_EQ(bubble.lines, std::vector<std::string>{""});
}

// ============================================================== SIZES

TEST(ComicText, CaptionSizeIsTheWidestLineAndTheLinesPlusTheFrame)
{
    // Measured with the block font, every 'a' is 10 units wide and lines sit 24 apart (20 × 1.2),
    // which keeps the arithmetic exact.
    const TextureFont block = CopyImageFont(MakeBlockFont());
    ComicCaption caption;
    // A caption with no lines measures zero, without the 16 units of frame it would otherwise add.
    EXPECT_EQ(caption.size(block), (Vector2{0.0f, 0.0f}));

    // Width is the widest line plus a 16-unit frame: 10 × 10 = 100, then 116. Height is 3 lines ×
    // 24 = 72, plus 16 = 88.
    caption.setTextWithBreaks("aa|aaaaaaaaaa|a");  // widest line 100 units
    EXPECT_FLOAT_EQ(caption.size(block).x, 116.0f);
    EXPECT_FLOAT_EQ(caption.size(block).y, 3 * 24.0f + 16.0f);  // line height 20 x 1.2

    // The trailing bar adds an empty second line, so the height counts two lines: 2 × 24 + 16 =
    // 64.
    caption.setTextWithBreaks("aaaaaaaaaa|");  // an empty line still takes its height
    EXPECT_FLOAT_EQ(caption.size(block).x, 116.0f);
    EXPECT_FLOAT_EQ(caption.size(block).y, 2 * 24.0f + 16.0f);
}

// The comic font has a design size and line height of 50, so at size 12 its metrics scale by
// 12/50.
TEST_F(ComicFixture, TheComicFontMeasuresCaptionsAndBubbles)
{
    // The comic font's design size and line height are 50: at size 12 a
    // line is 12 units high and lines are 14.4 apart.
    EXPECT_FLOAT_EQ(ComicLineHeight(font), 14.4f);

    ComicBubble bubble;
    bubble.setTextWithBreaks("Hi");  // narrower than the tail
    // A bubble's text area is at least 51 units wide, the width of its tail, so "Hi" measures 51.
    // A bubble's text size has no frame, unlike a caption's size.
    EXPECT_FLOAT_EQ(bubble.textSize(font).x, 51.0f);
    EXPECT_FLOAT_EQ(bubble.textSize(font).y, 14.4f);
    bubble.setTextWithBreaks("WWWW||W");  // 'W' advances 58.089 at size 50
    // Four Ws at size 12 take 4 × 58.089 × 0.24 ≈ 55.77 units. The empty middle line still adds to
    // the height: 3 × 14.4 = 43.2.
    EXPECT_FLOAT_EQ(bubble.textSize(font).x, 4 * 58.089f * 12.0f / 50.0f);
    EXPECT_FLOAT_EQ(bubble.textSize(font).y, 3 * 14.4f);

    ComicCaption caption;
    caption.setTextWithBreaks("W|WWWW");
    // A caption adds the 16-unit frame to both axes of the comic font's text size.
    EXPECT_FLOAT_EQ(caption.size(font).x, 4 * 58.089f * 12.0f / 50.0f + 16.0f);
    EXPECT_FLOAT_EQ(caption.size(font).y, 2 * 14.4f + 16.0f);
}

// Without a font argument, size() measures with the game renderer's comic font pointer. The test
// swaps that pointer and puts it back afterwards.
TEST_F(ComicFixture, CaptionSizeUsesTheGameRenderersFont)
{
    ComicCaption caption;
    caption.setTextWithBreaks("W");
    TextureFont* const before = renderer.comicFont;
    // With no font to measure with, size() returns zero.
    renderer.comicFont = nullptr;
    EXPECT_EQ(caption.size(), (Vector2{0.0f, 0.0f}));  // nothing to measure with
    renderer.comicFont = &font;
    EXPECT_EQ(caption.size(), caption.size(font));
    // The previous font pointer is restored so other tests are not affected.
    renderer.comicFont = before;
}

// ============================================================== FRAMES

TEST_F(ComicFixture, CaptionBoxPiecesFrameTheInnerSize)
{
    const Renderer& r = comics;
    // At scale 2 the 100 × 40 inner size spans 200 × 80 on screen, and each corner takes 16 units:
    // the top runs from x 26 to 226, and the bottom row starts at y 20 + 16 + 80 = 116.
    const auto pieces = ComicCaption::boxPieces(r, {10.0f, 20.0f}, {100.0f, 40.0f}, 2.0f);
    ExpectPiece(pieces[0], r.caption_left_top_frame_0, {10, 20}, {2, 2}, "upper left");
    // The top edge stretches only horizontally; its scale y stays at the draw scale.
    ExpectPiece(pieces[1], r.caption_top_frame_0, {26, 20}, {25, 2}, "top");
    ExpectPiece(pieces[2], r.caption_right_top_frame_0, {226, 20}, {2, 2}, "upper right");
    // Side edges stretch only vertically and keep scale x at 2.
    ExpectPiece(pieces[3], r.caption_left_frame_0, {10, 36}, {2, 20}, "left");
    // The interior is the only piece stretched on both axes.
    ExpectPiece(pieces[4], r.caption_inside_frame_0, {26, 36}, {25, 10}, "interior");
    ExpectPiece(pieces[5], r.caption_right_frame_0, {226, 36}, {2, 20}, "right");
    ExpectPiece(pieces[6], r.caption_left_bottom_frame_0, {10, 116}, {2, 2}, "lower left");
    ExpectPiece(pieces[7], r.caption_bottom_frame_0, {26, 116}, {25, 2}, "bottom");
    ExpectPiece(pieces[8], r.caption_right_bottom_frame_0, {226, 116}, {2, 2}, "lower right");
}

TEST_F(ComicFixture, BubblePiecesSurroundTheTextAreaAboveTheTail)
{
    const Renderer& r = comics;
    // The text origin is the given point moved 28 right and 146 up at scale 2, i.e. 14 and 73
    // units per unit of scale.
    const Vector2 origin = ComicBubble::textOrigin({10.0f, 100.0f}, 2.0f);
    EXPECT_EQ(origin, (Vector2{38.0f, -46.0f}));

    // The tail sits at the given point, and the text area lies above it: the interior's top is 200
    // − 28.8 = 171.2.
    const auto pieces = ComicBubble::framePieces(r, {100.0f, 200.0f}, {60.0f, 28.8f}, 1.0f);
    ExpectPiece(pieces[0], r.bubble_out_frame_0, {100, 200}, {1, 1}, "tail");
    // The interior is placed at the text area's top left and stretched to cover 60 × 28.8.
    ExpectPiece(pieces[1], r.bubble_inside_frame_0, {100, 171.2f}, {2.5f, 1.2f}, "interior");
    // The tail covers the first 51 units of width, so the bottom border starts at 100 + 51 and
    // stretches across the remaining 9.
    ExpectPiece(pieces[2], r.bubble_bottom_frame_0, {151, 200}, {1.125f, 1}, "bottom");
    ExpectPiece(pieces[3], r.bubble_left_bottom_frame_0, {76, 200}, {1, 1}, "lower left");
    // The frame's left column sits 24 left of the text area, and its top row sits 24 above it
    // (171.2 − 24 = 147.2).
    ExpectPiece(pieces[4], r.bubble_left_frame_0, {76, 171.2f}, {1, 1.8f}, "left");
    ExpectPiece(pieces[5], r.bubble_left_top_frame_0, {76, 147.2f}, {1, 1}, "upper left");
    ExpectPiece(pieces[6], r.bubble_top_frame_0, {100, 147.2f}, {2.5f, 1}, "top");
    ExpectPiece(pieces[7], r.bubble_right_top_frame_0, {160, 147.2f}, {1, 1}, "upper right");
    ExpectPiece(pieces[8], r.bubble_right_frame_0, {160, 171.2f}, {1, 1.8f}, "right");
    ExpectPiece(pieces[9], r.bubble_right_bottom_frame_0, {160, 200}, {1, 1}, "lower right");

    // A text area as narrow as the tail stretches the bottom border to nothing.
    const auto narrow = ComicBubble::framePieces(r, {0.0f, 0.0f}, {51.0f, 14.4f}, 2.0f);
    // With 51 units of width at scale 2, the bottom starts at 102 and has zero width, so it draws
    // nothing.
    ExpectPiece(narrow[2], r.bubble_bottom_frame_0, {102, 0}, {0, 2}, "bottom");
}

// ============================================================== DRAWING

TEST_F(ComicFixture, ABubbleQueuesItsFrameAndLines)
{
    ComicBubble bubble;
    bubble.setTextWithBreaks("W|W");
    // The view moves by (5, 7) and magnifies by 3, so positions and box scales pass through it.
    const Affine2 view = Affine2().translated(5.0f, 7.0f).scaled(3.0f);
    const float s = 2.0f;
    // The last argument is alpha 0.5, which every queued colour must carry as 127.
    bubble.render(comics, view, {10.0f, 100.0f}, s, 0.5f);

    // Ten pieces: the tail, the interior, the bottom and seven more frame pieces, all in the box
    // queue.
    ASSERT_EQ(boxes().size(), 10u);
    for (const Sprite& sprite : boxes()) {
        EXPECT_EQ(sprite.layer, Layer::SpeechBubbles);
        EXPECT_EQ(sprite.anchor, Anchor::Left | Anchor::Top);
        EXPECT_EQ(sprite.color, (Color{255, 255, 255, 127}));
    }
    // The tail sits at the text area's lower left corner, through the view.
    const Vector2 origin = ComicBubble::textOrigin({10.0f, 100.0f}, s);
    EXPECT_EQ(boxes()[0].slice, comics.bubble_out_frame_0);
    EXPECT_FLOAT_EQ(boxes()[0].transform.m02, view.apply(origin).x);
    EXPECT_FLOAT_EQ(boxes()[0].transform.m12, view.apply(origin).y);
    // Box sprites take both the view's 3 and the draw scale s, giving 6.
    EXPECT_FLOAT_EQ(boxes()[0].transform.m00, 3.0f * s);

    // One glyph for each W of the two lines.
    ASSERT_EQ(glyphs().size(), 2u);
    for (const Sprite& glyph : glyphs()) {
        EXPECT_EQ(glyph.layer, Layer::SpeechText);
        EXPECT_EQ(glyph.color, (Color{0, 0, 0, 127}));
        // Text is sized by the draw scale alone: 24 units of a 50-unit design.
        EXPECT_FLOAT_EQ(glyph.transform.m00, 24.0f / 50.0f);
    }
    // Lines start at the text area's top and are 14.4 x s apart in the
    // view's coordinates.
    const float top = origin.y - 2 * 14.4f * s;
    const Vector2 firstLine = view.apply({origin.x, top});
    const Vector2 secondLine = view.apply({origin.x, top + 14.4f * s});
    // The glyph's offset from its line's pen position is unknown to the test, so it is measured on
    // the first line and applied to the second.
    const float glyphOffsetY = glyphs()[0].transform.m12 - firstLine.y;
    EXPECT_NEAR(glyphs()[1].transform.m12 - glyphOffsetY, secondLine.y, 1e-3f);
    // Both lines start at the same x, so a one-glyph line on each puts the glyphs in one column.
    EXPECT_NEAR(glyphs()[0].transform.m02 - glyphs()[1].transform.m02, 0.0f, 1e-4f);
}

TEST_F(ComicFixture, ACaptionQueuesItsBoxAndLines)
{
    ComicCaption caption;
    caption.setTextWithBreaks("WW|W|W");
    // With an identity view and scale 1, box positions are plain screen units.
    caption.render(comics, Affine2(), {40.0f, 30.0f}, 1.0f, 1.0f);
    ASSERT_EQ(boxes().size(), 9u);
    for (const Sprite& sprite : boxes()) {
        EXPECT_EQ(sprite.layer, Layer::CaptionBoxes);
        EXPECT_EQ(sprite.color, (Color{255, 255, 255, 255}));
    }
    EXPECT_FLOAT_EQ(boxes()[0].transform.m02, 40.0f);
    EXPECT_FLOAT_EQ(boxes()[0].transform.m12, 30.0f);
    // The lower right corner closes the box at its measured size.
    const Vector2 size = caption.size(font);
    // At scale 1 the lower right corner is 8 units wide and high, so its top left plus 8 reaches
    // the caption's far edges.
    EXPECT_FLOAT_EQ(boxes()[8].transform.m02 + 8.0f, 40.0f + size.x);
    EXPECT_FLOAT_EQ(boxes()[8].transform.m12 + 8.0f, 30.0f + size.y);

    // Four glyphs: two Ws on the first line and one on each of the other two.
    ASSERT_EQ(glyphs().size(), 4u);
    for (const Sprite& glyph : glyphs()) {
        EXPECT_EQ(glyph.layer, Layer::Hud);
        EXPECT_EQ(glyph.color, (Color{0, 0, 0, 255}));
    }
    // 'W' is drawn 3 design units left of the pen: the first line starts 8 in.
    EXPECT_NEAR(glyphs()[0].transform.m02, 48.0f - 3.0f * 12.0f / 50.0f, 1e-4f);
}

TEST_F(ComicFixture, EmptyTextsDrawNothingButABareBoxStillFrames)
{
    ComicCaption caption;
    // Neither an empty caption nor an empty bubble queues a box or a glyph.
    caption.render(comics, Affine2(), {0.0f, 0.0f}, 1.0f, 1.0f);
    ComicBubble bubble;
    bubble.render(comics, Affine2(), {0.0f, 0.0f}, 1.0f, 1.0f);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(glyphs().empty());

    // renderBox draws a frame even around a zero-sized interior at alpha 0; an alpha of zero still
    // queues sprites.
    ComicCaption::renderBox(comics, Affine2(), {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 0.0f);
    ASSERT_EQ(boxes().size(), 9u);
    // With zero inner width the interior's horizontal scale is zero.
    EXPECT_EQ(boxes()[4].transform.m00, 0.0f);  // no interior
    EXPECT_FLOAT_EQ(boxes()[8].transform.m02, 8.0f);  // a 16 x 16 frame
    EXPECT_FLOAT_EQ(boxes()[8].transform.m12, 8.0f);
    for (const Sprite& sprite : boxes()) {
        EXPECT_EQ(sprite.color.a, 0);
    }
}

TEST_F(ComicFixture, MissingSlicesAreSkippedAndTheRestDrawn)
{
    // Nulling these two slices leaves the bubble with 8 of its 10 pieces to draw.
    comics.bubble_out_frame_0 = nullptr;
    comics.bubble_inside_frame_0 = nullptr;
    ComicBubble bubble;
    bubble.setTextWithBreaks("W");
    bubble.render(comics, Affine2(), {0.0f, 0.0f}, 1.0f, 1.0f);
    // Only the two null pieces are missing; the other frame pieces and the text are still queued.
    EXPECT_EQ(boxes().size(), 8u);
    EXPECT_EQ(glyphs().size(), 1u);
}

TEST_F(ComicFixture, AlphaBecomesATruncatedByte)
{
    const struct {
        float alpha;
        uint8_t byte;
    } cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {1.5f, 255}, {-0.2f, 0}};
    // Alpha is multiplied by 255 and truncated, clamping to 0–255: 0.5 → 127.5 → 127, 0.999 →
    // 254.7 → 254, and 1.5 and −0.2 clamp.
    for (const auto& c : cases) {
        // The queue is cleared before each case so that boxes()[0] is always this case's first
        // piece.
        sprites.passes[0].queue.clear();
        ComicCaption::renderBox(comics, Affine2(), {0.0f, 0.0f}, {8.0f, 8.0f}, 1.0f, c.alpha);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes()[0].color.a, c.byte) << c.alpha;
    }
}
