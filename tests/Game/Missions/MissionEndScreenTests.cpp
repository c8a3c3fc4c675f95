// The mission end screen: its rows from the played game, with the time of
// the mission alone; its input delay; the table's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Actor.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/MissionEndScreen.h"
#include "ScreenFixture.h"

namespace {

// A recruit as the screen counts it: its kind and its energy.
class Soldier : public Actor {
public:
    // The energy the screen reads through getEnergy; the given value is the one whose sign decides
    // alive or lost in the counts below.
    EnergyNormal energy;
    explicit Soldier(float value) : energy(value, 0.0f) {}
    float think() override { return -1.0f; }
    void render() override {}
    // Only actors that report Recruit are counted. Beast overrides this one method, so it keeps a
    // live energy but stays out of both counts.
    ActorType actorType() const override { return ActorType::Recruit; }
    Energy* getEnergy() override { return &energy; }
};

// Another kind of actor with energy, which the screen does not count.
class Beast : public Soldier {
public:
    Beast() : Soldier(1.0f) {}
    ActorType actorType() const override { return ActorType::Alien; }
};

using Rows = std::vector<std::pair<std::string, std::string>>;

// Flattens the screen's rows into label/value pairs so that a whole table can be compared in one
// expectation.
Rows RowsOf(const MissionEndScreen& screen)
{
    Rows rows;
    for (const MissionEndScreen::Row& row : screen.rows) rows.emplace_back(row.label, row.value);
    return rows;
}

} // namespace

TEST(MissionEnd, AWonMissionsRows)
{
    Game game;
    // 125.9 s is shown as 2:05: the fraction is dropped, which leaves 125 s, that is 2 minutes and
    // 5 seconds.
    game.timer.time = 125.9f;
    // Of the four recruits, only the one at energy 0 counts as lost. Alive is 3, and lost is 4
    // made minus 3 alive, which is 1. The Beast has energy but is no recruit, so it changes
    // neither count.
    for (float energy : {1.0f, 0.5f, 2.0f, 0.0f}) game.addActor(std::make_unique<Soldier>(energy));
    game.addActor(std::make_unique<Beast>());
    game.initialRecruitCount = 4;
    MissionEndScreen screen;
    // The last argument becomes openTime, the moment the input delay counts from.
    screen.open(game, true, "Little creatures", 10.0f);
    EXPECT_TRUE(screen.success);
    EXPECT_EQ(screen.openTime, 10.0f);
    EXPECT_EQ(RowsOf(screen), (Rows{{"MISSION COMPLETE", ""},
                                    {"\"Little creatures\"", ""},
                                    {"", ""},
                                    {"squad alive", "3"},
                                    {"squad lost", "1"},
                                    {"time", "2:05"},
                                    {"", ""},
                                    {"Press any key to continue", ""},
                                    {"ESC = exit", ""}}));
}

TEST(MissionEnd, AFailedMissionAndMoreAliveThanMade)
{
    Game game;
    game.addActor(std::make_unique<Soldier>(1.0f));
    game.addActor(std::make_unique<Soldier>(1.0f));
    game.initialRecruitCount = 1;  // a recruit joined during the mission
    MissionEndScreen screen;
    // Two are alive against one made, and lost reads 0 rather than -1. Failure also changes the
    // heading and the continue prompt.
    screen.open(game, false, "Big river", 0.0f);
    const Rows rows = RowsOf(screen);
    EXPECT_EQ(rows[0].first, "MISSION FAILED");
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"squad alive", "2"}));
    EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"squad lost", "0"}));
    EXPECT_EQ(rows[7].first, "Press any key to try again");
}

TEST(MissionEnd, TimeIsTheMissionsOwnNotTheClockSinceStartUp)
{
    // The game clock has run 500 s over earlier levels; this one was loaded
    // at 500 s and ended 75.5 s later.
    Game game;
    game.timer.time = 500.0f;
    game.levelStartTime = 500.0f;
    // 575.5 - 500 = 75.5 s. The half second is dropped, which gives 1:15 in the time row.
    game.timer.time = 575.5f;
    MissionEndScreen screen;
    screen.open(game, true, "T", 0.0f);
    EXPECT_EQ(screen.rows[5].value, "1:15");
}

TEST(MissionEnd, TimeFormat)
{
    // Minutes are not folded into hours, so 3600 s reads 60:00. Seconds are padded to two digits,
    // as 125 giving 2:05 shows.
    const std::pair<int, const char*> cases[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {3600, "60:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MissionTimeText(seconds), text) << seconds;
}

TEST(MissionEnd, InputCountsFromFourTenthsOfASecondAfterOpening)
{
    MissionEndScreen screen;
    screen.openTime = 100.0f;
    // 0.39 s after opening is still inside the delay, so neither flag is accepted. From 0.4 s on,
    // either flag alone is accepted. With neither flag set nothing is accepted, even long after.
    EXPECT_FALSE(screen.process(true, false, 100.39f));
    EXPECT_FALSE(screen.process(false, true, 100.39f));
    EXPECT_TRUE(screen.process(true, false, 100.4f));
    EXPECT_TRUE(screen.process(false, true, 100.4f));
    EXPECT_FALSE(screen.process(false, false, 200.0f));
}

TEST_F(ScreenFixture, MissionEndTableIsSizedByItsWidestRowAndValuesLineUpRight)
{
    MissionEndScreen screen;
    screen.rows = {{"MISSION COMPLETE", ""}, {"", ""}, {"squad alive", "12"}, {"time", "1:05"}};
    const Vector2 size = {800, 600};
    screen.render(screens, size);

    // One row takes the 12-point font height times 1.2. The empty row still takes its step but
    // draws nothing.
    const float step = font.height(12.0f) * 1.2f;
    // A value row needs its label, a 24-unit gap and its value. The content is as wide as the
    // widest of these or the title.
    const float widest = std::max(width("MISSION COMPLETE"), width("squad alive") + 24.0f + width("12"));
    // With 8 units of padding on each side the box is widest + 16 across and 4 rows + 16 high. It
    // is centred across, but the free height is divided by 2.6 rather than 2, which puts the box
    // above the middle.
    const Vector2 corner = {(800.0f - (widest + 16.0f)) * 0.5f, (600.0f - (4 * step + 16.0f)) / 2.6f};
    ASSERT_EQ(queued().size(), 9u);  // the caption box
    EXPECT_FLOAT_EQ(queued()[0].transform.m02, corner.x);
    EXPECT_FLOAT_EQ(queued()[0].transform.m12, corner.y);
    EXPECT_FLOAT_EQ(queued()[8].transform.m02, corner.x + 8.0f + widest);  // the lower right corner piece
    EXPECT_FLOAT_EQ(queued()[8].transform.m12, corner.y + 8.0f + 4 * step);

    const float left = corner.x + 8.0f;
    // Values end at the right edge of the content, so each one starts at right minus its own
    // width.
    const float right = left + widest;
    EXPECT_TRUE(SameGlyphs(glyphs(), GlyphsOf(font_comic50, {
        TextAt("MISSION COMPLETE", {left, corner.y + 8.0f}, Layer::Hud),
        TextAt("squad alive", {left, corner.y + 8.0f + 2 * step}, Layer::Hud),
        TextAt("12", {right - width("12"), corner.y + 8.0f + 2 * step}, Layer::Hud),
        TextAt("time", {left, corner.y + 8.0f + 3 * step}, Layer::Hud),
        TextAt("1:05", {right - width("1:05"), corner.y + 8.0f + 3 * step}, Layer::Hud),
    })));
}

TEST_F(ScreenFixture, MissionEndWithoutRowsDrawsNothing)
{
    MissionEndScreen screen;
    // With no rows there is nothing to size, so not even the caption box is queued.
    screen.render(screens, {800, 600});
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(glyphs().empty());
}

TEST(MissionEnd, TimeCountsFromTheLoadOfTheLevel)
{
    HeadlessRenderer headless{renderer};
    Game game;
    CampaignRoster roster;
    game.timer.time = 300.0f;  // earlier levels' time
    const LevelData& played = getLevelData(FindLevel("grass-2-02"));
    game.map.size = played.playableSize;
    LoadLevelActors(game, played, roster);
    for (int i = 0; i < 150; ++i) headless.step(game);  // 2.5 s
    MissionEndScreen screen;
    screen.open(game, false, played.title, 0.0f);
    // The 300 s before the load are not counted, and the 2.5 s played is shown truncated as 0:02.
    EXPECT_EQ(screen.rows[5].value, "0:02");
    // The title row is the level's own title in quotes.
    EXPECT_EQ(screen.rows[1].label, "\"" + played.title + "\"");
}
