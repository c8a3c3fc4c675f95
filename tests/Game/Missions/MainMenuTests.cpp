// The main menu: its pictures' layout, which row the pointer hovers on
// screens of different shapes, the hover and click sounds, and the answers.
#include "Game/Missions/MainMenu.h"

#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/SpriteRenderer.h"
#include "Common/GuiEvents.h"
#include "GameSoundFixture.h"
#include "Generated/AssetSounds.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

using namespace gui_events;

namespace {

namespace L = Slices::legacy;

// Each test gets a fresh menu, GUI state and sprite renderer on top of the sound fixture, so hover
// history, queued sprites and counted voices never carry over between tests.
class MainMenuTest : public GameSoundTree {
protected:
    MainMenu menu;
    GUI gui;
    SpriteRenderer sprites;

    void SetUp() override
    {
        GameSoundTree::SetUp();
        // The sound tree is set up first; load then fills the elements and layout that every test
        // reads.
        menu.load();
        // Both frame and queued index passes[0], so exactly one pass must exist before either is
        // called.
        sprites.passes.resize(1);
        sprites.passes[0].reserve(64);
    }

    // One call of process with the pointer at p and these events.
    int frame(Vector2 screen, Vector2 p, std::vector<Event> events = {})
    {
        Input input;
        input.mouse = p;
        input.events = std::move(events);
        // Clearing first makes queued() show only this frame's sprites, which the counts of 11, 10
        // and none below rely on.
        sprites.passes[0].queue.clear();
        // The return is the menu's answer for this frame; with no events, every hover case below
        // expects 0.
        return menu.process(screen, input, gui, sprites);
    }

    // Interface sounds started on the "ui" submix with this identifier.
    unsigned uiPlays(int32_t identifier) const
    {
        unsigned n = 0;
        // A voice counts only while its generation is nonzero and its sound is the bank entry for
        // the identifier.
        for (const AudioSubmix::Channel& c : ui.voices)
            n += c.generation != 0 && c.sound == bankIndex(identifier) ? 1 : 0;
        return n;
    }

    const std::vector<Sprite>& queued() const { return sprites.passes[0].queue; }
};

TEST_F(MainMenuTest, PicturesFillTheDesignWidthRowByRow)
{
    struct Row {
        const char* name;
        size_t element;
        const Slice* normal;
        const Slice* hovered;
        Vector2 scale;
        float x;
    };
    // Each row's pictures span the 800-unit design width: the title's 512 texels times 1.5625 give
    // 800, and the credits row's right strip starts at 497.4375 and adds 4 times 75.640625, which
    // ends at 800. Buttons stretch to a 59-unit row by 1.5526316, which is about 59/38.
    const Row rows[] = {
        {"title", 0, &L::mainmenu02_title_frame_0, &L::mainmenu02_title_frame_0, {1.5625f, 1.5625f}, 0.0f},
        {"lower block", 1, &L::mainmenu02_padding_frame_0, &L::mainmenu02_padding_frame_0, {50.0f, 30.300032f}, 0.0f},
        {"play", 2, &L::playmenu_play_frame_0, &L::playmenu_play_frame_1, {1.5625f, 1.5526316f}, 275.0f},
        {"play left", 3, &L::playmenu_padding_left_frame_0, &L::playmenu_padding_left_frame_1, {69.0f, 1.0f}, 0.0f},
        {"play right", 4, &L::playmenu_padding_right_frame_0, &L::playmenu_padding_right_frame_1,
         {68.21875f, 1.0f}, 527.125f},
        {"credits", 5, &L::mainmenu02_credits_frame_0, &L::mainmenu02_credits_frame_1, {1.5625f, 1.5526316f},
         301.5625f},
        {"credits left", 6, &L::mainmenu02_padding_left_frame_0, &L::mainmenu02_padding_left_frame_1,
         {75.640625f, 1.0f}, 0.0f},
        {"credits right", 7, &L::mainmenu02_padding_right_frame_0, &L::mainmenu02_padding_right_frame_1,
         {75.640625f, 1.0f}, 497.4375f},
        {"quit", 8, &L::mainmenu02_quit_frame_0, &L::mainmenu02_quit_frame_1, {1.5625f, 1.5526316f}, 301.5625f},
        {"quit left", 9, &L::mainmenu02_padding_left_frame_0, &L::mainmenu02_padding_left_frame_1,
         {75.640625f, 1.0f}, 0.0f},
        {"quit right", 10, &L::mainmenu02_padding_right_frame_0, &L::mainmenu02_padding_right_frame_1,
         {75.640625f, 1.0f}, 497.4375f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MainMenu::Element& e = menu.elements[row.element];
        EXPECT_EQ(e.normal, row.normal);
        EXPECT_EQ(e.hovered, row.hovered);
        EXPECT_FLOAT_EQ(e.scale.x, row.scale.x);
        EXPECT_FLOAT_EQ(e.scale.y, row.scale.y);
        EXPECT_FLOAT_EQ(e.x, row.x);
    }
    EXPECT_NE(menu.layout, nullptr);
    // Rows sit 59 apart from y 142, just under the title's 91 times 1.5625 = 142.1875 height.
    EXPECT_EQ(menu.rowCount(), 3);
    EXPECT_EQ(menu.rowPosition(0), (Vector2{0.0f, 142.0f}));
    EXPECT_EQ(menu.rowPosition(1), (Vector2{0.0f, 201.0f}));
    EXPECT_EQ(menu.rowPosition(2), (Vector2{0.0f, 260.0f}));

    menu.layout = nullptr;  // without the layout the rows stay where it puts them
    EXPECT_EQ(menu.rowPosition(2), (Vector2{0.0f, 260.0f}));
}

TEST_F(MainMenuTest, HoveredRowOnScreensOfDifferentShapes)
{
    struct Case {
        Vector2 screen;
        Vector2 pointer;
        int row;
    };
    // As the cases show, the screen scale is the smaller of width/800 and height/600, and the
    // spare length becomes bars. Rows cover [142,201), [201,260) and [260,319) and x [0,800) in
    // design units. For example, 1600x1200 gives a scale of 2, so y 402 maps to 201, the first
    // line of row 1.
    const Case cases[] = {
        {{800, 600}, {400, 142}, 0},
        {{800, 600}, {400, 200.9f}, 0},
        {{800, 600}, {400, 201}, 1},
        {{800, 600}, {400, 260}, 2},
        {{800, 600}, {400, 319}, -1},
        {{800, 600}, {400, 141.9f}, -1},
        {{800, 600}, {800, 150}, -1},  // the right edge is outside
        {{800, 600}, {0, 150}, 0},
        {{1600, 600}, {399, 150}, -1},  // bars of 400 on each side
        {{1600, 600}, {400, 150}, 0},
        {{1600, 600}, {1199, 150}, 0},
        {{1600, 600}, {1200, 150}, -1},
        {{1600, 1200}, {800, 2 * 201.0f}, 1},  // twice the size
        {{800, 1200}, {400, 300 + 260}, 2},      // bars of 300 above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " at " << c.pointer.x << ","
                                        << c.pointer.y);
        // Hover comes from the pointer alone; no events are passed, so no answer is expected.
        EXPECT_EQ(frame(c.screen, c.pointer), 0);
        EXPECT_EQ(menu.hovered, c.row);
    }
}

TEST_F(MainMenuTest, DrawsElevenPicturesWithTheHoveredRowHighlighted)
{
    // At 1600x600 the scale is 1 with 400-unit bars, so x 800 is the design centre and y 210 falls
    // in the credits row [201,260).
    frame({1600, 600}, {800, 210});  // the credits row
    ASSERT_EQ(queued().size(), 11u);
    // Title, block, then per row: left strip, right strip, button.
    EXPECT_EQ(queued()[0].slice, &L::mainmenu02_title_frame_0);
    EXPECT_EQ(queued()[1].slice, &L::mainmenu02_padding_frame_0);
    // Indices follow title, block, then three per row: 2 to 4 are play, 5 to 7 credits and 8 to 10
    // quit. Only the credits trio switches to its second frame.
    EXPECT_EQ(queued()[4].slice, &L::playmenu_play_frame_0);
    EXPECT_EQ(queued()[5].slice, &L::mainmenu02_padding_left_frame_1);
    EXPECT_EQ(queued()[6].slice, &L::mainmenu02_padding_right_frame_1);
    EXPECT_EQ(queued()[7].slice, &L::mainmenu02_credits_frame_1);
    EXPECT_EQ(queued()[10].slice, &L::mainmenu02_quit_frame_0);
    for (const Sprite& s : queued()) {
        EXPECT_EQ(s.anchor, Anchor::Left | Anchor::Top);
        EXPECT_EQ(s.color, (Color{255, 255, 255, 255}));
    }
    // The hovered button is expected one layer above the rest, including its own hovered strips.
    EXPECT_EQ(queued()[0].layer, Layer(46));
    EXPECT_EQ(queued()[5].layer, Layer(46));
    EXPECT_EQ(queued()[7].layer, Layer(47));

    // Where the pictures' corners land: the block 3 rows below the first,
    // the credits row's right strip from one unit before its button's end.
    const Vector2 block = queued()[1].transform.apply({0, 0});
    // The block starts three 59-unit rows below 142, at 319. Its 16-texel side is stretched by 50
    // to the full 800 width and by 30.300032 to about 484.8 in height.
    EXPECT_FLOAT_EQ(block.x, 400.0f);
    EXPECT_FLOAT_EQ(block.y, 142.0f + 177.0f);
    const Vector2 blockEnd = queued()[1].transform.apply({16, 16});
    EXPECT_FLOAT_EQ(blockEnd.x, 1200.0f);
    EXPECT_NEAR(blockEnd.y, 319.0f + 484.8f, 1e-3);
    // The right strip starts at 400 + 497.4375; its 4 texels times 75.640625 add 302.5625, ending
    // at the bar edge 1200.
    const Vector2 right = queued()[6].transform.apply({0, 0});
    EXPECT_FLOAT_EQ(right.x, 400.0f + 497.4375f);
    EXPECT_FLOAT_EQ(right.y, 201.0f);
    const Vector2 rightEnd = queued()[6].transform.apply({4, 59});
    EXPECT_FLOAT_EQ(rightEnd.x, 1200.0f);
    EXPECT_FLOAT_EQ(rightEnd.y, 260.0f);
    // The title's far corner lands at 142.1875, a fraction below the first row at 142, hence the
    // tolerance.
    const Vector2 title = queued()[0].transform.apply({512, 91});
    EXPECT_FLOAT_EQ(title.x, 1200.0f);
    EXPECT_NEAR(title.y, 142.1875f, 1e-4);
}

TEST_F(MainMenuTest, HoverSoundsOncePerRowEntered)
{
    const Vector2 screen = {800, 600};
    // The first frame enters the play row and sounds once; the second stays in it and adds
    // nothing.
    frame(screen, {400, 150});
    frame(screen, {410, 160});  // still the play row
    EXPECT_EQ(uiPlays(Assets::Sound::MenuBlip), 1u);
    frame(screen, {400, 210});  // straight to the credits row
    EXPECT_EQ(uiPlays(Assets::Sound::MenuBlip), 2u);
    // Leaving to y 500 and coming back counts as entering the row again.
    frame(screen, {400, 500});  // off the rows, then back to the same row
    frame(screen, {400, 210});
    EXPECT_EQ(uiPlays(Assets::Sound::MenuBlip), 3u);

    // enter forgets the last hovered row, so the same credits row sounds a fourth time without the
    // pointer moving off it.
    menu.enter(gui);  // coming back to the menu sounds the row again
    frame(screen, {400, 210});
    EXPECT_EQ(uiPlays(Assets::Sound::MenuBlip), 4u);
    // Hovering alone never plays the click sound.
    EXPECT_EQ(uiPlays(Assets::Sound::MenuClick), 0u);
}

TEST_F(MainMenuTest, ClickOnARowAnswersItWithTheClickSound)
{
    // Both 1024/800 and 768/600 give 1.28, so there are no bars and design y values scale
    // directly.
    const Vector2 screen = {1024, 768};  // s = 1.28
    struct Case {
        float designY;
        int answer;
    };
    for (const Case c : {Case{150, MainMenu::Play}, Case{230, MainMenu::Credits}, Case{300, MainMenu::Quit}}) {
        SCOPED_TRACE(c.answer);
        // Calling enter before each click starts every case with no remembered hover or press.
        menu.enter(gui);
        const Vector2 p = {512, c.designY * 1.28f};
        // Move, Down and Up in one frame make a full click on the row under the pointer.
        EXPECT_EQ(frame(screen, p, {Move(p.x, p.y), Down(p.x, p.y), Up(p.x, p.y)}), c.answer);
    }
    EXPECT_EQ(uiPlays(Assets::Sound::MenuClick), 3u);

    // A press on one row and a release on another is no click.
    menu.enter(gui);
    // The press lands on play and the release, a frame later, on quit; neither frame answers and
    // no click sound is added.
    EXPECT_EQ(frame(screen, {512, 150 * 1.28f}, {Down(512, 150 * 1.28f)}), MainMenu::None);
    EXPECT_EQ(frame(screen, {512, 300 * 1.28f}, {Up(512, 300 * 1.28f)}), MainMenu::None);
    EXPECT_EQ(uiPlays(Assets::Sound::MenuClick), 3u);
}

TEST_F(MainMenuTest, ScreenWithoutAreaAnswersNothingAndKeepsItsState)
{
    frame({800, 600}, {400, 150});
    ASSERT_EQ(menu.hovered, 0);
    // With a zero-width screen the press and release give no answer and nothing is queued. The
    // hover state from the previous frame stays at row 0.
    EXPECT_EQ(frame({0, 600}, {400, 150}, {Down(400, 150), Up(400, 150)}), MainMenu::None);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(menu.hovered, 0);
    EXPECT_EQ(menu.lastHovered, 0);
    EXPECT_EQ(uiPlays(Assets::Sound::MenuClick), 0u);
}

TEST_F(MainMenuTest, MissingPictureIsNotDrawnButItsRowStillAnswers)
{
    // With both frames of element 8 cleared, it is not queued, leaving 10 of the 11 sprites.
    menu.elements[8].normal = nullptr;  // the quit button
    menu.elements[8].hovered = nullptr;
    // y 280 lies in the quit row [260,319), so the row is still hit without its picture.
    const Vector2 p = {400, 280};
    EXPECT_EQ(frame({800, 600}, p, {Down(p.x, p.y), Up(p.x, p.y)}), MainMenu::Quit);
    EXPECT_EQ(queued().size(), 10u);
}

} // namespace
