// The level report's notes on levels built by hand, and its lines for a
// campaign that does not exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/LevelData.h"
#include "Game/LevelReport.h"

namespace {

using Notes = std::vector<std::string>;

LevelData::Object ReportObject(Class type, int32_t id, Vector2 position = {},
                         std::vector<LevelData::Property> properties = {})
{
    LevelData::Object object;
    object.type = type;
    object.id = id;
    object.position = position;
    object.properties = std::move(properties);
    return object;
}

// A level with a start mark and both triggers, so that only the notes
// under test show.
LevelData Complete()
{
    LevelData level;
    level.objects = {ReportObject(Class::PlayerStartMark, 1), ReportObject(Class::TriggerWin, 2), ReportObject(Class::TriggerLose, 3)};
    return level;
}

TEST(LevelReport, AnEmptyLevelMissesStartWinAndLose)
{
    EXPECT_EQ(LevelReportNotes(LevelData{}), (Notes{"NO START MARK", "NO WIN", "NO LOSE"}));
    EXPECT_EQ(LevelReportNotes(Complete()), Notes{});
}

TEST(LevelReport, UnresolvedLinks)
{
    struct Case {
        std::vector<std::string_view> values;
        Notes notes;
    };
    const std::vector<Case> cases = {
        {{"0", "-4", "none", ""}, {}},               // no link at all
        {{"2", "0003"}, {}},                         // objects that exist
        {{"99"}, {"1 unresolved link"}},
        {{"99", "98abc"}, {"2 unresolved links"}},   // digits then other characters
        {{"99999999999"}, {}},                       // beyond 32 bits
    };
    for (const Case& c : cases) {
        LevelData level = Complete();
        std::vector<LevelData::Property> links;
        for (const std::string_view value : c.values) links.push_back({PropertyName::LinkTrigger, value});
        level.objects.push_back(ReportObject(Class::TriggerDelay, 4, {}, links));
        EXPECT_EQ(LevelReportNotes(level), c.notes) << c.values.front();
    }
    // Only link keys count.
    LevelData level = Complete();
    level.objects.push_back(ReportObject(Class::TriggerDelay, 4, {}, {{PropertyName::Delay, "99"}}));
    EXPECT_EQ(LevelReportNotes(level), Notes{});
}

// A saucer level without crates: generator 10 hosted by saucer 11.
LevelData SaucerLevel(std::string_view golden = "0")
{
    LevelData level = Complete();
    level.objects.push_back(ReportObject(Class::TriggerDestroyEnemyGenerators, 9));
    level.objects.push_back(ReportObject(Class::EnemyGenerator, 10, {}, {{PropertyName::LinkHost, "11"}}));
    level.objects.push_back(ReportObject(Class::Saucer, 11, {500.0f, 500.0f},
                                   {{PropertyName::Golden, golden}, {PropertyName::Energy, "2"}}));
    return level;
}

TEST(LevelReport, SaucerReach)
{
    EXPECT_EQ(LevelReportNotes(SaucerLevel()), Notes{"NO CRATE AND NO BLAST IN REACH"});
    EXPECT_EQ(LevelReportNotes(SaucerLevel("true")), Notes{});  // the golden saucer is no target

    LevelData crate = SaucerLevel();
    crate.objects.push_back(ReportObject(Class::PickupGrenades, 20));
    EXPECT_EQ(LevelReportNotes(crate), Notes{});

    LevelData car = SaucerLevel();
    car.objects.push_back(ReportObject(Class::Car, 20));
    EXPECT_EQ(LevelReportNotes(car), Notes{"no crate, a vehicle can be driven at the saucers"});

    LevelData barrel = SaucerLevel();
    barrel.objects.push_back(ReportObject(Class::Barrel, 20, {520.0f, 520.0f}));
    EXPECT_EQ(LevelReportNotes(barrel), Notes{"no crate, blasts reach the saucers"});

    LevelData farMine = SaucerLevel();
    farMine.objects.push_back(ReportObject(Class::Mine, 20, {2000.0f, 2000.0f}));
    EXPECT_EQ(LevelReportNotes(farMine), Notes{"NO CRATE AND NO BLAST IN REACH"});

    // An air strike blasts at its targets, not where it stands.
    LevelData strike = SaucerLevel();
    strike.objects.push_back(ReportObject(Class::AirStrike, 20, {2000.0f, 2000.0f}, {{PropertyName::LinkTarget3, "21"}}));
    strike.objects.push_back(ReportObject(Class::Mark, 21, {500.0f, 480.0f}));
    EXPECT_EQ(LevelReportNotes(strike), Notes{"no crate, blasts reach the saucers"});

    // A saucer tougher than a grenade's blast is out of reach.
    LevelData tough = barrel;
    tough.objects[5].properties[1].value = "3";
    EXPECT_EQ(LevelReportNotes(tough), Notes{"NO CRATE AND NO BLAST IN REACH"});
}

TEST(LevelReport, UnknownCampaign)
{
    EXPECT_EQ(LevelReport("nosuch"), Notes{"level report: no campaign named 'nosuch'"});
}

}  // namespace
