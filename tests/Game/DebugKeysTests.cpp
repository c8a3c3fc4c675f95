// The debug keys on the level screen and the status line they change.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Data/LevelData.h"
#include "Game/Actors/AirStrike.h"
#include "Game/Actors/Recruit.h"
#include "Game/Camera.h"
#include "Game/DebugKeys.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Parameters.h"

namespace {

// Sets the shared level globals that LoadCurrentLevel works from; each test ends with game.clear()
// so that the next load starts from an empty game.
void LoadLevel(int index)
{
    testLevel = false;
    levelIndex = index;
    level = getLevelData(index);
    LoadCurrentLevel();
}

// With N built-in levels, ',' on index 0 wraps to N - 1 and '.' on N - 1 wraps back to 0;
// levelIndex, the loaded level data and game.levelIndex must all follow.
TEST(DebugKeys, CommaAndPeriodWrapAroundTheLevels)
{
    const int last = getLevelDataCount() - 1;
    LoadLevel(0);
    OnDebugKey(KeyCode(','));
    EXPECT_EQ(levelIndex, last);
    EXPECT_EQ(level.fileName, getLevelData(last).fileName);
    EXPECT_EQ(game.levelIndex, last);
    OnDebugKey(KeyCode('.'));
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(level.fileName, getLevelData(0).fileName);
    game.clear();
}

TEST(DebugKeys, TogglesAndSupplies)
{
    LoadLevel(1);
    const int grenades = game.grenades;
    OnDebugKey(KeyCode('g'));
    EXPECT_EQ(game.grenades, grenades + 1);

    const bool overlays = parameters.overlays;
    OnDebugKey(KeyCode('o'));
    EXPECT_NE(parameters.overlays, overlays);
    // Pressed a second time because parameters is shared: the overlay setting goes back to what
    // later tests expect.
    OnDebugKey(KeyCode('o'));

    const bool detector = game.mineDetector;
    OnDebugKey(KeyCode('m'));
    EXPECT_NE(game.mineDetector, detector);

    // 'y' shows a three-line hint and a second press empties it again.
    EXPECT_TRUE(hint.lines.empty());
    OnDebugKey(KeyCode('y'));
    EXPECT_EQ(hint.lines.size(), 3u);
    OnDebugKey(KeyCode('y'));
    EXPECT_TRUE(hint.lines.empty());

    // 'p' leaves for the campaign map, so the screen is set back to Level by hand before clearing.
    OnDebugKey(KeyCode('p'));
    EXPECT_EQ(screen, ScreenState::CampaignMap);
    screen = ScreenState::Level;
    game.clear();
}

// The first built-in level with an air strike.
int LevelWithAirStrike()
{
    for (int index = 0; index < getLevelDataCount(); ++index) {
        for (const LevelData::Object& object : getLevelData(index).objects)
            if (object.type == Class::AirStrike) return index;
    }
    // -1 when no level places an air strike, which the test below rejects with ASSERT_GE.
    return -1;
}

template <typename T>
std::vector<T*> ActorsOf(Game& g)
{
    // The pointers belong to g.actors and stay usable only until the game is cleared.
    std::vector<T*> found;
    for (const auto& actor : g.actors)
        if (auto* a = dynamic_cast<T*>(actor.get())) found.push_back(a);
    return found;
}

TEST(DebugKeys, AirStrikeStartsWaitingStrikesOnce)
{
    const int index = LevelWithAirStrike();
    ASSERT_GE(index, 0);
    LoadLevel(index);
    const std::vector<AirStrike*> strikes = ActorsOf<AirStrike>(game);
    ASSERT_FALSE(strikes.empty());
    // Steps the game so that the timer is past 0; a start time of "now" then differs from 0, the
    // value a strike holds while waiting.
    for (int i = 0; i < 30; ++i) game.updateStep();
    const float now = game.timer.time;
    ASSERT_GT(now, 0.0f);
    for (const AirStrike* strike : strikes) ASSERT_EQ(strike->startTime, 0.0f) << "waiting for its trigger";
    OnDebugKey(KeyCode('b'));
    for (const AirStrike* strike : strikes) EXPECT_EQ(strike->startTime, now);

    // A strike under way keeps its start.
    for (int i = 0; i < 30; ++i) game.updateStep();
    ASSERT_GT(game.timer.time, now);
    // After 30 more steps a second 'b' must leave each strike's start at the first press's time.
    OnDebugKey(KeyCode('b'));
    for (const AirStrike* strike : strikes) EXPECT_EQ(strike->startTime, now);
    game.clear();
}

TEST(DebugKeys, RankBoostPromotesTheLivingUpToGeneral)
{
    LoadLevel(1);
    std::vector<Recruit*> recruits = ActorsOf<Recruit>(game);
    ASSERT_GE(recruits.size(), 3u);
    // One step up from Private gives Sergeant; a General stays; recruit 2 has no energy left, so
    // its rank is not touched.
    recruits[0]->identity.rank = RecruitRank::Private;
    recruits[1]->identity.rank = RecruitRank::General;
    recruits[2]->identity.rank = RecruitRank::Private;
    recruits[2]->energy.set(0.0f);
    OnDebugKey(KeyCode('r'));
    EXPECT_EQ(recruits[0]->identity.rank, RecruitRank::Sergeant);
    EXPECT_EQ(recruits[1]->identity.rank, RecruitRank::General);
    EXPECT_EQ(recruits[2]->identity.rank, RecruitRank::Private);
    game.clear();
}

TEST(DebugKeys, TalkKeyGivesTheControlledRecruitTheLinesInTurn)
{
    LoadLevel(1);
    const int start = UpdateHarnessKeys::line;
    // With no controlled recruit the key must not advance the counter.
    game.playerController.player = nullptr;
    OnDebugKey(KeyCode('u'));
    EXPECT_EQ(UpdateHarnessKeys::line, start) << "nobody to talk";

    Recruit* recruit = ActorsOf<Recruit>(game).at(0);
    game.playerController.player = recruit;
    const std::vector<std::vector<std::string>> expected = {
        {"Those morons are", "having a party."},
        {"Let's kill them."},
        {"Ssssh!"},
        {"One of your comrades has", "been captured by aliens.", "We should do something."},
    };
    for (int press = 0; press < 5; ++press) {
        OnDebugKey(KeyCode('u'));
        EXPECT_EQ(recruit->bubble.lines, expected[static_cast<size_t>(start + press) % 4]) << "press " << press;
        // Every line is shown for 3 seconds.
        EXPECT_EQ(recruit->talkDuration, 3.0f);
    }
    EXPECT_EQ(UpdateHarnessKeys::line, start + 5);
    game.playerController.player = nullptr;
    game.clear();
}

TEST(DebugKeys, StatusLineWithAndWithoutCameras)
{
    LoadLevel(1);
    // The level check and a failed soak run make no camera: none is read.
    cameras = CameraSwitcher{};
    // 'k' and 'c' are pressed while no camera exists; the status line still opens with the file
    // name and "camera ?".
    OnDebugKey(KeyCode('k'));
    OnDebugKey(KeyCode('c'));
    const std::string before = DebugStatusLine();
    EXPECT_EQ(before.rfind(getLevelData(1).fileName + "  |  camera ?  |  ", 0), 0u) << before;
    EXPECT_NE(before.find("sight fixed"), std::string::npos);

    // Once cameras exist the line starts on TargetTrack, and each 'c' steps to Manual, then
    // FreeLook; 'l' turns "sight fixed" into "sight original" and is pressed again at the end.
    InitCameras();
    OnDebugKey(KeyCode('l'));
    const std::string after = DebugStatusLine();
    EXPECT_NE(after.find("camera TargetTrack"), std::string::npos) << after;
    EXPECT_NE(after.find("sight original"), std::string::npos);
    EXPECT_NE(after.find(fmt::format("grenades {}", game.grenades)), std::string::npos);
    OnDebugKey(KeyCode('c'));
    EXPECT_NE(DebugStatusLine().find("camera Manual"), std::string::npos);
    OnDebugKey(KeyCode('c'));
    EXPECT_NE(DebugStatusLine().find("camera FreeLook"), std::string::npos);
    OnDebugKey(KeyCode('l'));
    game.clear();
}

}  // namespace
