// The abort prompt: its answers, the question and the key hints' layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Missions/AbortPrompt.h"
#include "ScreenFixture.h"

// The first argument is the abort key and the second the resume key; when both are down, abort
// wins. Abort and Resume are also checked as the plain numbers 1 and 2.
TEST(AbortPrompt, Answers)
{
    const AbortPrompt prompt;
    EXPECT_EQ(prompt.process(false, false), AbortPrompt::NoAnswer);
    EXPECT_EQ(prompt.process(true, false), AbortPrompt::Abort);
    EXPECT_EQ(prompt.process(false, true), AbortPrompt::Resume);
    EXPECT_EQ(prompt.process(true, true), AbortPrompt::Abort);  // both at once abort
    EXPECT_EQ(AbortPrompt::Abort, 1);
    EXPECT_EQ(AbortPrompt::Resume, 2);
}

TEST(AbortPrompt, OpenAsksTheQuestion)
{
    AbortPrompt prompt;
    EXPECT_TRUE(prompt.prompt.lines.empty());
    // Before open the prompt holds no lines; open fills in the question and the key line.
    prompt.open();
    EXPECT_EQ(prompt.prompt.lines, (std::vector<std::string>{"ABORT MISSION?", "Y / N"}));
}

TEST_F(ScreenFixture, AbortPromptCentredWithTheKeyHintsBelow)
{
    AbortPrompt prompt;
    prompt.render(screens, {800, 600});
    EXPECT_TRUE(queued().empty());  // nothing before it is opened

    prompt.open();
    prompt.render(screens, {800, 600});
    const Vector2 box = prompt.prompt.size();
    // The question box is centred across the width but sits above the middle. Dividing by 2.6
    // instead of 2 puts 1/2.6 of the spare height above it, so a 60-unit box on a 600 screen
    // starts near 207.7 instead of 270.
    const Vector2 corner = {(800.0f - box.x) / 2.0f, (600.0f - box.y) / 2.6f};
    ASSERT_EQ(queued().size(), 18u);  // two caption boxes
    EXPECT_FLOAT_EQ(queued()[0].transform.m02, corner.x);
    EXPECT_FLOAT_EQ(queued()[0].transform.m12, corner.y);

    // Each hint column is as wide as its widest text. The hint box is the key column, a 12-unit
    // gap, the action column and 16 units of padding, centred on the 800 width.
    float keys = 0.0f, actions = 0.0f;
    for (const KeyHint& hint : KeyHints) {
        keys = std::max(keys, width(std::string(hint.key)));
        actions = std::max(actions, width(std::string(hint.action)));
    }
    const float top = corner.y + box.y + 16.0f;
    const float left = (800.0f - (keys + 12.0f + actions) - 16.0f) / 2.0f;
    const float step = font.height(12.0f) * 1.2f;
    EXPECT_FLOAT_EQ(queued()[9].transform.m02, left);
    EXPECT_FLOAT_EQ(queued()[9].transform.m12, top);
    EXPECT_FLOAT_EQ(queued()[17].transform.m12, top + 8.0f + 7 * step);  // seven rows high

    // Text starts 8 units inside each box, and rows are one step of 1.2 line heights apart. Each
    // action sits one key column plus the 12-unit gap to the right of its key.
    std::vector<Label> want = {TextAt("ABORT MISSION?", {corner.x + 8, corner.y + 8}, Layer::Hud),
                               TextAt("Y / N", {corner.x + 8, corner.y + 8 + step}, Layer::Hud)};
    for (size_t i = 0; i < KeyHints.size(); ++i) {
        const float y = top + 8.0f + float(i) * step;
        want.push_back(TextAt(KeyHints[i].key, {left + 8.0f, y}, Layer::Hud));
        want.push_back(TextAt(KeyHints[i].action, {left + 8.0f + keys + 12.0f, y}, Layer::Hud));
    }
    EXPECT_TRUE(SameGlyphs(glyphs(), GlyphsOf(font_comic50, want)));
}

TEST(AbortPrompt, KeyHintsTable)
{
    const std::pair<const char*, const char*> expected[] = {
        {"WASD OR ARROWS", "MOVE"}, {"MOUSE", "AIM / FIRE / TEAM SWITCH"}, {"SPACE", "GRENADE"},
        {"E", "ENTER VEHICLE"},     {"T", "TEAM SPLIT"},                   {"TAB", "MISSION OBJECTIVES"},
        {"ESC", "PAUSE"},
    };
    // The layout test above depends on this exact count and order of rows.
    ASSERT_EQ(KeyHints.size(), std::size(expected));
    for (size_t i = 0; i < KeyHints.size(); ++i) {
        EXPECT_EQ(KeyHints[i].key, expected[i].first);
        EXPECT_EQ(KeyHints[i].action, expected[i].second);
    }
}
