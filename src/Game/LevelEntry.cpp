#include "Game/LevelEntry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Log.h"
#include "Common/Realtime.h"
#include "Game/Camera.h"
#include "Game/FrameLoop.h"
#include "Game/LevelView.h"
#include "Game/PlayerControls.h"
#include "Game/Actors/Recruit.h"
#include "Game/Engine.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/CutscenePlaybackActor.h"
#include "Game/Missions/MissionObjectivesScreen.h"

LevelData level;
int levelIndex = 0;
const CampaignItem* currentItem = nullptr;
bool testLevel = false;
int levelsCompleted = 0;
int pendingLevelIndex = -1;
const CampaignItem* pendingItem = nullptr;

namespace {

constexpr std::string_view levelExtension = ".xml";

// The text's ASCII letters and digits, capitals lowered; all else dropped.
std::string Key(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            key.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key.push_back(c);
        }
    }
    return key;
}

// Time spent before this moment is not simulated.
void RestartClock(Game& g)
{
    g.clockStarted = false;
    g.accumulator = 0.0;
}

} // namespace

// ============================================================== FINDING

int FindLevel(std::string_view name)
{
    const int count = getLevelDataCount();
    // The list of levels prints file names with their extension; take them
    // as they are as well as with ".xml" added.
    const std::string withExtension = std::string(name) + std::string(levelExtension);
    for (int i = 0; i < count; ++i) {
        const std::string& fileName = getLevelData(i).fileName;
        if (fileName == withExtension || fileName == name) {
            return i;
        }
    }
    const std::string key = Key(name);
    const std::string keyWithExtension = key + Key(levelExtension);
    for (int i = 0; i < count; ++i) {
        const std::string fileKey = Key(getLevelData(i).fileName);
        if (fileKey == keyWithExtension || fileKey == key) {
            return i;
        }
    }
    return -1;
}

void LogLevelNames()
{
    const int count = getLevelDataCount();
    for (int i = 0; i < count; ++i) {
        Log::error("  {:>2}  {}", i, getLevelData(i).fileName);
    }
}

// ============================================================== ENTERING

void EnterLevel(int index, const CampaignItem* item)
{
    const int count = getLevelDataCount();
    testLevel = false;
    levelIndex = (index % count + count) % count;
    // No actor may outlive the record it reads: the old level goes before
    // its copy is replaced.
    game.clear();
    level = getLevelData(levelIndex);
    LoadCurrentLevel();

    currentItem = item;
    swallowMouseUntilRelease = true;  // the click that chose the level does not fire

    if (item && item->scene) {
        // A missing cutscene enters the level without one.
        if (const Cutscene* scene = FindCutscene(item->cutscene)) {
            game.addActor(std::make_unique<CutscenePlaybackActor>(game, scene));
        }
        screen = ScreenState::Level;
        RestartClock(game);
    } else if (item && item->mission) {
        // The briefing names the squad in list order. The clock restarts
        // when the briefing is left.
        std::vector<RecruitIdentity> squad;
        for (const std::unique_ptr<Actor>& actor : game.actors) {
            if (actor->actorType() != ActorType::Recruit) continue;
            if (const auto* recruit = dynamic_cast<const Recruit*>(actor.get())) squad.push_back(recruit->identity);
        }
        missionObjectives.open(game, level.title, squad);
        screen = ScreenState::MissionObjectives;
    } else {
        screen = ScreenState::Level;
        RestartClock(game);
    }
}

Vector2 LevelStartTarget(const LevelData& record)
{
    for (const LevelData::Object& object : record.objects) {
        if (object.type == Class::PlayerStartMark) {
            return object.position;
        }
    }
    return record.playableSize * 0.5f;
}

void LoadCurrentLevel()
{
    game.tilemap.create(level.size, level.tileSize, level.tiles);
    game.clear();
    hint.lines.clear();
    game.map.size = level.playableSize;
    game.levelIndex = levelIndex;
    game.mineDetector = level.mineDetector;
    game.grenades = level.grenades;
    game.money = 0;
    // A time pickup's slow or fast motion ends with its level: its reset
    // actor was deleted with the others, so the new level starts at the
    // normal scale.
    game.timer.timeScale = 1.0f;
    LoadLevelActors(game, level, campaignRoster);
    game.map.buildSearchNodes();
    // The cameras (and the overlay's crosshair) start over the squad's start
    // and settle there; the frame loop settles them once more on the squad's
    // first real target.
    target = LevelStartTarget(level);
    AimCamerasAtLevel(cameras, playerControls, target, static_cast<float>(Realtime::now), engine.screen.size);
    cameraSettled = false;
}

// ============================================================== RESULTS

void RecordSquad(bool promote)
{
    std::vector<uint64_t> survivors;
    // Every recruit still alive in the end (promoted after a win) is copied
    // into the roster; the assigned ones missing from the survivors are lost.
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        auto* recruit = actor->actorType() == ActorType::Recruit ? dynamic_cast<Recruit*>(actor.get()) : nullptr;
        if (!recruit || recruit->identity.dead) {
            continue;
        }
        if (promote) {
            recruit->identity.rank = NextRank(recruit->identity.rank);
        }
        survivors.push_back(recruit->identity.id);
        campaignRoster.update(recruit->identity);
    }
    campaignRoster.recordLosses(survivors);
    campaignRoster.removeDead();
    engine.preferences.saveRoster(mainCampaign, campaignRoster);
}

void OpenProgressAgain()
{
    if (!engine.preferences.openAgain()) {
        return;
    }
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (!campaign) {
        return;
    }
    CampaignProgress stored;
    CampaignRoster storedRoster;
    engine.preferences.loadProgress(mainCampaign, stored);
    engine.preferences.loadRoster(mainCampaign, storedRoster, engine.identityDb);
    for (const std::string& name : campaignProgress.levels) {
        stored.finishLevel(name);
    }
    campaignProgress = std::move(stored);
    campaignRoster.takeInStored(std::move(storedRoster.identities), engine.identityDb);
    campaignMap.update(*campaign, campaignProgress);
    levelsCompleted = static_cast<int>(campaignProgress.levels.size());
}

void SetLevelsCompleted(int n)
{
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (!campaign) {
        return;
    }
    const std::vector<const CampaignItem*> items = Progress::LevelsForMap(*campaign);
    OpenProgressAgain();
    levelsCompleted = std::clamp(n, 0, static_cast<int>(items.size()));
    campaignProgress.levels.clear();
    for (int i = 0; i < levelsCompleted; ++i) {
        campaignProgress.finishLevel(items[static_cast<size_t>(i)]->level);
    }
    engine.preferences.setProgress(mainCampaign, campaignProgress);
    campaignMap.update(*campaign, campaignProgress);
}
