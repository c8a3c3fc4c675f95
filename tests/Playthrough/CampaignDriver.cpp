#include "Playthrough/CampaignDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Common/Random.h"
#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Camera.h"
#include "Game/PlayerControls.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/MenuBackground.h"
#include "Game/Missions/MissionEndScreen.h"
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

// The global as a fresh process has it: destroyed and built anew in place,
// so that whatever points at it still does.
template <typename Global>
void Renew(Global& global)
{
    std::destroy_at(&global);
    std::construct_at(&global);
}

// Puts back what a fresh process holds when it first shows the campaign
// map. A level played before in this process leaves behind what a
// player's next level takes over as it is, and several of these change how
// that level plays: the generators drawn on, the game time run on (a float
// clock's steps at 3000 s are not those at 0), the menu level behind the
// map loaded (a fresh one loads and steps on the map's first frames,
// drawing from the generators), the cameras where they were, the first
// mouse move seen; and the roster, the identities and the screens keep
// that level's traces.
void StartAsFreshProcess()
{
    Random::state96 = {};
    Random::state128 = {};
    identityDb = IdentityDb{};
    campaignRoster = CampaignRoster{};
    campaignProgress = CampaignProgress{};

    game.clear();
    Renew(game);
    // Its level loads with the map's first frame, and its load and steps
    // draw from the generators.
    Renew(menuBackground);
    // The level's three cameras, as start-up makes them.
    Renew(cameras);
    InitCameras();
    CameraTargetTrack::mouseMoveSeen = false;
    playerControls = PlayerControls{};

    level = LevelData{};
    levelIndex = 0;
    testLevel = false;
    currentItem = nullptr;
    pendingLevelIndex = -1;
    pendingItem = nullptr;
    swallowMouseUntilRelease = false;
    cameraSettled = false;
    target = {};
    frozenFrameKept = false;
    hint = {};
    skipPrompt = {};
    objectivesOverlay = {};
    mapCaption = {};
    objectivesOverlayText.clear();
    continuePrompt = {};
    Renew(missionEnd);
    missionObjectives.lines.clear();
    campaignCompleted.start = 0.0f;

    engine.canvas = Canvas{};
    engine.input = Input();
    engine.gui.reset();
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
    // What start-up sets up for the screens (the level's cameras are made
    // anew by each opening of the map).
    campaignMap.load();
    campaignCompleted.load();
    missionObjectives.load();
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
    StartAsFreshProcess();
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
    screen = ScreenState::CampaignMap;
    previous = screen;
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
