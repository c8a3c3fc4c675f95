/*
 * Pins the two built-in campaigns that FindCampaign and campaignData expose. It fixes their step
 * counts, chosen levels, scene steps, map points and marker scale, and the rules their item flags
 * follow. Each test looks a campaign up by name and walks its items in stored order. It
 * cross-checks them against the built-in level list (getLevelData) and the cutscene catalog
 * (FindCutscene). IsBuiltInLevel is the only helper: it turns a campaign's level name into the
 * level list's file name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "Data/Campaigns.h"
#include "Data/Cutscenes.h"
#include "Data/LevelData.h"

namespace {

// Searches the built-in level list one entry at a time and stops at the first match. It returns
// false when the list is empty or nothing matches.
bool IsBuiltInLevel(std::string_view level)
{
    // Campaign items name levels without an extension, so "grass-tutorial" matches only an entry
    // whose fileName is exactly "grass-tutorial.xml", every byte and case included.
    const std::string fileName = std::string(level) + ".xml";
    for (int index = 0; index < getLevelDataCount(); ++index) {
        if (getLevelData(index).fileName == fileName) return true;
    }
    return false;
}

TEST(CatalogCampaigns, MainCampaignHasItsStepsAndMap)
{
    // FindCampaign yields null for an unknown name, so the ASSERT ends the test before any
    // dereference below.
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->name, "morlicet");
    // The 61 items are 53 played levels plus the 8 scene steps counted in the tests further down.
    ASSERT_EQ(campaign->items.size(), 61u);
    EXPECT_EQ(campaign->items.front().level, "grass-tutorial");
    EXPECT_EQ(campaign->items[22].level, "grass-stayin'-alive");
    EXPECT_EQ(campaign->items[60].level, "grass-take-me-to-your-leader-");
    EXPECT_TRUE(campaign->items[60].mission);

    // There are 58 points against 61 items, so points are not one per item; only the count and
    // three samples are fixed here.
    ASSERT_EQ(campaign->mapPoints.size(), 58u);
    EXPECT_EQ(campaign->mapPoints.front(), Vector2(27.0f, 53.0f));
    EXPECT_EQ(campaign->mapPoints[2], Vector2(160.35f, 42.93f));
    EXPECT_EQ(campaign->mapPoints.back(), Vector2(456.0f, 456.0f));

    // Two float steps under 0.75.
    const float oneBelow = std::nextafter(0.75f, 0.0f);
    // EXPECT_EQ on floats is exact, so a scale stored as 0.75 or as one step below it fails here.
    EXPECT_EQ(campaign->markerScale, std::nextafter(oneBelow, 0.0f));
}

TEST(CatalogCampaigns, MainCampaignScenesInOrder)
{
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    // Each row gives an item index, the headquarters level that hosts the scene there, and the
    // cutscene it plays.
    const struct {
        size_t index;
        std::string_view level;
        std::string_view cutscene;
    } scenes[] = {
        {1, "hq", "hq-plan9"},          {7, "hq", "hq-minedetector"},  {11, "hq", "hq-equipment"},
        {17, "hq-money", "hq-money1"},  {24, "hq", "hq-captured"},     {26, "hq", "hq-mutatesheep"},
        {29, "hq-weather", "hq-weather"}, {59, "hq-score", "hq-mothership"},
    };
    size_t sceneCount = 0;
    // Counting every scene item first makes the table complete: a ninth scene anywhere fails the
    // count even when all eight listed indices match.
    for (const CampaignItem& item : campaign->items) sceneCount += item.scene ? 1 : 0;
    EXPECT_EQ(sceneCount, std::size(scenes));
    for (const auto& scene : scenes) {
        const CampaignItem& item = campaign->items[scene.index];
        EXPECT_TRUE(item.scene) << scene.index;
        EXPECT_EQ(item.level, scene.level) << scene.index;
        EXPECT_EQ(item.cutscene, scene.cutscene) << scene.index;
    }
}

TEST(CatalogCampaigns, DeveloperCampaignOrdersTheNumberedMissions)
{
    const Campaign* campaign = FindCampaign("developer");
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->items.size(), 61u);
    EXPECT_EQ(campaign->items[0].level, "menu");
    EXPECT_EQ(campaign->items[1].level, "grass-tutorial");
    for (int number = 1; number <= 25; ++number) {
        // The zero pad applies only below 10: number 3 gives "grass-2-03" at index 4, and number
        // 25 gives "grass-2-25" at index 26.
        const std::string level = "grass-2-" + std::string(number < 10 ? "0" : "") + std::to_string(number);
        EXPECT_EQ(campaign->items[static_cast<size_t>(number) + 1].level, level);
    }
    EXPECT_EQ(campaign->items[59].level, "hq-score");
    EXPECT_EQ(campaign->items[59].cutscene, "hq-mothership");
    EXPECT_EQ(campaign->items[60].level, "grass-take-me-to-your-leader-");

    // It holds the same eight scenes as the main campaign.
    std::set<std::string_view> developerScenes;
    std::set<std::string_view> mainScenes;
    for (const CampaignItem& item : campaign->items) {
        if (item.scene) developerScenes.insert(item.cutscene);
    }
    for (const CampaignItem& item : FindCampaign("morlicet")->items) {
        if (item.scene) mainScenes.insert(item.cutscene);
    }
    EXPECT_EQ(developerScenes, mainScenes);

    ASSERT_EQ(campaign->mapPoints.size(), 58u);
    EXPECT_EQ(campaign->mapPoints[0], Vector2(32.0f, 36.0f));
    EXPECT_EQ(campaign->mapPoints[29], Vector2(118.8f, 398.1f));
    // Points 30 to 57 lie on a diagonal 8 apart: k = 30 gives (240, 240), and k = 57 gives 240 + 8
    // * 27 = 456.
    for (size_t k = 30; k < 58; ++k) {
        const float expected = 240.0f + 8.0f * static_cast<float>(k - 30);
        EXPECT_EQ(campaign->mapPoints[k], Vector2(expected, expected)) << k;
    }
    // One float step below 0.75 here, where the main campaign is two steps below.
    EXPECT_EQ(campaign->markerScale, std::nextafter(0.75f, 0.0f));
}

// The flags follow from the kind of step, in both campaigns: scenes open
// and are not missions, the first step or two are plain levels.
TEST(CatalogCampaigns, ItemFlagsFollowTheKindOfStep)
{
    // plainLevels is the number of leading non-scene items that are not missions: 1 in the main
    // campaign, and 2 in the developer one, whose items 0 and 1 are "menu" and "grass-tutorial".
    const struct {
        std::string_view name;
        size_t plainLevels;
    } campaigns[] = {{"morlicet", 1}, {"developer", 2}};
    const std::set<std::string_view> headquarters = {"hq", "hq-money", "hq-weather", "hq-score"};

    for (const auto& expected : campaigns) {
        const Campaign* campaign = FindCampaign(expected.name);
        ASSERT_NE(campaign, nullptr) << expected.name;
        for (size_t index = 0; index < campaign->items.size(); ++index) {
            const CampaignItem& item = campaign->items[index];
            SCOPED_TRACE(testing::Message() << expected.name << " item " << index << " " << item.level);
            // Both scene and opening follow only from whether a cutscene name is present.
            EXPECT_EQ(item.scene, !item.cutscene.empty());
            EXPECT_EQ(item.opening, item.scene);
            if (item.scene) {
                EXPECT_FALSE(item.mission);
                EXPECT_TRUE(headquarters.contains(item.level));
            } else {
                // In the developer campaign, items 0 and 1 must have mission false and item 2 must
                // have it true; the same rule flips at index 1 in the main campaign.
                EXPECT_EQ(item.mission, index >= expected.plainLevels);
            }
        }
    }
}

// Every step refers to content that exists: a built-in level and, for a
// scene, a cutscene that ends the level it plays in.
TEST(CatalogCampaigns, StepsReferToExistingLevelsAndScenes)
{
    // Walks every entry of campaignData, not just the two campaigns looked up by name elsewhere.
    for (const Campaign& campaign : campaignData) {
        for (const CampaignItem& item : campaign.items) {
            SCOPED_TRACE(testing::Message() << campaign.name << " " << item.level);
            EXPECT_TRUE(IsBuiltInLevel(item.level));
            if (!item.scene) continue;
            const Cutscene* cutscene = FindCutscene(item.cutscene);
            // An ASSERT inside the loop ends the whole test at the first missing cutscene.
            ASSERT_NE(cutscene, nullptr);
            EXPECT_TRUE(cutscene->endsLevel);
            EXPECT_TRUE(cutscene->modal);
            EXPECT_TRUE(cutscene->skippable);
        }
    }
}

TEST(CatalogCampaigns, MainCampaignPlaysEachLevelOnce)
{
    std::set<std::string_view> missions;
    size_t levels = 0;
    for (const CampaignItem& item : FindCampaign("morlicet")->items) {
        if (item.scene) continue;
        ++levels;
        // insert() reports false for a level already in the set, so any repeated level fails here.
        EXPECT_TRUE(missions.insert(item.level).second) << item.level;
    }
    // 53 = 61 items minus the 8 scene steps.
    EXPECT_EQ(levels, 53u);
}

TEST(CatalogCampaigns, LookupIsExactAndFindsNothingForOtherNames)
{
    ASSERT_EQ(campaignData.size(), 2u);
    EXPECT_EQ(FindCampaign("morlicet"), &campaignData[0]);
    EXPECT_EQ(FindCampaign("developer"), &campaignData[1]);
    // Case, a trailing space, a prefix and an extra letter all miss, so the lookup does no
    // folding, trimming or partial matching.
    for (std::string_view name : {"Morlicet", "", "morlicet ", "morlice", "morliceta", "DEVELOPER"}) {
        EXPECT_EQ(FindCampaign(name), nullptr) << '"' << name << '"';
    }
    // A key cut out of a longer text still matches by its own bytes.
    const std::string text = "the morlicet campaign";
    // substr(4, 8) is "morlicet", and the byte right after it in the view's storage is a space. So
    // the lookup must honour the view's length rather than read on to a terminator.
    EXPECT_EQ(FindCampaign(std::string_view(text).substr(4, 8)), &campaignData[0]);
}

}  // namespace
