// The frame loop's handling of the screens around a mission, without a
// window: which key presses count, which level a won mission goes on to,
// the music of each screen, and Escape on the campaign completed screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Event.h"
#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/CreditsScreen.h"
#include "Game/Missions/MenuBackground.h"
#include "Game/Missions/MissionEndScreen.h"
#include "Game/Renderer.h"
#include "Generated/AssetSounds.h"

namespace {

// With the default arguments this builds a fresh key-down; the cases below vary repeat and type.
Event Key(KeyCode key, bool repeat = false, EventType type = EventType::KeyDown)
{
    Event event;
    event.type = type;
    event.key = key;
    event.repeat = repeat;
    return event;
}

// Wraps the events in an Input, the form AnyKeyPressed and KeyPressed take.
Input With(std::vector<Event> events)
{
    Input input;
    input.events = std::move(events);
    return input;
}

} // namespace

TEST(FrontEndKeys, WhichKeyPressesCountAsAnyKey)
{
    struct Case {
        const char* what;
        std::vector<Event> events;
        bool any;
    };
    // Modifiers, Escape, Menu, repeats and releases do not count. A single qualifying event among
    // others is enough, as in the shift-then-letter case.
    const Case cases[] = {
        {"nothing", {}, false},
        {"a letter", {Key(KeyCode::A)}, true},
        {"space", {Key(KeyCode::SPACE)}, true},
        {"a function key", {Key(KeyCode::F5)}, true},
        {"an arrow", {Key(KeyCode::LEFT)}, true},
        {"escape", {Key(KeyCode::ESC)}, false},
        {"left shift", {Key(KeyCode::LEFT_SHIFT)}, false},
        {"right shift", {Key(KeyCode::RIGHT_SHIFT)}, false},
        {"control", {Key(KeyCode::LEFT_CONTROL)}, false},
        {"alt", {Key(KeyCode::RIGHT_ALT)}, false},
        {"command", {Key(KeyCode::LEFT_COMMAND)}, false},
        {"menu", {Key(KeyCode::MENU)}, false},
        {"a held key's repeat", {Key(KeyCode::A, true)}, false},
        {"a release", {Key(KeyCode::A, false, EventType::KeyUp)}, false},
        {"shift, then a letter", {Key(KeyCode::LEFT_SHIFT), Key(KeyCode::B)}, true},
    };
    for (const Case& c : cases) {
        const Input input = With(c.events);
        EXPECT_EQ(AnyKeyPressed(input), c.any) << c.what;
    }
}

TEST(FrontEndKeys, PromptAnswersAreFreshPressesOfTheirKey)
{
    // The Y after an A still counts, so every event is searched, not just the first.
    EXPECT_TRUE(KeyPressed(With({Key(KeyCode::A), Key(KeyCode::Y)}), KeyCode::Y));
    EXPECT_FALSE(KeyPressed(With({Key(KeyCode::Y, true)}), KeyCode::Y));
    EXPECT_FALSE(KeyPressed(With({Key(KeyCode::Y, false, EventType::KeyUp)}), KeyCode::Y));
    EXPECT_FALSE(KeyPressed(With({Key(KeyCode::N)}), KeyCode::Y));
}

class NextLevel : public ::testing::Test {
protected:
    // Initialised before SetUp runs, which asserts the lookup found the campaign.
    const Campaign* campaign = FindCampaign("morlicet");
    std::vector<const CampaignItem*> levels;

    void SetUp() override
    {
        ASSERT_NE(campaign, nullptr);
        levels = Progress::LevelsForMap(*campaign);
        ASSERT_GE(levels.size(), 4u);
        // campaignProgress is a global, so it is emptied both here and in TearDown to keep tests
        // from leaking finished levels into each other.
        campaignProgress.levels.clear();
    }
    void TearDown() override { campaignProgress.levels.clear(); }
};

TEST_F(NextLevel, AfterTheLastFinishedLevelOfTheMap)
{
    // With nothing finished, the first map level is next.
    EXPECT_EQ(NextMapLevelName(), levels[0]->level);
    campaignProgress.finishLevel(levels[0]->level);
    campaignProgress.finishLevel(levels[1]->level);
    EXPECT_EQ(NextMapLevelName(), levels[2]->level);
    // A later level won first: the one after it is next, the skipped one
    // stays behind.
    campaignProgress.levels = {std::string(levels[3]->level)};
    EXPECT_EQ(NextMapLevelName(), levels[4]->level);
}

TEST_F(NextLevel, NoneOnceEveryLevelIsFinished)
{
    for (const CampaignItem* item : levels) campaignProgress.finishLevel(item->level);
    // Every level finished gives the empty name.
    EXPECT_EQ(NextMapLevelName(), "");
}

TEST(FrontEndMusic, TheScreensAroundAMission)
{
    namespace S = Assets::Sound;
    struct Case {
        ScreenState state;
        bool won;
        bool plays;
        int sound;
        bool loop;
    };
    // Every screen that plays music is expected at volume 0.5. Only the credits loop, the campaign
    // completed screen takes the won mission end's track, and the abort prompt plays none.
    const Case cases[] = {
        {ScreenState::MissionObjectives, false, true, S::music_predmisi, false},
        {ScreenState::MissionEnd, true, true, S::music_misevyhrana, false},
        {ScreenState::MissionEnd, false, true, S::music_miseprohrana, false},
        {ScreenState::CampaignCompleted, false, true, S::music_misevyhrana, false},
        {ScreenState::Credits, false, true, S::music_theme, true},
        {ScreenState::AbortPrompt, false, false, -1, false},
    };
    for (const Case& c : cases) {
        // missionEnd is global state that ScreenMusic reads for the mission end case; it is reset
        // after the loop.
        missionEnd.success = c.won;
        MusicTrack track{-1, 1.0f, false};
        ASSERT_EQ(ScreenMusic(c.state, track), c.plays) << int(c.state);
        if (!c.plays) continue;
        EXPECT_EQ(track.sound, c.sound) << int(c.state);
        EXPECT_EQ(track.loop, c.loop) << int(c.state);
        EXPECT_FLOAT_EQ(track.volume, 0.5f);
    }
    missionEnd.success = false;
}

TEST(FrontEndFrames, EscapeOnTheCampaignCompletedScreenOpensTheCreditsAndStaysThere)
{
    // Escape acts once: the credits it opens do not take it as their own
    // "any key" in the same frame.
    screen = ScreenState::CampaignCompleted;
    previous = screen;
    // The screen started at 0 and the frame runs at 10, so the screen has been open for 10
    // seconds.
    campaignCompleted.start = 0.0f;
    engine.input.events = {Key(KeyCode::ESC)};
    StartScreenFrame(10.0f);
    RunScreen(10.0f);
    EXPECT_EQ(screen, ScreenState::Credits);
    // The credits record the frame time at which they opened.
    EXPECT_EQ(credits.start, 10.0f);

    engine.input.events = {Key(KeyCode::ESC)};  // and Escape on the credits: the main menu
    StartScreenFrame(11.0f);
    RunScreen(11.0f);
    EXPECT_EQ(screen, ScreenState::MainMenu);
    engine.input.events.clear();
    // Restores the globals the frame loop reads, so later tests start from the level screen.
    screen = ScreenState::Level;
    previous = ScreenState::MainMenu;
}

// The menu level goes on under the campaign map, and is drawn only where the
// map leaves some of the screen to see: the map's opaque picture hides it
// on a screen of the design's shape.
TEST(FrontEndFrames, TheMenuLevelUnderTheCampaignMapIsDrawnOnlyWhereItShows)
{
    // Captures the renderer's sprites so the test can count the layers drawn.
    HeadlessRenderer headless(renderer);
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    campaignMap.load();
    campaignMap.update(*campaign, campaignProgress);
    // Screen size and the real clock are global, saved here and restored after the cases.
    const Vector2 savedSize = engine.screen.size;
    const double savedNow = Realtime::now;
    struct Case {
        Vector2 size;
        bool levelDrawn;
    };
    // 800x600 and 1024x768 are both 4:3, so the map covers everything. 1024x600 is wider (about
    // 1.71), leaving room where the level shows.
    for (const Case& c : {Case{{800, 600}, false}, Case{{1024, 768}, false}, Case{{1024, 600}, true}}) {
        engine.screen.size = c.size;
        const float before = menuBackground.game.timer.time;
        for (int i = 0; i < 10; ++i) {
            // Ten frames of 1/60 s each, so the map picture is expected exactly ten times.
            Realtime::now += 1.0 / 60.0;
            CampaignMapFrame(float(Realtime::now));
        }
        int ground = 0, maps = 0, belowMap = 0;
        for (const Sprite& sprite : headless.sprites.passes[0].queue) {
            ground += sprite.layer == Layer::Ground ? 1 : 0;
            maps += sprite.layer == Layer::MapBackground ? 1 : 0;
            // Relies on Layer's ordering: any layer that compares below MapBackground is drawn
            // under the map.
            belowMap += sprite.layer < Layer::MapBackground ? 1 : 0;
        }
        EXPECT_EQ(ground > 0, c.levelDrawn) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(belowMap > 0, c.levelDrawn) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(maps, 10) << "the map's picture, once a frame";
        // The menu level's clock advances even when the map hides it.
        EXPECT_GT(menuBackground.game.timer.time, before) << "the menu level goes on";
        // Flushed after each case so the next case counts only its own frames.
        headless.sink.flush({&headless.sprites, &headless.comicFont.renderer});
    }
    engine.screen.size = savedSize;
    Realtime::now = savedNow;
}

namespace {

// The mission end screen of a won level, answered with a key.
class GoingOn : public NextLevel {
protected:
    // Copied before the test so TearDown can put back the roster that entering a level draws
    // squads from.
    CampaignRoster savedRoster = campaignRoster;  // the levels entered draw their squads from it

    // Resets every global that WinAndGoOn or the screen change touches, after NextLevel clears the
    // progress.
    void TearDown() override
    {
        NextLevel::TearDown();
        campaignRoster = savedRoster;
        game.clear();
        screen = ScreenState::Level;
        previous = ScreenState::MainMenu;
        currentItem = nullptr;
        pendingLevelIndex = -1;
        pendingItem = nullptr;
        engine.input.events.clear();
    }

    // Wins every map level up to and including the named one, then answers
    // its result.
    void WinAndGoOn(std::string_view name)
    {
        // Finishes levels in map order and stops after the named one, so the later levels stay
        // unfinished.
        for (const CampaignItem* item : levels) {
            campaignProgress.finishLevel(item->level);
            if (item->level == name) break;
        }
        screen = ScreenState::MissionEnd;
        previous = screen;
        missionEnd.success = true;
        // The result opened at 0 and the space comes at 1.0, one second later.
        missionEnd.openTime = 0.0f;
        engine.input.events = {Key(KeyCode::SPACE)};
        RunScreen(1.0f);
    }

    const CampaignItem* Item(std::string_view name) const
    {
        // A scene entry may share a level's name, so only the entry that is not a scene is
        // returned.
        for (const CampaignItem& item : campaign->items)
            if (item.level == name && !item.scene) return &item;
        return nullptr;
    }
};

} // namespace

TEST_F(GoingOn, StraightToTheNextLevelsBriefing)
{
    WinAndGoOn("grass-positive-contact");
    EXPECT_EQ(currentItem, Item("grass-join-the-army"));
    EXPECT_EQ(screen, ScreenState::MissionObjectives);
    EXPECT_EQ(pendingItem, nullptr);
    // Going on sets swallowMouseUntilRelease, so the mouse button still held from the win does not
    // act in the briefing.
    EXPECT_TRUE(swallowMouseUntilRelease);
}

TEST_F(GoingOn, TheStorySceneBeforeTheNextLevelPlaysFirst)
{
    // In the campaign a headquarters scene stands between these two.
    WinAndGoOn("grass-first-day-in-the-mines");
    ASSERT_NE(currentItem, nullptr);
    EXPECT_TRUE(currentItem->scene);
    EXPECT_EQ(currentItem->cutscene, "hq-minedetector");
    EXPECT_EQ(screen, ScreenState::Level);
    // The scene plays on the level screen, and the level after it waits in pendingItem and
    // pendingLevelIndex.
    EXPECT_EQ(pendingItem, Item("grass-one-more-mission"));
    EXPECT_EQ(pendingLevelIndex, FindLevel("grass-one-more-mission"));
}

TEST_F(GoingOn, WithEveryLevelFinishedBackToTheMap)
{
    // Winning the last map level finishes every level, so there is no next level to go to.
    WinAndGoOn(levels.back()->level);
    EXPECT_EQ(screen, ScreenState::CampaignMap);
}
