#include "Playthrough/CampaignDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Camera.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/IdentityDb.h"
#include "Game/Renderer.h"

namespace {

constexpr std::string_view campaignName = "morlicet";
constexpr double firstFrameTime = 100.0;  // the real clock at the first frame

// A folder of its own below the test's temporary folder.
std::filesystem::path MakeStoreFolder()
{
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "morlicet-playthrough-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

double CampaignDriver::FrameSeconds()
{
    return game.stepSeconds / game.speed;
}

CampaignDriver::CampaignDriver() : headless(renderer)
{
    engine.screen.size = engine.screen.designSize;
    engine.screen.windowSize = engine.screen.designSize;
    // What start-up sets up for the screens and the level.
    if (cameras.cameras.empty()) InitCameras();
    campaignMap.load();
    campaignCompleted.load();
    missionObjectives.load();
    start.state96 = Random::state96;
    start.state128 = Random::state128;
    start.roster = campaignRoster;
    start.nextIdentity = identityDb.nextId;
}

CampaignDriver::~CampaignDriver()
{
    game.clear();
    engine.input = Input();
    screen = ScreenState::Level;
    previous = ScreenState::MainMenu;
    currentItem = nullptr;
    pendingLevelIndex = -1;
    pendingItem = nullptr;
    if (!storeFile.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(storeFile.parent_path(), ignored);
    }
}

float CampaignDriver::now() const
{
    return static_cast<float>(Realtime::now);
}

void CampaignDriver::openCampaignMap(int finished)
{
    Random::state96 = start.state96;
    Random::state128 = start.state128;
    campaignRoster = start.roster;
    identityDb.nextId = start.nextIdentity;
    game.clear();
    if (storeFile.empty()) {
        const std::filesystem::path folder = MakeStoreFolder();
        ASSERT_FALSE(folder.empty());
        storeFile = folder / "Progress.db";
    }
    std::error_code ignored;
    std::filesystem::remove(storeFile, ignored);
    ASSERT_TRUE(engine.preferences.open(storeFile));
    engine.preferences.loadProgress(campaignName, campaignProgress);
    engine.preferences.loadRoster(campaignName, campaignRoster, identityDb);
    SetLevelsCompleted(finished);
    ASSERT_EQ(levelsCompleted, finished);

    frames = 0;
    recorded.clear();
    Realtime::now = firstFrameTime;
    Realtime::dt = FrameSeconds();
    engine.input = Input();
    engine.gui.reset();
    screen = ScreenState::CampaignMap;
    previous = screen;
    currentItem = nullptr;
    pendingLevelIndex = -1;
    pendingItem = nullptr;
}

void CampaignDriver::frame(const Input& input)
{
    recorded.push_back(input);
    engine.input = input;
    Realtime::now = firstFrameTime + static_cast<double>(frames) * FrameSeconds();
    Realtime::dt = FrameSeconds();
    headless.sprites.current = 0;
    StartScreenFrame(now());
    RunScreen(now());
    headless.sink.flush({&headless.sprites, &headless.comicFont.renderer});
    engine.input.events.clear();
    ++frames;
}

std::vector<std::string> CampaignDriver::storedLevels() const
{
    Preferences reader;
    CampaignProgress progress;
    if (reader.open(storeFile)) reader.loadProgress(campaignName, progress);
    return progress.levels;
}
