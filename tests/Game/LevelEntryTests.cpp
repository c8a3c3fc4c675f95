/*
 * Tests how levels are found by name, entered by index, loaded and scored, all through globals:
 * game, level, levelIndex, currentItem, target, campaignRoster, campaignProgress and
 * engine.preferences. ScratchProgressStore points the preferences at a scratch file and puts the
 * campaign state back when it is destroyed. That lets the results tests write to the store without
 * touching the state of later tests. Tests that load a level call game.clear() at the end so that
 * the next test starts without actors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/ScratchFolder.h"
#include "Data/Campaigns.h"
#include "Data/LevelData.h"
#include "Game/Actors/Recruit.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "GameFixture.h"

namespace {

// The engine's progress store on a file in a scratch folder for the length
// of a test; the campaign's roster and progress are put back afterwards.
class ScratchProgressStore {
public:
    // The folder is declared before file, so it already exists when file is built from it, because
    // members are initialised in declaration order.
    ScratchFolder folder;
    std::filesystem::path file = folder / "Progress.db";

    // Copies of the roster and progress are taken before the test changes them.
    ScratchProgressStore() : savedRoster(campaignRoster), savedProgress(campaignProgress)
    {
        EXPECT_TRUE(engine.preferences.open(file));
    }
    ~ScratchProgressStore()
    {
        engine.preferences.open(":memory:");  // lets go of the file
        engine.preferences.database.usable = false;
        campaignRoster = savedRoster;
        campaignProgress = savedProgress;
    }
    // Copying is deleted so that one store puts the saved state back exactly once.
    ScratchProgressStore(const ScratchProgressStore&) = delete;
    ScratchProgressStore& operator=(const ScratchProgressStore&) = delete;

private:
    CampaignRoster savedRoster;
    CampaignProgress savedProgress;
};

} // namespace

// ============================================================== FINDING

TEST(LevelEntry, FindLevelByNameKeyOrFileName)
{
    const int last = getLevelDataCount() - 1;
    const std::string lastName = getLevelData(last).fileName;
    // Names match regardless of case, with spaces or underscores in place of hyphens, and with or
    // without ".xml". A name that matches no level, the empty name, or ".xml" alone all give -1.
    const struct {
        std::string name;
        int index;
    } cases[] = {
        {"grass-2-01", 1},
        {"GRASS-2-01", 1},
        {"grass 2 01", 1},
        {"grass_2_01", 1},
        {"grass-2-01.xml", 1},  // as the level list prints it
        {"Grass 2 01.XML", 1},
        {"snow-little-creatures", 0},
        {lastName, last},
        {"grass-2-99", -1},
        {"", -1},
        {".xml", -1},
    };
    for (const auto& c : cases) {
        // Quoting the name keeps an empty name visible in the failure message.
        EXPECT_EQ(FindLevel(c.name), c.index) << '"' << c.name << '"';
    }
}

TEST(LevelEntry, EveryNameInTheLevelListFindsItsLevel)
{
    // LogLevelNames writes to standard error, so the list is captured there.
    testing::internal::CaptureStderr();
    LogLevelNames();
    std::istringstream lines(testing::internal::GetCapturedStderr());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        int index = -1;
        std::string name;
        // Each line is read as an index followed by a file name.
        std::istringstream(line) >> index >> name;
        EXPECT_EQ(index, count);
        // The index is right-aligned in four columns and followed by two spaces: 7 gives "   7  "
        // and 12 gives "  12  ".
        EXPECT_EQ(line.substr(0, 6), (count < 10 ? "   " : "  ") + std::to_string(count) + "  ");
        EXPECT_EQ(FindLevel(name), index);
        ++count;
    }
    // Every level is listed exactly once.
    EXPECT_EQ(count, getLevelDataCount());
}

// ============================================================== ENTERING

TEST(LevelEntry, EnterLevelWrapsTheIndexAndLoadsACopy)
{
    const int count = getLevelDataCount();
    const struct {
        int index;
        int loaded;
    } cases[] = {{-1, count - 1}, {count, 0}, {3, 3}, {-count - 2, count - 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // testLevel is set first so the test can check that EnterLevel clears it.
        testLevel = true;
        EnterLevel(c.index, nullptr);
        const LevelData& builtIn = getLevelData(c.loaded);
        EXPECT_FALSE(testLevel);
        EXPECT_EQ(levelIndex, c.loaded);
        EXPECT_EQ(level.fileName, builtIn.fileName);
        // Different addresses show that the global record is a copy, not the built-in record.
        EXPECT_NE(&level.objects, &builtIn.objects);
        EXPECT_EQ(currentItem, nullptr);
        EXPECT_EQ(game.levelIndex, c.loaded);
        EXPECT_EQ(game.map.size, builtIn.playableSize);
        EXPECT_EQ(game.grenades, builtIn.grenades);
        EXPECT_EQ(game.mineDetector, builtIn.mineDetector);
        EXPECT_EQ(game.money, 0);
        EXPECT_EQ(game.tilemap.tiles, builtIn.tiles);
        EXPECT_FALSE(game.actors.empty()) << "at least its border bodies";
        EXPECT_FALSE(game.clockStarted);
    }
    game.clear();
}

TEST(LevelEntry, TheOldLevelIsClearedBeforeItsRecordIsReplaced)
{
    // Level 0 is entered first so that the probe is created under its record.
    EnterLevel(0, nullptr);
    // An actor that reads the level record it was made from as it goes.
    std::string seenOnDeletion;
    Probe& reader = Spawn(game);
    // The probe reads the global record as it is deleted. Seeing level 0's name shows that the
    // actors are cleared before the record is replaced.
    reader.onDelete = [&seenOnDeletion] { seenOnDeletion = level.fileName; };
    EnterLevel(1, nullptr);
    EXPECT_EQ(seenOnDeletion, getLevelData(0).fileName);
    game.clear();
}

TEST(LevelEntry, TheCampaignItemIsKeptAndTheClockRestarts)
{
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const CampaignItem* item = Progress::LevelsForMap(*campaign).front();
    // The clock state is set away from its defaults so that the reset can be seen.
    game.clockStarted = true;
    game.accumulator = 0.5;
    EnterLevel(FindLevel(item->level), item);
    EXPECT_EQ(currentItem, item);
    // The campaign item names its level without the extension.
    EXPECT_EQ(level.fileName, std::string(item->level) + ".xml");
    EXPECT_FALSE(game.clockStarted);
    EXPECT_EQ(game.accumulator, 0.0);
    game.clear();
}

TEST(LevelEntry, LoadingResetsATimePickupsScale)
{
    // The test level is copied straight into the global record, and LoadCurrentLevel loads it
    // without going through EnterLevel.
    level = getTestLevelData();
    game.timer.timeScale = 2.0f;
    LoadCurrentLevel();
    EXPECT_EQ(game.timer.timeScale, 1.0f);
    game.clear();
}

TEST(LevelEntry, TheCamerasStartAtTheFirstPlayerStartOrTheCentre)
{
    LevelData record;
    record.playableSize = {1000.0f, 600.0f};
    // With no objects the start is the centre of the playable area: 1000 × 600 gives (500, 300).
    EXPECT_EQ(LevelStartTarget(record), (Vector2{500.0f, 300.0f}));
    LevelData::Object mark;
    mark.type = Class::Mark;
    mark.position = {1.0f, 2.0f};
    LevelData::Object start;
    start.type = Class::PlayerStartMark;
    start.position = {70.0f, 80.0f};
    LevelData::Object second = start;
    second.position = {90.0f, 100.0f};
    // A plain mark comes first and a second start comes last. Only the first player start sets the
    // target.
    record.objects = {mark, start, second};
    EXPECT_EQ(LevelStartTarget(record), (Vector2{70.0f, 80.0f}));
}

TEST(LevelEntry, LoadingALevelPutsTheTargetAtItsStart)
{
    // The overlay's crosshair stands at the new level's start at once, not
    // where the last level left it.
    for (const char* name : {"hq", "grass-2-01"}) {
        // The target is moved off the map so that a stale value cannot pass.
        target = {-1.0f, -1.0f};
        level = getLevelData(FindLevel(name));
        LoadCurrentLevel();
        EXPECT_EQ(target, LevelStartTarget(level)) << name;
    }
    game.clear();
}

// ============================================================== RESULTS

TEST(LevelEntry, RecordSquadAfterEveryRecruitDiedDropsTheAssignedOnes)
{
    ScratchProgressStore store;
    campaignRoster = {};
    campaignRoster.identities = {{31, "Ada Stone", RecruitRank::Captain, false},
                                 {32, "Ben Hill", RecruitRank::Private, false},
                                 {33, "Cy Ford", RecruitRank::Sergeant, false}};
    // assign(2) returns ids 33 and 31, leaving 32 unassigned.
    campaignRoster.assign(2);  // the two of the highest ranks
    ASSERT_EQ(campaignRoster.assigned, (std::vector<uint64_t>{33, 31}));
    // With no recruit actors in the game, none of the assigned identities is recorded as coming
    // back.
    game.clear();  // no recruit came back

    RecordSquad(true);
    ASSERT_EQ(campaignRoster.identities.size(), 1u);
    EXPECT_EQ(campaignRoster.identities[0].id, 32u);

    CampaignRoster stored;
    IdentityDb ids;
    // Reloading from the scratch store checks that the roster was written, not just changed in
    // memory.
    engine.preferences.loadRoster("morlicet", stored, ids);
    ASSERT_EQ(stored.identities.size(), 1u);
    EXPECT_EQ(stored.identities[0].id, 32u);
    EXPECT_EQ(stored.identities[0].name, "Ben Hill");
}

TEST(LevelEntry, SetLevelsCompletedRewritesTheStoredProgress)
{
    ScratchProgressStore store;
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const std::vector<const CampaignItem*> items = Progress::LevelsForMap(*campaign);
    const int all = static_cast<int>(items.size());
    ASSERT_GT(all, 3);
    const struct {
        int n;
        int finished;
    } cases[] = {{3, 3}, {-2, 0}, {all + 10, all}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        SetLevelsCompleted(c.n);
        EXPECT_EQ(levelsCompleted, c.finished);
        std::vector<std::string> expected;
        for (int i = 0; i < c.finished; ++i) {
            // The expected list is the first `finished` levels in map order.
            expected.emplace_back(items[static_cast<size_t>(i)]->level);
        }
        EXPECT_EQ(campaignProgress.levels, expected);
        CampaignProgress stored;
        engine.preferences.loadProgress("morlicet", stored);
        // The store gives its names back in its own order.
        std::sort(stored.levels.begin(), stored.levels.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored.levels, expected);
    }
}

TEST(LevelEntry, RecordSquadPromotesTheSurvivorsAndDropsTheFallen)
{
    ScratchProgressStore store;
    campaignRoster = {};
    campaignRoster.identities = {{41, "Dee Marsh", RecruitRank::Private, false},
                                 {42, "Eli Brook", RecruitRank::General, false},
                                 {43, "Fay Glen", RecruitRank::Sergeant, false}};
    // assign(3) takes all three identities.
    const std::vector<RecruitIdentity> squad = campaignRoster.assign(3);
    game.clear();
    std::vector<Recruit*> recruits;
    for (const RecruitIdentity& identity : squad) {
        auto recruit = std::make_unique<Recruit>(game, Vector2{100.0f, 100.0f}, 0, identity, false);
        recruit->place();
        recruits.push_back(static_cast<Recruit*>(game.addActor(std::move(recruit))));
    }
    // The fallen recruit stays in the game, so RecordSquad must go by the dead flag, not by
    // whether the actor is present.
    recruits[0]->identity.dead = true;  // fell, not yet removed

    RecordSquad(true);
    game.clear();
    std::vector<RecruitIdentity> expected;
    for (size_t k = 1; k < squad.size(); ++k) {
        expected.push_back(squad[k]);
        // Each survivor is expected one rank up through NextRank.
        expected.back().rank = NextRank(squad[k].rank);
    }
    ASSERT_EQ(campaignRoster.identities.size(), 2u);
    for (const RecruitIdentity& e : expected) {
        const auto found = std::find_if(campaignRoster.identities.begin(), campaignRoster.identities.end(),
                                        [&e](const RecruitIdentity& i) { return i.id == e.id; });
        ASSERT_NE(found, campaignRoster.identities.end()) << e.name;
        EXPECT_EQ(found->rank, e.rank) << e.name << ": a general stays a general";
    }
    CampaignRoster stored;
    IdentityDb ids;
    engine.preferences.loadRoster("morlicet", stored, ids);
    // The store holds the same two survivors.
    EXPECT_EQ(stored.identities.size(), 2u);
}
