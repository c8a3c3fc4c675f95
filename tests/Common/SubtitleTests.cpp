// The subtitle stack: slots, scrolling, fades, removal and drawing.
#include "Common/Subtitles.h"
#include "Common/TextureFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fields are name, id and colour; showing matches on the id only.
const SubtitleDisplay::Speaker Ann = {"Ann", 1, {255, 64, 0, 255}};
const SubtitleDisplay::Speaker Bob = {"Bob", 2, {0, 128, 255, 255}};

// Every used line names a subtitle that sits in it, and every subtitle in
// a line is named by it.
void ExpectConsistent(const SubtitleDisplay& display) {
    for (size_t line = 0; line < display.slots.size(); ++line) {
        const int index = display.slots[line];
        if (index >= 0) {
            ASSERT_LT(size_t(index), display.subtitles.size());
            EXPECT_EQ(display.subtitles[size_t(index)].slot, int(line));
        }
    }
    for (size_t i = 0; i < display.subtitles.size(); ++i) {
        const int slot = display.subtitles[i].slot;
        if (slot >= 0) {
            EXPECT_EQ(display.slots[size_t(slot)], int(i));
        }
    }
}

const SubtitleDisplay::Subtitle* Find(const SubtitleDisplay& display, std::string_view text) {
    for (const SubtitleDisplay::Subtitle& s : display.subtitles) {
        if (s.text == text) return &s;
    }
    return nullptr;
}

// Three lines, all used: a fourth subtitle pushes the top one off the stack and the others scroll
// up one line.
TEST(Subtitles, FullStackScrollsUp) {
    SubtitleDisplay display;
    display.lineCount = 3;
    display.displayTime = 10.0f;
    display.add(Ann, "one", 0.0);
    display.add(Bob, "two", 0.5);
    display.add(Ann, "three", 1.0);
    // By 1.4, "three" (added at 1.0) has finished its 0.2 s fade-in, sits on the last line and is
    // not moving.
    display.update(1.4);
    EXPECT_EQ(Find(display, "three")->opacity, 255);
    EXPECT_EQ(Find(display, "three")->moveOffset, 0.0f);
    EXPECT_EQ(Find(display, "three")->slot, 2);

    display.add(Bob, "four", 1.5);
    ExpectConsistent(display);
    const auto* one = Find(display, "one");
    // The pushed-out subtitle leaves its line at once (slot -1) but is still fully opaque and
    // fading out. "two" shows moveOffset 1, one line below its new slot, and the new line starts
    // at opacity 0.
    EXPECT_EQ(one->slot, -1);
    EXPECT_TRUE(one->fadingOut);
    EXPECT_EQ(one->opacity, 255);
    EXPECT_EQ(Find(display, "two")->slot, 0);
    EXPECT_EQ(Find(display, "two")->moveOffset, 1.0f);
    EXPECT_EQ(Find(display, "three")->slot, 1);
    EXPECT_EQ(Find(display, "four")->slot, 2);
    EXPECT_EQ(Find(display, "four")->opacity, 0);

    // Half-way through the 0.2 s animations.
    display.update(1.6);
    // 1.6 is 0.1 s into the animations started at 1.5: the offset is halfway to 0 and both fades
    // are near 127.
    EXPECT_NEAR(Find(display, "two")->moveOffset, 0.5f, 1e-4f);
    EXPECT_NEAR(Find(display, "four")->opacity, 127, 1);
    EXPECT_NEAR(Find(display, "one")->opacity, 127, 1);

    // 1.71 is past the 1.7 end: the faded subtitle is removed and the others have settled.
    display.update(1.71);
    EXPECT_EQ(Find(display, "one"), nullptr);
    ASSERT_EQ(display.subtitles.size(), 3u);
    EXPECT_EQ(Find(display, "two")->moveOffset, 0.0f);
    EXPECT_EQ(Find(display, "four")->opacity, 255);
    ExpectConsistent(display);
}

TEST(Subtitles, LinesFadeOutAfterTheDisplayTime) {
    SubtitleDisplay display;
    display.displayTime = 2.0f;
    display.add(Ann, "hello", 0.0);
    // At exactly the display time the line is not yet fading; the fade starts at the first update
    // after it.
    display.update(2.0);
    EXPECT_FALSE(display.subtitles[0].fadingOut);
    display.update(2.1);
    EXPECT_TRUE(display.subtitles[0].fadingOut);
    // The fade is timed from that update (2.1), not from the moment the display time ran out
    // (2.0), so it lasts until about 2.3.
    EXPECT_DOUBLE_EQ(display.subtitles[0].fadeOutStart, 2.1);
    display.update(2.2);
    ASSERT_EQ(display.subtitles.size(), 1u);
    EXPECT_LT(display.subtitles[0].opacity, 255);
    // A speaker counts as showing while their line fades.
    EXPECT_TRUE(display.showing(Ann));
    display.update(2.31);
    EXPECT_TRUE(display.subtitles.empty());
    EXPECT_FALSE(display.showing(Ann));
    EXPECT_EQ(display.slots[0], -1);
}

TEST(Subtitles, RemovalMovesTheLastSubtitleIntoThePlace) {
    SubtitleDisplay display;
    display.lineCount = 2;
    display.displayTime = 1.0f;
    display.add(Ann, "a", 0.0);
    display.add(Bob, "b", 0.9);
    // "a" (added at 0) runs out at 1.05 and is gone by 1.3; "b" (added at 0.9) still has time
    // left.
    display.update(1.05);
    display.update(1.3); // "a" is gone: its line is free, "b" below it stays
    ASSERT_EQ(display.subtitles.size(), 1u);
    EXPECT_EQ(display.slots[0], -1);
    ExpectConsistent(display);

    // The last line is used while the top one is free: the stack still scrolls.
    display.add(Ann, "c", 1.4);
    ExpectConsistent(display);
    EXPECT_EQ(Find(display, "b")->slot, 0);
    EXPECT_EQ(Find(display, "c")->slot, 1);
}

TEST(Subtitles, ShowingComparesIdsOnly) {
    SubtitleDisplay display;
    display.add(Ann, "hi", 0.0);
    // Same id with a different name matches; same name with another id does not.
    EXPECT_TRUE(display.showing({"Someone else", 1, {}}));
    EXPECT_FALSE(display.showing({"Ann", 2, {}}));
}

TEST(Subtitles, ClearEmptiesTheStack) {
    SubtitleDisplay display;
    display.add(Ann, "a", 0.0);
    display.add(Bob, "b", 0.0);
    display.clear();
    EXPECT_TRUE(display.subtitles.empty());
    EXPECT_FALSE(display.showing(Ann));
    display.add(Bob, "c", 1.0);
    EXPECT_EQ(display.subtitles[0].slot, 0);
    ExpectConsistent(display);
}

// A font whose every letter advances 10 design units at size 50.
const Slice LetterSlice = {10, 10, 0, 0, 0, 0, 10, 10, 0};

// glyphIndex.fill(0) maps every character, the space included, to the one glyph, so "Ann: go"
// queues seven sprites. The first four ("Ann:") take the speaker's colour and the space onward is
// white.
TEST(Subtitles, RenderDrawsNameInItsColourAndTextInWhite) {
    ImageFont source;
    source.size = 50.0f;
    source.glyphs = {{'x', 0.0f, 0.0f, 10.0f}};
    source.glyphIndex.fill(0);
    source.lineHeight = 50.0f;
    source.slices = &LetterSlice;
    source.sliceCount = 1;
    TextureFont font = CopyImageFont(source);
    // render queues into pass 0, which needs a reserved capacity.
    font.renderer.passes.resize(1);
    font.renderer.passes[0].reserve(100);

    SubtitleDisplay display;
    display.add(Ann, "go", 0.0);
    // Update past the fade-in so the sprites are drawn at full opacity.
    display.update(1.0);
    display.render({400.0f, 500.0f}, font, Layer(9));

    const std::vector<Sprite>& queue = font.renderer.passes[0].queue;
    ASSERT_EQ(queue.size(), std::string("Ann: go").size());
    for (size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(i);
        const Color white = {255, 255, 255, 255};
        EXPECT_EQ(queue[i].color, i < 4 ? Ann.color : white);
        EXPECT_EQ(queue[i].layer, Layer(9));
    }
    // Size 40: glyphs advance 8; the line is centred on x; slot 0 rests one
    // line (40) above the position, then centred vertically.
    EXPECT_FLOAT_EQ(queue[0].transform.m02, 400.0f - 7 * 8.0f / 2);
    EXPECT_FLOAT_EQ(queue[0].transform.m12, 500.0f - 40.0f - 20.0f);
}

} // namespace
