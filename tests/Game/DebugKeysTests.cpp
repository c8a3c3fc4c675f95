// The debug keys on the level screen and the status line they change.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Data/LevelData.h"
#include "Game/Camera.h"
#include "Game/DebugKeys.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Parameters.h"

namespace {

void LoadLevel(int index)
{
    testLevel = false;
    levelIndex = index;
    level = getLevelData(index);
    LoadCurrentLevel();
}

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
    OnDebugKey(KeyCode('o'));

    const bool detector = game.mineDetector;
    OnDebugKey(KeyCode('m'));
    EXPECT_NE(game.mineDetector, detector);

    EXPECT_TRUE(hint.lines.empty());
    OnDebugKey(KeyCode('y'));
    EXPECT_EQ(hint.lines.size(), 3u);
    OnDebugKey(KeyCode('y'));
    EXPECT_TRUE(hint.lines.empty());

    OnDebugKey(KeyCode('p'));
    EXPECT_EQ(screen, ScreenState::CampaignMap);
    screen = ScreenState::Level;
    game.clear();
}

TEST(DebugKeys, StatusLineWithAndWithoutCameras)
{
    LoadLevel(1);
    // The level check and a failed soak run make no camera: none is read.
    OnDebugKey(KeyCode('k'));
    OnDebugKey(KeyCode('c'));
    const std::string before = DebugStatusLine();
    EXPECT_EQ(before.rfind(getLevelData(1).fileName + "  |  camera ?  |  ", 0), 0u) << before;
    EXPECT_NE(before.find("sight fixed"), std::string::npos);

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
