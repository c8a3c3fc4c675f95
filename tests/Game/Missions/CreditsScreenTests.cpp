// The credits and the campaign completed picture: the credit lines and the
// scroll read from the catalog, the scroll's period, and what each draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Engine.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CreditsScreen.h"
#include "Generated/Slices.h"
#include "ScreenFixture.h"

// Loading reads the picture, the scroll values and the credit lines; speed and height start at 1
// to show that load overwrites them.
TEST(Credits, LoadTakesTheLinesAndTheLayoutsScroll)
{
    CreditsScreen screen;
    screen.speed = 1.0f;
    screen.height = 1.0f;
    screen.load();
    EXPECT_EQ(screen.picture, &Slices::legacy::credits_frame_0);
    EXPECT_EQ(screen.speed, 26.0f);
    EXPECT_EQ(screen.height, 1650.0f);
    ASSERT_EQ(screen.lines.size(), 14u);
    const std::vector<std::string> headings = {screen.lines[0], screen.lines[3], screen.lines[6], screen.lines[9]};
    EXPECT_EQ(headings, (std::vector<std::string>{"Design, code, sound & graphics", "Additional sound design", "Music",
                                                  "Testing"}));
    for (size_t i = 0; i < screen.lines.size(); ++i) {
        const bool gap = i == 2 || i == 5 || i == 8 || i == 11 || i == 12;
        EXPECT_EQ(screen.lines[i].empty(), gap) << "line " << i;
    }
    EXPECT_NE(screen.lines[4].find(" ("), std::string::npos);   // a name with its web domain
    EXPECT_NE(screen.lines[10].find(" & "), std::string::npos);  // the testers
    EXPECT_NE(screen.lines[13].find("www."), std::string::npos);  // the web address comes last
}

// ReadNumber must accept only a whole string that is a finite float. On failure it leaves the
// value as it was, here 7.
TEST(Credits, CatalogNumbersAreReadWithoutThrowing)
{
    struct Case {
        std::string_view text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"26", true, 26.0f},     {"1650", true, 1650.0f}, {"12.5", true, 12.5f}, {"-3", true, -3.0f},
        {"", false, 7.0f},       {"fast", false, 7.0f},   {"12px", false, 7.0f}, {" 12", false, 7.0f},
        {"1e99", false, 7.0f},   {"nan(", false, 7.0f},
    };
    // The value is reset before each case, so a failed read shows up as 7 still being there.
    for (const Case& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(ReadNumber(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// With the default 26 units a second, the top edge starts at the bottom of a 600-unit screen when
// the clock equals start.
TEST(Credits, ScrollStartsAtTheBottomEdgeAndRepeatsEveryPeriod)
{
    CreditsScreen screen;  // 26 units a second, 1650 units a period
    screen.start = 40.0f;
    EXPECT_FLOAT_EQ(screen.scrollTop(600.0f, 40.0f), 600.0f);
    // Ten seconds later the text has moved up 26 × 10 = 260 units.
    EXPECT_FLOAT_EQ(screen.scrollTop(600.0f, 50.0f), 600.0f - 260.0f);
    const float period = 1650.0f / 26.0f;  // 63.46 s
    // Just before one period (1650 / 26 ≈ 63.46 s) the top has risen the whole 1650 units. One
    // second after it, the scroll has wrapped and stands 26 units up.
    EXPECT_NEAR(screen.scrollTop(600.0f, 40.0f + period - 0.01f), 600.0f - 1650.0f, 0.5f);
    EXPECT_NEAR(screen.scrollTop(600.0f, 40.0f + period + 1.0f), 600.0f - 26.0f, 0.05f);
}

namespace {

// Draws screens through the shared screen fixture, with the engine's DIN font set up to queue
// glyphs.
class CreditsDrawing : public ScreenFixture {
protected:
    // The engine's DIN font, which the credits draw in, as metrics and a queue.
    CreditsDrawing()
    {
        // The credits draw in the engine's DIN font, so it needs the copied metrics and a pass of
        // its own to collect glyphs.
        engine.dinFont = CopyImageFont(font_din50);
        engine.dinFont.renderer.passes.resize(1);
        engine.dinFont.renderer.passes[0].reserve(1024);
    }
    // The engine font is reset so that later tests do not inherit this fixture's font and queue.
    ~CreditsDrawing() override { engine.dinFont = TextureFont(); }

    // Every credits or campaign picture draws over this black backdrop, centred on an 800 × 600
    // screen.
    void ExpectBackdrop(const Sprite& sprite)
    {
        EXPECT_EQ(sprite.slice, &Slices::ui::white16);
        EXPECT_EQ(sprite.color, (Color{0, 0, 0, 255}));
        EXPECT_EQ(sprite.layer, Layer::ScreenBackdrop);
        EXPECT_EQ(sprite.anchor, Anchor::CenterX | Anchor::CenterY);
        EXPECT_FLOAT_EQ(sprite.transform.m02, 400.0f);
        EXPECT_FLOAT_EQ(sprite.transform.m12, 300.0f);
        EXPECT_FLOAT_EQ(sprite.transform.m00, 80.0f);
        EXPECT_FLOAT_EQ(sprite.transform.m11, 60.0f);
    }
};

} // namespace

// Ten seconds after start (15 − 5), the scroll is 260 units above the screen's bottom edge.
TEST_F(CreditsDrawing, PictureThenCentredLinesFortyTwoApart)
{
    CreditsScreen screen;
    screen.load();
    screen.lines = {"Music", "", "Someone"};
    screen.start = 5.0f;
    // render() takes the screens, the screen size and the current time.
    screen.render(screens, {800, 600}, 15.0f);

    const Slice& picture = Slices::legacy::credits_frame_0;
    const float top = 600.0f - 260.0f;
    // Only the backdrop and the picture are sprites; the text goes to the DIN font's queue.
    ASSERT_EQ(queued().size(), 2u);
    ExpectBackdrop(queued()[0]);
    EXPECT_EQ(queued()[1].slice, &picture);
    EXPECT_EQ(queued()[1].layer, Layer::ScreenContent);
    EXPECT_EQ(queued()[1].anchor, Anchor::Left | Anchor::Top);
    // The picture is centred horizontally by its own width and hangs from the scroll top.
    EXPECT_FLOAT_EQ(queued()[1].transform.m02, (800.0f - float(picture.width)) / 2.0f);
    EXPECT_FLOAT_EQ(queued()[1].transform.m12, top);

    // Builds the label the screen is expected to draw: size 32, centred by its DIN-font width, at
    // the given y.
    auto line = [&](const std::string& text, float y) {
        Label label;
        label.text = text;
        label.size = 32.0f;
        label.anchor = Anchor::Left | Anchor::Top;
        label.layer = Layer::ScreenContent;
        label.position = {(800.0f - engine.dinFont.width(label)) / 2.0f, y};
        return label;
    };
    // The first line sits 42 below the picture. The blank line takes its 42 but draws nothing, so
    // "Someone" is 84 below "Music".
    const float first = top + float(picture.height) + 42.0f;
    EXPECT_TRUE(SameGlyphs(engine.dinFont.renderer.passes[0].queue,
                           GlyphsOf(font_din50, {line("Music", first), line("Someone", first + 84.0f)})));
    EXPECT_TRUE(glyphs().empty());  // nothing in the comic font
}

TEST_F(CreditsDrawing, CampaignCompletedPictureOverTheBackdrop)
{
    CampaignCompletedScreen screen;
    // Before load the screen has no picture, so only the backdrop is queued.
    screen.render(screens, {800, 600}, 0.0f);
    ASSERT_EQ(queued().size(), 1u);  // no picture before load
    ExpectBackdrop(queued()[0]);

    // The queue is cleared so that the second render's sprites start at index 0.
    sprites.passes[0].queue.clear();
    screen.load();
    screen.render(screens, {800, 600}, 0.0f);
    ASSERT_EQ(queued().size(), 2u);
    ExpectBackdrop(queued()[0]);
    const Sprite& picture = queued()[1];
    EXPECT_EQ(picture.slice, &Slices::legacy::results_end_frame_0);
    EXPECT_EQ(picture.color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(picture.layer, Layer::ScreenContent);
    EXPECT_EQ(picture.anchor, Anchor::CenterX | Anchor::CenterY);
    EXPECT_FLOAT_EQ(picture.transform.m02, 400.0f);
    // The picture is centred horizontally and placed 600 / 2.6 ≈ 230.8 down the screen.
    EXPECT_FLOAT_EQ(picture.transform.m12, 600.0f / 2.6f);
}
