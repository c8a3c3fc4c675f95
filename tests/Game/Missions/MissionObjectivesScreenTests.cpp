// The briefing: its lines from the level's title, the win trigger's
// objectives and the squad, and its layout on the design screen fitted into
// the logical screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Game.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/Trigger.h"
#include "Generated/Slices.h"
#include "ScreenFixture.h"

namespace {

// A win trigger that only tells its objectives.
class Objectives : public Trigger {
public:
    std::string objectives;
    explicit Objectives(std::string text) : objectives(std::move(text)) {}
    // eval always returns false, so this trigger never declares a win while the screen is tested.
    bool eval() override { return false; }
    std::string text() const override { return objectives; }
    bool isObjective() const override { return true; }
    Class triggerClass() const override { return Class::TriggerWin; }
};

// Every member gets id 1 and is not dead; the lines checked here depend only on the name and the
// rank.
RecruitIdentity Member(std::string name, RecruitRank rank) { return {1, std::move(name), rank, false}; }

// Builds a game around the given win trigger, opens the screen and returns its lines. The trigger
// is only lent for the open call: the pointer is cleared before the game goes out of scope. The
// const_cast is there because the field takes a non-const pointer.
std::vector<std::string> Briefing(const Trigger* win, const std::vector<RecruitIdentity>& squad,
                                  std::string_view title = "Little creatures")
{
    Game game;
    game.winTrigger = const_cast<Trigger*>(win);
    MissionObjectivesScreen screen;
    screen.open(game, title, squad);
    game.winTrigger = nullptr;
    return screen.lines;
}

} // namespace

TEST(MissionObjectives, TitleObjectivesAndSquadMakeTheLines)
{
    // Each newline-separated objective becomes its own "* " line. These lines sit between the
    // quoted title with its blank line and the "With" block.
    const Objectives win("Kill all enemy\nDestroy all saucers");
    const std::vector<std::string> expected = {
        "\"Little creatures\"", "", "* Kill all enemy", "* Destroy all saucers", "", "With", "",
        "* pv. Ada Stone",      "* sgt. Bo Marsh",
    };
    EXPECT_EQ(Briefing(&win, {Member("Ada Stone", RecruitRank::Private), Member("Bo Marsh", RecruitRank::Sergeant)}),
              expected);
}

TEST(MissionObjectives, ObjectiveBlockByWinTriggerText)
{
    struct Case {
        const char* text;  // null: no win trigger
        std::vector<std::string> block;
    };
    // A missing trigger and empty text both give the single "* NONE" line. Blank lines, leading
    // and trailing newlines included, produce no bullet.
    const Case cases[] = {
        {nullptr, {"* NONE"}},
        {"", {"* NONE"}},
        {"Finish them!", {"* Finish them!"}},
        {"Protect the sheep\n\nGet sheep into pen", {"* Protect the sheep", "* Get sheep into pen"}},
        {"\nCollect all the dots\n", {"* Collect all the dots"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no trigger)");
        const Objectives win(c.text ? c.text : "");
        // The local trigger is passed only when the case has text, so the null case really runs
        // with no win trigger at all.
        const std::vector<std::string> lines = Briefing(c.text ? &win : nullptr, {});
        std::vector<std::string> expected = {"\"Little creatures\"", ""};
        expected.insert(expected.end(), c.block.begin(), c.block.end());
        expected.insert(expected.end(), {"", "With", ""});
        EXPECT_EQ(lines, expected);  // an empty squad ends on the empty line after "With"
    }
}

TEST(MissionObjectives, EveryRankByItsAbbreviation)
{
    std::vector<RecruitIdentity> squad;
    // Ranks 0 to 6 in order, each recruit named after its number, so the last seven lines map
    // every rank to its abbreviation.
    for (int rank = 0; rank <= 6; ++rank) squad.push_back(Member("R " + std::to_string(rank), RecruitRank(rank)));
    const std::vector<std::string> lines = Briefing(nullptr, squad);
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"* pv. R 0", "* sgt. R 1", "* cpt. R 2", "* lt. R 3", "* maj. R 4",
                                              "* col. R 5", "* gen. R 6"}));
}

TEST(MissionObjectives, OpeningAgainReplacesTheLines)
{
    Game game;
    MissionObjectivesScreen screen;
    // A second open starts from scratch. With no trigger and no squad the six lines are the quoted
    // title, a blank, "* NONE", a blank, "With" and a blank. The prompt holds a single start line.
    screen.open(game, "One", {Member("A B", RecruitRank::Major)});
    screen.open(game, "Two", {});
    EXPECT_EQ(screen.lines.front(), "\"Two\"");
    EXPECT_EQ(screen.lines.size(), 6u);
    ASSERT_EQ(screen.prompt.lines, std::vector<std::string>{"Press any key to start."});
}

class BriefingDrawing : public ScreenFixture {
protected:
    MissionObjectivesScreen screen;

    // Loads the screen's art, then sets the lines and the prompt directly, so drawing is tested
    // without a game.
    BriefingDrawing()
    {
        screen.load();
        screen.lines = {"\"Title\"", "", "* Go"};
        screen.prompt.setText("Press any key to start.");
    }
};

TEST_F(BriefingDrawing, FitsTheDesignScreenWithBars)
{
    struct Case {
        Vector2 size;
        float scale;
        Vector2 offset;
    };
    // The 800 by 600 design screen is scaled by the smaller of width/800 and height/600, then
    // centred. 1600 by 1200 gives scale 2. 1000 by 600 gives scale 1 with 100 to spare on each
    // side. 800 by 1000 gives scale 1 with 200 above and below.
    const Case cases[] = {
        {{800, 600}, 1.0f, {0, 0}},
        {{1600, 1200}, 2.0f, {0, 0}},
        {{1000, 600}, 1.0f, {100, 0}},
        {{800, 1000}, 1.0f, {0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        // The fixture's queues gather across render calls, so each case starts from empty ones.
        sprites.passes[0].queue.clear();
        font.renderer.passes[0].queue.clear();
        screen.render(screens, c.size);

        ASSERT_FALSE(queued().empty());
        const Sprite& picture = queued().front();
        EXPECT_EQ(picture.slice, &Slices::legacy::mission_objectives_background_frame_0);
        EXPECT_EQ(picture.layer, Layer::ScreenBackdrop);
        EXPECT_EQ(picture.anchor, Anchor::Left | Anchor::Top);
        EXPECT_EQ(picture.color, (Color{255, 255, 255, 255}));
        EXPECT_FLOAT_EQ(picture.transform.m00, c.scale);
        EXPECT_FLOAT_EQ(picture.transform.m02, c.offset.x);
        EXPECT_FLOAT_EQ(picture.transform.m12, c.offset.y);

        // The lines at x 323 from y 111, 16 apart (the empty one only takes
        // its room), then the prompt's text centred on y 565.
        const float s = c.scale;
        const Vector2 o = c.offset;
        const Vector2 box = screen.prompt.size();
        // The prompt's box is centred across the 800-unit design width and on y 565. Its text sits
        // 8 in from the box's corner, and the point then gets the same scale and offset as the
        // picture.
        const Vector2 promptText = Vector2{(800.0f - box.x) / 2.0f + 8.0f, 565.0f - box.y / 2.0f + 8.0f} * s + o;
        EXPECT_TRUE(SameGlyphs(glyphs(), GlyphsOf(font_comic50, {
            TextAt("\"Title\"", o + Vector2{323, 111} * s, Layer::ScreenContent, 12 * s),
            TextAt("* Go", o + Vector2{323, 143} * s, Layer::ScreenContent, 12 * s),
            TextAt("Press any key to start.", promptText, Layer::Hud),
        })));
        // The prompt's box: 9 caption pieces after the picture.
        EXPECT_EQ(queued().size(), 10u);
    }
}

TEST_F(BriefingDrawing, NothingWithoutArea)
{
    // A zero width leaves no area to fit the design screen into, so neither the picture nor any
    // text is queued.
    screen.render(screens, {0, 600});
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(glyphs().empty());
}
