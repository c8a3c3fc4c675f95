// Air strikes: one plane per 200-unit band that holds a target, the sweep
// from 250 left of the map at 200 a second, bombs left as it passes the
// marks and exploding 3 s later, and the strike's end past the right edge.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/AirStrike.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Mark.h"
#include "LevelObjects.h"

namespace {

// Fixture for the strike tests: a 2048 x 1000 map, one trigger, and an id table that LinkAll
// resolves the strike's link properties against.
class AirStrikes : public ActorScene {
protected:
    // Maps level ids to actors. The trigger is entered as 1, each mark under its own id and the
    // strike as 99, so the ids written into properties find their actors.
    std::unordered_map<int, Actor*> ids;
    // A deque because emplace_back never moves the strings it already holds, so views taken of
    // earlier target texts stay valid as more are added.
    std::deque<std::string> texts;  // property values are views
    // Tests set holds to start the strike and may clear it again; the strike's LinkTrigger "1"
    // points here.
    FixedTrigger* gate = nullptr;

    AirStrikes()
    {
        level.map.size = {2048.0f, 1000.0f};
        gate = &Spawn<FixedTrigger>(level, level, Class::TriggerSwitch);
        ids[1] = gate;
    }

    // Creates the mark through the level-object factory, adds it to the level and records it under
    // its id for linking.
    Mark& mark(int id, Vector2 p)
    {
        Mark& m = static_cast<Mark&>(*level.addActor(CreateMark(level, Object(Class::Mark, id, p))));
        ids[id] = &m;
        return m;
    }
    // A strike with the trigger (id 1) and the target ids, in LinkTarget0 on.
    AirStrike& strike(std::vector<int> targets, bool triggered = true)
    {
        // Leaving out LinkTrigger gives a strike that no trigger starts, which the debug-start
        // test relies on.
        std::vector<LevelData::Property> properties;
        if (triggered) {
            properties.push_back({PropertyName::LinkTrigger, "1"});
        }
        for (size_t k = 0; k < targets.size(); ++k) {
            // Each target id is turned into text kept in texts, and the property holds a view of
            // it.
            properties.push_back({AirStrike::targetNames[k], texts.emplace_back(std::to_string(targets[k]))});
        }
        AirStrike& s = Spawn<AirStrike>(level, level, Object(Class::AirStrike, 99, {}, properties));
        ids[99] = &s;
        return s;
    }
};

// Marks at y 150 and 160 both fall in the band 0..200 and share one plane at row 100, and the mark
// at y 900 gets the plane at row 900, so three targets make two planes.
TEST_F(AirStrikes, OnePlanePerBandWithTargetsAtItsFixedSpeedFactor)
{
    mark(10, {300.0f, 150.0f});
    mark(11, {700.0f, 900.0f});
    mark(12, {900.0f, 160.0f});  // the same band as the first
    AirStrike& s = strike({10, 11, 12});
    // Copied before linking. Each plane's shadow scale is 2 plus one uniform draw, taken in plane
    // order, and caughtUp shows that linking takes no other draws.
    DrawsAhead ahead;
    const float scale0 = 2.0f + ahead.uniform();
    const float scale1 = 2.0f + ahead.uniform();
    LinkAll(ids);
    EXPECT_TRUE(ahead.caughtUp());
    ASSERT_EQ(s.planes.size(), 2u);
    EXPECT_EQ(s.planes[0].row, 100.0f);
    EXPECT_EQ(s.planes[1].row, 900.0f);
    EXPECT_FLOAT_EQ(s.planes[0].speedFactor, 1.15f);
    EXPECT_FLOAT_EQ(s.planes[1].speedFactor, 1.2166667f);
    EXPECT_EQ(s.planes[0].shadowScale, scale0);
    EXPECT_EQ(s.planes[1].shadowScale, scale1);
    // Linking turns the ids into mark pointers and empties the id list.
    EXPECT_TRUE(s.targetIds.empty());
    EXPECT_EQ(s.targets.size(), 3u);
}

// Six bands of a 1200-high map, each with one mark 50 into it, give six planes at rows 100, 300,
// ... 1100, each with a fixed factor per band index; bands 1 and 4 share one.
TEST_F(AirStrikes, TheFirstSixPlanesFlyAtTheirFactors)
{
    level.map.size = {2048.0f, 1200.0f};
    std::vector<int> targets;
    for (int band = 0; band < 6; ++band) {
        mark(10 + band, {500.0f, 200.0f * static_cast<float>(band) + 50.0f});
        targets.push_back(10 + band);
    }
    AirStrike& s = strike(targets);
    LinkAll(ids);
    const float factors[] = {1.15f, 1.2166667f, 1.4166667f, 1.75f, 1.2166667f, 1.8166667f};
    ASSERT_EQ(s.planes.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(s.planes[k].speedFactor, factors[k]) << k;
        EXPECT_EQ(s.planes[k].row, 200.0f * static_cast<float>(k) + 100.0f);
    }
}

// At 200 a second from 250 left of the map, the mark at x 0 is passed after 250 / 200 = 1.25 s and
// the mark at x 1000 after 1250 / 200 = 6.25 s.
TEST_F(AirStrikes, TheSweepBombsEachMarkOnceAndTheBombsExplodeThreeSecondsLater)
{
    Mark& left = mark(10, {0.0f, 500.0f});
    mark(11, {1000.0f, 500.0f});
    AirStrike& s = strike({10, 11});
    LinkAll(ids);
    steps(30);
    EXPECT_EQ(s.startTime, 0.0f) << "waits for its trigger";
    // Before its start the strike queues no sprites.
    EXPECT_TRUE(drawnBy(s).empty());

    gate->holds = true;
    step();
    const float start = s.startTime;
    ASSERT_GT(start, 0.0f);
    // Once startTime is set, the sweep goes on even after the trigger lets go.
    gate->holds = false;  // started for good
    ASSERT_EQ(drawnBy(s).size(), 1u) << "one plane shadow";

    const int taken = stepUntil([&] { return !all<FallingBomb>().empty(); }, 200);
    ASSERT_GT(taken, 0);
    EXPECT_GT(level.timer.time - start, 1.25f);
    // The bomb appears in the first step past the due time, hence a margin of one and a half
    // steps.
    EXPECT_LE(level.timer.time - start, 1.25f + 1.5f * dt());
    FallingBomb& bomb = *all<FallingBomb>()[0];
    EXPECT_EQ(bomb.position(), left.position());
    EXPECT_EQ(bomb.actorType(), ActorType::Projectile);
    EXPECT_EQ(level.map.getAt(left.position()).size(), 1u) << "the bomb is not in the map";
    EXPECT_EQ(s.targets.size(), 1u);
    // Each plane's x is the shared sweep position scaled by that plane's speed factor.
    EXPECT_FLOAT_EQ(s.planes[0].x, s.planes[0].speedFactor * s.sweepX());

    const float dropped = bomb.dropTime;
    ASSERT_GT(stepUntil([&] { return !all<Explosion>().empty(); }, 400), 0);
    // The explosion comes at least 3 s after dropTime, and at most a step and a half later.
    EXPECT_GE(level.timer.time - dropped, 3.0f);
    EXPECT_LE(level.timer.time - dropped, 3.0f + 1.5f * dt());
    EXPECT_EQ(all<Explosion>()[0]->body.getPosition(), left.position());

    // The second mark at x 1000: 6.25 s after the start.
    ASSERT_GT(stepUntil([&] { return s.targets.empty(); }, 600), 0);
    EXPECT_GT(level.timer.time - start, 6.25f);
    EXPECT_LE(level.timer.time - start, 6.25f + 1.5f * dt());
}

TEST_F(AirStrikes, TheStrikeEndsPastTheRightEdgeAndLeavesTheStepAfter)
{
    mark(10, {100.0f, 500.0f});
    AirStrike& s = strike({10});
    LinkAll(ids);
    gate->holds = true;
    step();
    const float start = s.startTime;
    ASSERT_GT(stepUntil([&] { return s.finished; }, 60 * 20), 0);
    EXPECT_GT(level.timer.time - start, 12.74f);
    EXPECT_LE(level.timer.time - start, 12.74f + 1.5f * dt());
    // Once finished, the strike draws nothing but stays in the level until the next step removes
    // it.
    EXPECT_TRUE(drawnBy(s).empty());
    EXPECT_TRUE(alive(&s));
    step();
    EXPECT_FALSE(alive(&s));
}

// Without LinkTrigger, 200 steps pass with no bomb. Setting startTime by hand is then enough to
// start the sweep.
TEST_F(AirStrikes, WithoutATriggerOnlyTheDebugStartSetsItOff)
{
    mark(10, {0.0f, 500.0f});
    AirStrike& s = strike({10}, false);
    LinkAll(ids);
    steps(200);
    EXPECT_TRUE(all<FallingBomb>().empty());
    s.startTime = level.timer.time;  // as the debug key does
    ASSERT_GT(stepUntil([&] { return !all<FallingBomb>().empty(); }, 200), 0);
}

TEST_F(AirStrikes, OnlyMarksAreTargetsAndARemovedMarkIsNoLongerBombed)
{
    Mark& a = mark(10, {100.0f, 100.0f});
    Mark& b = mark(11, {200.0f, 500.0f});
    Mark& c = mark(12, {300.0f, 500.0f});
    // Only 10, 11 and 12 name marks. 0 and -4 name no actor, 1 is the trigger and 77 is not in the
    // table.
    AirStrike& s = strike({0, -4, 1, 77, 10, 11, 12});  // nothing, nothing, the trigger, no actor, marks
    LinkAll(ids);
    ASSERT_EQ(s.targets, (std::vector<Mark*>{&a, &b, &c}));
    // After the removal and one step, the strike no longer lists the removed mark.
    level.removeActor(&b);
    step();
    EXPECT_EQ(s.targets, (std::vector<Mark*>{&a, &c}));
    gate->holds = true;
    steps(60 * 4);
    // The marks at x 100 and 300 are passed after 1.75 s and 2.75 s. Counting falling bombs and
    // explosions together counts each of the two drops once, whichever stage it has reached.
    EXPECT_EQ(all<FallingBomb>().size() + all<Explosion>().size(), 2u);
    // The strike has an energy that reads 1 and no body, so it cannot be hit.
    EXPECT_EQ(s.getEnergy()->get(), 1.0f);
    EXPECT_EQ(s.getBody(), nullptr);
}

} // namespace
