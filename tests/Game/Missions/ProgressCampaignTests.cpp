/*
 * Checks the campaign progress rules: which levels count as finished, which items appear on the
 * map, which item opens next, and which level is final. Small helpers build a Campaign from Level
 * and Scene items, and a CampaignProgress from a list of finished names, so each test can state
 * its cases as data. The last test plays the shipped campaign through. It wins each level
 * NextOpeningItem offers until that returns null, then checks the walk against LevelsForMap.
 */
#include "Game/Missions/CampaignProgress.h"

#include "Data/Campaigns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds an item the tests treat as a playable level. Only such items are kept by LevelsForMap,
// matched by FinalLevel and counted as finished.
CampaignItem Level(std::string_view level)
{
    return {level, {}, false, false, true};
}

// Builds a scene with the "talk" text. The opening flag decides whether NextOpeningItem may stop
// on it after a finished level when scenes are not skipped.
CampaignItem Scene(std::string_view level, bool opening)
{
    return {level, "talk", true, opening, false};
}

Campaign Steps(std::vector<CampaignItem> items)
{
    Campaign campaign;
    campaign.name = "test";
    campaign.items = std::move(items);
    return campaign;
}

// The finished list is taken exactly as given, in that order and with no deduplication, so a case
// can list levels out of campaign order.
CampaignProgress Finished(std::vector<std::string> levels)
{
    CampaignProgress progress;
    progress.levels = std::move(levels);
    return progress;
}

// The level name of an item, "-" for none, so that a failure reads plainly.
std::string_view Name(const CampaignItem* item)
{
    return item ? item->level : "-";
}

// finishLevel ignores a repeat. hasFinishedLevel matches whole names exactly, so a prefix, a
// trailing blank, another letter case and the empty name all miss.
TEST(ProgressCampaign, FinishLevelKeepsOneEntryPerExactName)
{
    CampaignProgress progress;
    progress.finishLevel("level01");
    progress.finishLevel("level02");
    progress.finishLevel("level01");

    // The repeated level01 keeps its first place rather than moving behind level02.
    EXPECT_EQ(progress.levels, (std::vector<std::string>{"level01", "level02"}));
    EXPECT_TRUE(progress.hasFinishedLevel("level02"));
    EXPECT_FALSE(progress.hasFinishedLevel("level0"));
    EXPECT_FALSE(progress.hasFinishedLevel("level01 "));
    EXPECT_FALSE(progress.hasFinishedLevel("LEVEL01"));
    EXPECT_FALSE(progress.hasFinishedLevel(""));
}

TEST(ProgressCampaign, LevelsForMapLeavesOutScenes)
{
    const Campaign campaign = Steps({Scene("hq", true), Level("a"), Scene("hq", false), Level("b")});
    // LevelsForMap returns pointers into campaign.items, so the checks compare addresses and the
    // campaign must outlive the vector.
    const std::vector<const CampaignItem*> levels = Progress::LevelsForMap(campaign);

    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], &campaign.items[1]);
    EXPECT_EQ(levels[1], &campaign.items[3]);
}

TEST(ProgressCampaign, NextOpeningItemFollowsTheLastFinishedLevel)
{
    const Campaign campaign = Steps({Scene("intro", true), Level("a"), Scene("briefing", true), Level("b"),
                                     Scene("chatter", false), Level("c")});
    // skipping is the expected item when the third argument is true and scenes are passed over.
    // stopping is the expected item when it is false and an opening scene may be returned.
    const struct {
        std::vector<std::string> finished;
        std::string_view skipping;
        std::string_view stopping;
    } cases[] = {
        {{}, "a", "intro"},
        {{"a"}, "b", "briefing"},
        {{"b"}, "c", "c"},               // a never won does not pull it back
        {{"b", "a"}, "c", "c"},          // campaign order counts, not the order won
        {{"c"}, "-", "-"},               // the last item is finished
        {{"elsewhere"}, "a", "intro"},   // no level of this campaign
        {{"intro", "briefing"}, "a", "intro"}, // scenes never count as finished
    };
    // Trace for {"a"}: the item after a is the opening scene briefing, so stopping returns it
    // while skipping goes on to b. With nothing finished, both start from the first item.
    for (const auto& c : cases) {
        const CampaignProgress progress = Finished(c.finished);
        EXPECT_EQ(Name(Progress::NextOpeningItem(progress, campaign, true)), c.skipping)
            << ::testing::PrintToString(c.finished);
        EXPECT_EQ(Name(Progress::NextOpeningItem(progress, campaign, false)), c.stopping)
            << ::testing::PrintToString(c.finished);
    }
}

// An empty campaign gives null whatever is finished. With nothing finished and scenes not skipped,
// the first item comes back even though hq is not an opening scene. After the last level, only an
// opening scene that follows it is returned.
TEST(ProgressCampaign, NextOpeningItemAtTheEdgesOfACampaign)
{
    const Campaign empty = Steps({});
    const Campaign scenesOnly = Steps({Scene("hq", false), Scene("hq2", true)});
    const Campaign trailingScene = Steps({Level("a"), Scene("farewell", false)});
    const Campaign trailingOpening = Steps({Level("a"), Scene("farewell", true)});

    EXPECT_EQ(Progress::NextOpeningItem(Finished({}), empty, true), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({}), empty, false), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({"a"}), empty, false), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({}), scenesOnly, true), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({}), scenesOnly, false), &scenesOnly.items[0]);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({"a"}), trailingScene, true), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({"a"}), trailingScene, false), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({"a"}), trailingOpening, true), nullptr);
    EXPECT_EQ(Progress::NextOpeningItem(Finished({"a"}), trailingOpening, false), &trailingOpening.items[1]);
}

// The last non-scene item here is b at index 1, even though a scene also named b follows it.
// IsFinalLevel compares names exactly, and is false for any name when the campaign has no level,
// the empty name included.
TEST(ProgressCampaign, FinalLevelIsTheLastItemThatIsNoScene)
{
    const Campaign endsWithScene = Steps({Level("a"), Level("b"), Scene("b", false), Scene("party", true)});
    const Campaign scenesOnly = Steps({Scene("hq", true)});
    const Campaign empty = Steps({});

    EXPECT_EQ(Progress::FinalLevel(endsWithScene), &endsWithScene.items[1]);
    EXPECT_TRUE(Progress::IsFinalLevel(endsWithScene, "b"));
    EXPECT_FALSE(Progress::IsFinalLevel(endsWithScene, "a"));
    EXPECT_FALSE(Progress::IsFinalLevel(endsWithScene, "party"));
    EXPECT_FALSE(Progress::IsFinalLevel(endsWithScene, "b "));
    EXPECT_EQ(Progress::FinalLevel(scenesOnly), nullptr);
    EXPECT_FALSE(Progress::IsFinalLevel(scenesOnly, "hq"));
    EXPECT_EQ(Progress::FinalLevel(empty), nullptr);
    EXPECT_FALSE(Progress::IsFinalLevel(empty, ""));
}

// Winning each level the campaign offers, in turn, walks the whole map in
// order and ends on the final level.
TEST(ProgressCampaign, PlayingThroughTheMainCampaignVisitsEveryMapLevel)
{
    // Uses the shipped campaign data, so this test fails if that campaign's items stop forming a
    // chain the walk can follow.
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const std::vector<const CampaignItem*> map = Progress::LevelsForMap(*campaign);
    ASSERT_FALSE(map.empty());

    CampaignProgress progress;
    std::vector<const CampaignItem*> played;
    // With scenes skipped each returned item is a level. Finishing it moves the next call on, and
    // null ends the loop.
    while (const CampaignItem* next = Progress::NextOpeningItem(progress, *campaign, true)) {
        // Stops a campaign whose next item never advances from looping forever; at most one entry
        // more than the map is allowed before failing.
        ASSERT_LE(played.size(), map.size()) << "the walk does not end";
        played.push_back(next);
        progress.finishLevel(next->level);
    }

    // Pointer equality: the walk must visit the very items LevelsForMap lists, in the same order
    // and with none repeated.
    EXPECT_EQ(played, map);
    EXPECT_TRUE(Progress::IsFinalLevel(*campaign, played.back()->level));
}

} // namespace
