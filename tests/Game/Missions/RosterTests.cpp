/*
 * Tests the recruit roster. This covers the rank ladder and its table lookups, IdentityDb handing
 * out numbered and named privates, and CampaignRoster choosing a squad, recording losses, removing
 * the dead, updating entries and merging stored identities. RosterTest resets the shared
 * Random::state96 generator before each test, so the names drawn repeat from test to test.
 * UpcomingNames peeks at the next names by drawing them and then restoring the saved state.
 * Several tests use that peek to predict which name a newcomer gets when surnames clash.
 */
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/IdentityDb.h"
#include "Game/Missions/RecruitRank.h"

#include "Common/Random.h"
#include "Data/Ranks.h"
#include "Data/RecruitNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Ranks

TEST(RosterRank, NextRankClimbsAndStopsAtGeneral)
{
    // Values past General, here 7 and 255 which name no rank, still step to General, so NextRank
    // stays inside the seven ranks for these inputs.
    const struct {
        int rank;
        RecruitRank next;
    } cases[] = {
        {0, RecruitRank::Sergeant}, {1, RecruitRank::Captain}, {2, RecruitRank::Lieutenant},
        {3, RecruitRank::Major},    {4, RecruitRank::Colonel}, {5, RecruitRank::General},
        {6, RecruitRank::General},  {7, RecruitRank::General}, {255, RecruitRank::General},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextRank(static_cast<RecruitRank>(c.rank)), c.next) << "rank " << c.rank;
}

TEST(RosterRank, AbbreviationsAndUnknownValues)
{
    // Rank 7 and 255 fall outside the seven ranks and read "?" instead of indexing past the
    // abbreviations.
    const struct {
        int rank;
        std::string_view text;
    } cases[] = {
        {0, "pv"}, {1, "sgt"}, {2, "cpt"}, {3, "lt"}, {4, "maj"},
        {5, "col"}, {6, "gen"}, {7, "?"},  {255, "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecruitRankAbbreviation(static_cast<RecruitRank>(c.rank)), c.text) << "rank " << c.rank;
}

TEST(RosterRank, SkillsNeverIndexPastTheTable)
{
    // Skills returns a reference into recruitRankSkills, so comparing addresses shows each valid
    // rank maps to its own row. Out-of-range ranks map to row 6, the General row.
    for (int rank = 0; rank < RecruitRankCount; ++rank)
        EXPECT_EQ(&Skills(static_cast<RecruitRank>(rank)), &recruitRankSkills[static_cast<size_t>(rank)]);
    EXPECT_EQ(&Skills(static_cast<RecruitRank>(7)), &recruitRankSkills[6]);
    EXPECT_EQ(&Skills(static_cast<RecruitRank>(255)), &recruitRankSkills[6]);
}

TEST(RosterRank, StoredNumbersClampIntoTheRanks)
{
    // ClampRank works on the stored 64-bit value itself, so negatives become Private and anything
    // above 6 becomes General, whatever its low byte is.
    const struct {
        int64_t stored;
        RecruitRank rank;
    } cases[] = {
        {std::numeric_limits<int64_t>::min(), RecruitRank::Private},
        {-1, RecruitRank::Private},
        {0, RecruitRank::Private},
        {3, RecruitRank::Lieutenant},
        {6, RecruitRank::General},
        {7, RecruitRank::General},
        {263, RecruitRank::General}, // its low byte would read 7
        {std::numeric_limits<int64_t>::max(), RecruitRank::General},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampRank(c.stored), c.rank) << c.stored;
}

// ---------------------------------------------------------------------------
// Identities and the roster

std::string Surname(const std::string& name)
{
    // The surname is the text after the last space, and a name with no space is its own surname.
    const size_t space = name.rfind(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

// The last field is the dead flag, which recordLosses and update set in the tests below.
RecruitIdentity RosterIdentity(uint64_t id, std::string name, RecruitRank rank = RecruitRank::Private)
{
    return {id, std::move(name), rank, false};
}

std::vector<uint64_t> Ids(const std::vector<RecruitIdentity>& identities)
{
    std::vector<uint64_t> ids;
    for (const RecruitIdentity& identity : identities)
        ids.push_back(identity.id);
    return ids;
}

// Every test starts the name generator from the same state, and can look
// ahead at the names it is about to give.
class RosterTest : public ::testing::Test {
protected:
    // Every test therefore gets the same sequence of names from GenerateRecruitName.
    void SetUp() override { Random::state96 = Random::Xorshift96{}; }

    static std::vector<std::string> UpcomingNames(int count)
    {
        // Drawing advances the shared generator, so it is saved and restored, leaving the next
        // getIdentity calls to draw these same names in order.
        const Random::Xorshift96 saved = Random::state96;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(GenerateRecruitName());
        Random::state96 = saved;
        return names;
    }

    IdentityDb source;
    CampaignRoster roster;
};

TEST_F(RosterTest, GetIdentityNumbersAndNamesANewPrivate)
{
    // Starting at 41 shows each identity takes nextId and advances it by one.
    source.nextId = 41;
    const std::vector<std::string> names = UpcomingNames(2);

    const RecruitIdentity first = source.getIdentity();
    const RecruitIdentity second = source.getIdentity();

    EXPECT_EQ(first.id, 41u);
    EXPECT_EQ(second.id, 42u);
    EXPECT_EQ(source.nextId, 43u);
    EXPECT_EQ(first.name, names[0]);
    EXPECT_EQ(second.name, names[1]);
    EXPECT_EQ(first.rank, RecruitRank::Private);
    EXPECT_FALSE(first.dead);
}

TEST_F(RosterTest, AssignHandsOutTheHighestRanksAndKeepsTheSortedOrder)
{
    // Two captains, a private and a sergeant. assigned starts with a stale id 99 that assign must
    // replace.
    roster.identities = {RosterIdentity(1, "A a", RecruitRank::Captain), RosterIdentity(2, "B b"),
                         RosterIdentity(3, "C c", RecruitRank::Captain), RosterIdentity(4, "D d", RecruitRank::Sergeant)};
    roster.assigned = {99};

    // assign keeps the identities sorted by rank, lowest first with ties in input order: 2, 4, 1,
    // 3. The squad is the last two, 1 and 3, whose ids become the assigned list.
    const std::vector<RecruitIdentity> squad = roster.assign(2, source);

    EXPECT_EQ(Ids(squad), (std::vector<uint64_t>{1, 3}));
    EXPECT_EQ(Ids(roster.identities), (std::vector<uint64_t>{2, 4, 1, 3}));
    EXPECT_EQ(roster.assigned, (std::vector<uint64_t>{1, 3}));
    // nextId is still at its starting value of 1, so the roster was large enough and no identity
    // was drawn.
    EXPECT_EQ(source.nextId, 1u); // nobody new was needed
}

TEST_F(RosterTest, AnEmptyRosterIsFilledWithNewPrivatesOfDistinctSurnames)
{
    // With no veterans, all three squad members are drawn from source.
    const std::vector<RecruitIdentity> squad = roster.assign(3, source);

    ASSERT_EQ(squad.size(), 3u);
    EXPECT_EQ(Ids(roster.identities), Ids(squad));
    EXPECT_EQ(roster.assigned, Ids(squad));
    std::set<std::string> surnames;
    uint64_t previous = 0;
    for (const RecruitIdentity& identity : squad) {
        EXPECT_EQ(identity.rank, RecruitRank::Private);
        EXPECT_GT(identity.id, previous);
        previous = identity.id;
        surnames.insert(Surname(identity.name));
    }
    EXPECT_EQ(squad.front().id, 1u);
    EXPECT_EQ(surnames.size(), 3u);
    // This holds only if the last draw was kept, since a rejected draw also uses up an id.
    EXPECT_EQ(source.nextId, squad.back().id + 1);
}

TEST_F(RosterTest, ATopUpComesAfterTheVeteransAndTheSquadIsTheLastN)
{
    roster.identities = {RosterIdentity(7, "Old Timer", RecruitRank::Major), RosterIdentity(8, "Young Gun")};
    source.nextId = 20;

    // The veterans are sorted by rank, so the private 8 comes before the major 7. The one
    // newcomer, drawn from nextId 20 upwards, is appended after them, and the squad of three is
    // the whole roster.
    const std::vector<RecruitIdentity> squad = roster.assign(3, source);

    ASSERT_EQ(roster.identities.size(), 3u);
    EXPECT_EQ(roster.identities[0].id, 8u);
    EXPECT_EQ(roster.identities[1].id, 7u);
    EXPECT_GE(roster.identities[2].id, 20u);
    EXPECT_EQ(Ids(squad), Ids(roster.identities));
}

TEST_F(RosterTest, ANewcomerWhoseSurnameIsTakenIsRedrawn)
{
    // Each case gives the veterans names whose surnames block some of the eight peeked names. The
    // newcomer must get the first peeked name whose surname is free.
    const std::vector<std::string> upcoming = UpcomingNames(8);
    // A name without a space is its own surname.
    const std::vector<std::vector<std::string>> rosters = {
        {"Old " + Surname(upcoming[0])},
        {Surname(upcoming[0])},
        {"Old " + Surname(upcoming[0]), "Older " + Surname(upcoming[1])},
        {"Nobody Likeyou"},
    };
    for (const std::vector<std::string>& names : rosters) {
        // Each case restarts the generator so the peeked list applies to it again.
        Random::state96 = Random::Xorshift96{};
        IdentityDb fresh;
        CampaignRoster veterans;
        std::set<std::string> taken;
        for (size_t i = 0; i < names.size(); ++i) {
            veterans.identities.push_back(RosterIdentity(1000 + i, names[i]));
            taken.insert(Surname(names[i]));
        }
        size_t expected = 0;
        // expected is the index of the first peeked name whose surname is free. With surnames of
        // upcoming[0] and upcoming[1] taken it is at least 2.
        while (taken.count(Surname(upcoming[expected])))
            ++expected;

        // Asking for one more than the veterans forces exactly one newcomer.
        veterans.assign(static_cast<int>(names.size()) + 1, fresh);

        const RecruitIdentity& newcomer = veterans.identities.back();
        EXPECT_EQ(newcomer.name, upcoming[expected]) << names.front();
        // Ids start at 1 and every rejected draw used one, so the draw kept at index expected has
        // id expected + 1.
        EXPECT_EQ(newcomer.id, expected + 1) << "each redraw uses up an id";
        EXPECT_EQ(fresh.nextId, expected + 2);
    }
}

TEST_F(RosterTest, AfterTwentyRedrawsTheTwentyFirstDrawIsTakenAnyway)
{
    // All 21 peeked surnames are taken, so every draw clashes. After twenty redraws the 21st,
    // upcoming[20], is kept anyway with id 21, leaving nextId at 22.
    const std::vector<std::string> upcoming = UpcomingNames(21);
    for (size_t i = 0; i < upcoming.size(); ++i)
        roster.identities.push_back(RosterIdentity(500 + i, "Veteran " + Surname(upcoming[i])));

    roster.assign(22, source);

    ASSERT_EQ(roster.identities.size(), 22u);
    EXPECT_EQ(roster.identities.back().name, upcoming[20]);
    EXPECT_EQ(roster.identities.back().id, 21u);
    EXPECT_EQ(source.nextId, 22u);
}

TEST_F(RosterTest, AssigningNoneClearsTheAssignedIds)
{
    roster.identities = {RosterIdentity(1, "A a")};
    roster.assigned = {1};
    // Zero and negative counts both give an empty squad and clear assigned, while identities are
    // left as they are.
    for (const int n : {0, -2}) {
        EXPECT_TRUE(roster.assign(n, source).empty());
        EXPECT_TRUE(roster.assigned.empty());
        EXPECT_EQ(roster.identities.size(), 1u);
    }
}

TEST_F(RosterTest, LossesMarkOnlyAssignedIdentitiesThatDidNotSurvive)
{
    // Each case gets a new roster, because assign reorders identities and recordLosses sets flags.
    const auto fresh = [] {
        CampaignRoster r;
        r.identities = {RosterIdentity(1, "A a", RecruitRank::Captain), RosterIdentity(2, "B b"),
                        RosterIdentity(3, "C c", RecruitRank::Captain), RosterIdentity(4, "D d", RecruitRank::Sergeant)};
        return r;
    };
    const auto deadIds = [](const CampaignRoster& r) {
        std::vector<uint64_t> ids;
        for (const RecruitIdentity& identity : r.identities) {
            if (identity.dead)
                ids.push_back(identity.id);
        }
        return ids;
    };
    // With assign 2 the squad is the two captains, ids 1 and 3. Any squad member missing from
    // survivors is marked dead, and identities outside the squad never are.
    const struct {
        int assign;
        std::vector<uint64_t> survivors;
        std::vector<uint64_t> dead;
    } cases[] = {
        {2, {1}, {3}},
        {2, {1, 3}, {}},
        {2, {}, {1, 3}},
        {2, {2, 4}, {1, 3}}, // survivors who were not sent change nothing
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        CampaignRoster r = fresh();
        r.assign(c.assign, source);
        r.recordLosses(c.survivors);
        EXPECT_EQ(deadIds(r), c.dead);
    }
}

TEST_F(RosterTest, RemoveDeadKeepsTheOrderOfTheLiving)
{
    roster.identities = {RosterIdentity(1, "A a"), RosterIdentity(2, "B b"), RosterIdentity(3, "C c"), RosterIdentity(4, "D d")};
    // All four are privates, so sorting keeps the order 1 to 4 and all four are assigned.
    // Survivors {1, 4} leave 2 and 3 dead, and removeDead drops them without touching assigned.
    roster.assign(4, source);
    roster.recordLosses({1, 4});
    roster.removeDead();

    EXPECT_EQ(Ids(roster.identities), (std::vector<uint64_t>{1, 4}));
    EXPECT_EQ(roster.assigned, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(RosterTest, RecordLossesMarksEveryIdentitySharingAnAssignedId)
{
    // Duplicate ids: every identity whose id is assigned and not among the survivors is marked, so
    // both entries with id 5 die.
    roster.identities = {RosterIdentity(5, "Twin One"), RosterIdentity(5, "Twin Two"), RosterIdentity(6, "Other Guy")};
    roster.assigned = {5};
    roster.recordLosses({6});

    EXPECT_TRUE(roster.identities[0].dead);
    EXPECT_TRUE(roster.identities[1].dead);
    EXPECT_FALSE(roster.identities[2].dead);
}

TEST_F(RosterTest, UpdateCopiesRankAndDeathIntoTheFirstMatchOnly)
{
    roster.identities = {RosterIdentity(5, "Twin One"), RosterIdentity(5, "Twin Two"), RosterIdentity(6, "Other Guy")};

    // update copies rank and dead, but not the name, into the first identity with that id. An
    // unknown id changes nothing.
    roster.update({5, "Renamed", RecruitRank::Major, true});
    roster.update({77, "Stranger", RecruitRank::General, true});

    EXPECT_EQ(roster.identities[0].name, "Twin One");
    EXPECT_EQ(roster.identities[0].rank, RecruitRank::Major);
    EXPECT_TRUE(roster.identities[0].dead);
    EXPECT_EQ(roster.identities[1].rank, RecruitRank::Private);
    EXPECT_FALSE(roster.identities[1].dead);
    EXPECT_EQ(roster.identities[2].rank, RecruitRank::Private);
    EXPECT_FALSE(roster.identities[2].dead);
}

// A store locked at start-up is loaded late: the stored veterans come first
// and keep their ids; this run's recruits follow, renumbered where the file
// uses their id already.
TEST_F(RosterTest, TakeInStoredPutsTheVeteransFirstAndRenumbersClashingIds)
{
    // Two of this run's ids, 1 and 2, also appear among the stored identities; 7 does not.
    roster.identities = {RosterIdentity(1, "New One"), RosterIdentity(2, "New Two", RecruitRank::Sergeant),
                         RosterIdentity(7, "New Three")};
    source.nextId = 10; // raised by the late load above the stored ids 1, 2, 9

    // Stored identities go first, in their given order and with their ids. This run's recruits
    // follow in their order: the clashing ones are renumbered from source.nextId, so 1 becomes 10
    // and 2 becomes 11, while 7 keeps its id.
    roster.takeInStored({RosterIdentity(9, "Old Nine", RecruitRank::Major), RosterIdentity(2, "Old Two"),
                         RosterIdentity(1, "Old One", RecruitRank::General)},
                        source);

    EXPECT_EQ(Ids(roster.identities), (std::vector<uint64_t>{9, 2, 1, 10, 11, 7}));
    std::vector<std::string> names;
    for (const RecruitIdentity& identity : roster.identities)
        names.push_back(identity.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Old Nine", "Old Two", "Old One", "New One", "New Two", "New Three"}));
    // Renumbering keeps the recruit's rank, so New Two is still a Sergeant.
    EXPECT_EQ(roster.identities[4].rank, RecruitRank::Sergeant);
    // Two renumberings moved nextId from 10 to 12.
    EXPECT_EQ(source.nextId, 12u);
}

} // namespace
