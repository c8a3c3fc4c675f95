// Sheep in a small level built in code: walking a route, fleeing from
// shots and enemies, herded on by recruits while they run, taken in by a
// pen within 200, calming down after 5 s, and dying.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Sheep.h"
#include "Game/LevelLoader.h"
#include "LevelObjects.h"

namespace {

// Fixture that builds marks and a sheep through the same creation functions the loader uses and
// files each one under its id in ids. Link properties only hold ids, so each test must call
// LinkAll(ids) after every actor that a property names has been made.
class Flock : public ActorScene {
protected:
    // Maps level ids to the actors built here, for LinkAll. The sheep is always filed under 50, so
    // a second sheep in one test replaces the first one's entry.
    std::unordered_map<int, Actor*> ids;
    // A deque keeps earlier strings in place when new ones are appended, so the c_str pointers
    // handed out by text stay valid for the whole test. A vector could reallocate and leave them
    // dangling.
    std::deque<std::string> texts;  // property values are views

    Flock() { level.map.size = {2000.0f, 2000.0f}; }

    // Returns a pointer into a string owned by texts, so the pointer stays valid as long as the
    // fixture lives.
    const char* text(int n) { return texts.emplace_back(std::to_string(n)).c_str(); }

    // With next left at 0 the mark gets no LinkNext property, which makes it the last mark of its
    // route.
    Mark& routeMark(int id, Vector2 p, int next = 0)
    {
        std::vector<LevelData::Property> properties;
        if (next != 0) {
            properties.push_back({PropertyName::LinkNext, text(next)});
        }
        Mark& m = static_cast<Mark&>(*level.addActor(CreateMark(level, Object(Class::LinkedMark, id, p, properties))));
        ids[id] = &m;
        return m;
    }
    Mark& penMark(int id, Vector2 p)
    {
        Mark& m = static_cast<Mark&>(*level.addActor(CreateMark(level, Object(Class::SheepPenMark, id, p))));
        ids[id] = &m;
        return m;
    }
    // A sheep made as the loader makes it, with its route and pen ids.
    Sheep& sheep(Vector2 p, int route = 0, int pen = 0, bool fearless = false)
    {
        std::vector<LevelData::Property> properties;
        if (route != 0) {
            properties.push_back({PropertyName::LinkPath, text(route)});
        }
        if (pen != 0) {
            properties.push_back({PropertyName::LinkPen, text(pen)});
        }
        if (fearless) {
            properties.push_back({PropertyName::Fearless, "1"});
        }
        Sheep& s = static_cast<Sheep&>(*level.addActor(CreateLevelActor(level, Object(Class::Sheep, 50, p, properties))));
        ids[50] = &s;
        return s;
    }
    // A wall of the box, blocking sheep and their line of sight.
    void wall(Box box)
    {
        // The body's box starts at the actor's position, so the box's x and y become its top-left
        // corner in world space. addStatic files it with the map's fixed bodies.
        TestActor& w = Spawn<TestActor>(level, ActorType::None, BodyMaterial::Solid, Vector2{box.x, box.y});
        w.body.addBox(0.0f, 0.0f, box.w, box.h);
        level.map.addStatic(&w.body);
    }
    // Something small that stands at p until it is taken away.
    TestActor& thing(ActorType type, Vector2 p) { return addTarget(type, BodyMaterial::Prop, p, 4.0f, 4.0f, 100.0f); }
    // Only the body leaves the map, so map queries stop finding it, but the actor stays in the
    // level.
    void takeAway(TestActor& actor) { level.map.remove(&actor.body); }
};

// The sheep makes two draws when it is built: a uniform draw for its animation phase, then a raw
// draw whose low bit picks 3 or 4 debris pieces (an odd draw gives 4). caughtUp checks that no
// other draw came between or after them.
TEST_F(Flock, ASheepDrawsItsPhaseThenItsDebrisCount)
{
    DrawsAhead ahead;
    const float phase = ahead.uniform();
    const int debris = 3 + static_cast<int>(ahead.raw() & 1u);
    Sheep& s = sheep({500.0f, 500.0f});
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_EQ(s.animationPhase, phase);
    EXPECT_EQ(s.debrisCount, debris);
    EXPECT_EQ(s.body.material, BodyMaterial::Creature);
    // A 37 by 36 box centred on the position, reaching 18.5 to each side horizontally.
    EXPECT_EQ(s.body.boxes, (std::vector<Box>{{-18.5f, -18.0f, 37.0f, 36.0f}}));
    EXPECT_FALSE(level.map.getAt({500.0f, 500.0f}).empty()) << "the loader places it";
    EXPECT_EQ(s.state, SheepState::Wait);
    EXPECT_EQ(s.bloodColor(), BloodColor::Red);
    for (const BodyMaterial m : {BodyMaterial::Building, BodyMaterial::DeepWater, BodyMaterial::Saucer}) {
        EXPECT_TRUE(s.check.isMaterialBlocking(m));
    }
    EXPECT_FALSE(s.check.isMaterialBlocking(BodyMaterial::Recruit));
}

// A calm sheep fears aliens, brains, robots, explosions and projectiles. Once it runs, it also
// counts recruits, vehicles and grenades. Fur balls, mines, saucers and other sheep never count.
TEST_F(Flock, WhatIsADangerDependsOnWhetherTheSheepRuns)
{
    Sheep& s = sheep({500.0f, 500.0f});
    struct Case {
        ActorType type;
        bool calm;
        bool running;
    };
    const Case cases[] = {
        {ActorType::Alien, true, true},       {ActorType::Brain, true, true},
        {ActorType::Robot, true, true},       {ActorType::Explosion, true, true},
        {ActorType::Projectile, true, true},  {ActorType::Recruit, false, true},
        {ActorType::Vehicle, false, true},    {ActorType::Grenade, false, true},
        {ActorType::FurBall, false, false},   {ActorType::Mine, false, false},
        {ActorType::Saucer, false, false},    {ActorType::Sheep, false, false},
    };
    for (const Case& c : cases) {
        const TestActor actor(c.type);
        // The state is set by hand, so only the classification is tested, not how a sheep gets
        // into that state.
        s.state = SheepState::Wait;
        EXPECT_EQ(s.isActorDangerous(actor), c.calm) << static_cast<int>(c.type);
        s.state = SheepState::Flee;
        EXPECT_EQ(s.isActorDangerous(actor), c.running) << static_cast<int>(c.type);
    }
}

TEST_F(Flock, ASheepWalksItsRouteAtTwentyAndWaitsAtItsEnd)
{
    // The route runs 100 to the right and then 40 down. At 20 units a second that is 7 s, well
    // inside the 10 s that stepUntil is given.
    routeMark(1, {600.0f, 500.0f}, 2);
    routeMark(2, {600.0f, 540.0f});
    Sheep& s = sheep({500.0f, 500.0f}, 1);
    LinkAll(ids);
    ASSERT_EQ(s.state, SheepState::Route);
    // 60 steps of 1/60 s make one second, so the sheep should be at x 520.
    steps(60);
    EXPECT_NEAR(s.position().x, 520.0f, 0.5f) << "20 units a second";
    EXPECT_EQ(drawnBy(s).size(), 2u) << "its shadow and itself";
    // The test treats a positive result from stepUntil as the condition having been met within the
    // limit, here 600 steps. The same reading applies to every stepUntil below.
    ASSERT_GT(stepUntil([&] { return s.state == SheepState::Wait; }, 60 * 10), 0);
    EXPECT_NEAR(s.position().x, 600.0f, 0.01f);
    EXPECT_NEAR(s.position().y, 540.0f, 0.01f);
}

TEST_F(Flock, AShotWithin65ScaresItAndFromThenOnARecruitKeepsItRunning)
{
    Sheep& s = sheep({500.0f, 500.0f});
    LinkAll(ids);
    TestActor& recruit = thing(ActorType::Recruit, {460.0f, 500.0f});
    steps(60);
    // The recruit is 40 away, but a calm sheep does not count recruits as dangers.
    EXPECT_EQ(s.state, SheepState::Wait) << "a recruit walking up does not scare it";

    // The shot is 50 above the sheep, inside 65. Fifteen steps (0.25 s) are enough for the sheep's
    // periodic check to see it.
    TestActor& shot = thing(ActorType::Projectile, {500.0f, 450.0f});
    steps(15);
    EXPECT_EQ(s.state, SheepState::Flee);
    takeAway(shot);
    EXPECT_TRUE(played(Sounds::Sheep()));

    // The recruit follows the sheep for a while; it keeps it running.
    for (int i = 0; i < 60 * 8; ++i) {
        // Keeping the recruit 40 to the sheep's left every step keeps a danger in view, because a
        // running sheep counts recruits.
        recruit.body.setPosition(s.position() - Vector2{40.0f, 0.0f});
        step();
        ASSERT_EQ(s.state, SheepState::Flee) << i;
    }
    EXPECT_GT(s.position().x, 600.0f) << "pushed on, away from the recruit";
    takeAway(recruit);
    const float calm = s.lastDangerTime;
    ASSERT_GT(stepUntil([&] { return s.state != SheepState::Flee; }, 60 * 8), 0);
    EXPECT_GT(level.timer.time, calm + 5.0f);
    // Calm comes back only after 5 s without danger. It can be up to one check interval late, plus
    // two steps of slack for the step size.
    EXPECT_LE(level.timer.time, calm + 5.0f + Sheep::checkInterval + 2.0f * dt());
    EXPECT_EQ(s.state, SheepState::Wait) << "no route to return to";
}

TEST_F(Flock, TwoDangersPushAlongTheSumOfTheirAwayVectors)
{
    Sheep& s = sheep({500.0f, 500.0f});
    LinkAll(ids);
    // Alien and robot sit at offsets (-40, 0) and (0, -30). Pointing away from each gives (40, 0)
    // and (0, 30). Unscaled and summed, that is (40, 30), so the flee goal is (540, 530).
    thing(ActorType::Alien, {460.0f, 500.0f});
    thing(ActorType::Robot, {500.0f, 470.0f});
    step();
    ASSERT_EQ(s.state, SheepState::Flee);
    EXPECT_EQ(s.fleeVector, (Vector2{40.0f, 30.0f}));
    EXPECT_EQ(s.agent->getGoal(), (Vector2{540.0f, 530.0f}));
}

TEST_F(Flock, FiveSecondsOfCalmReturnTheSheepToItsRouteWhenItCanSeeTheMark)
{
    Mark& first = routeMark(1, {300.0f, 500.0f});
    Sheep& s = sheep({500.0f, 500.0f}, 1);
    LinkAll(ids);
    // The shot is 30 to the sheep's right, so the sheep runs left, toward its mark at x 300. That
    // leaves the mark in view when the calm ends.
    TestActor& shot = thing(ActorType::Projectile, {530.0f, 500.0f});
    step();
    ASSERT_EQ(s.state, SheepState::Flee);
    takeAway(shot);
    const float calm = s.lastDangerTime;
    ASSERT_GT(stepUntil([&] { return s.state != SheepState::Flee; }, 60 * 8), 0);
    EXPECT_GT(level.timer.time, calm + 5.0f);
    EXPECT_EQ(s.state, SheepState::Route);
    EXPECT_EQ(s.agent->getGoal(), first.position());
}

TEST_F(Flock, AfterTheCalmASheepThatCannotSeeItsMarkStands)
{
    routeMark(1, {300.0f, 500.0f});
    Sheep& s = sheep({500.0f, 500.0f}, 1);
    LinkAll(ids);
    // The wall spans x 400 to 420 and y 300 to 700. The shot at 470 sends the sheep right, and the
    // wall still hides the mark at x 300.
    wall({400.0f, 300.0f, 20.0f, 400.0f});  // between the sheep and its mark
    TestActor& shot = thing(ActorType::Projectile, {470.0f, 500.0f});
    step();
    ASSERT_EQ(s.state, SheepState::Flee);
    takeAway(shot);
    ASSERT_GT(stepUntil([&] { return s.state != SheepState::Flee; }, 60 * 8), 0);
    EXPECT_EQ(s.state, SheepState::Wait);
    const Vector2 stands = s.position();
    steps(60);
    // An idle sheep stays exactly where it stopped.
    EXPECT_EQ(s.position(), stands);
}

TEST_F(Flock, AStuckSheepRetriesItsFleeGoalAtMostEvery06Seconds)
{
    Sheep& s = sheep({500.0f, 500.0f});
    LinkAll(ids);
    // The wall's left face is at 525. The sheep's right edge starts at 518.5, so it has only 6.5
    // units to go.
    wall({525.0f, 300.0f, 40.0f, 400.0f});  // right in its way
    TestActor& alien = thing(ActorType::Alien, {450.0f, 500.0f});
    std::vector<float> repaths;
    for (int i = 0; i < 60 * 4; ++i) {
        // The alien is kept 50 to the left every step, so the sheep keeps fleeing right, into the
        // wall.
        alien.body.setPosition(s.position() - Vector2{50.0f, 0.0f});
        step();
        // lastRepathTime starts at 0, so the first entry is any non-zero value. After that, only a
        // changed value counts as a new retry.
        if (repaths.empty() ? s.lastRepathTime != 0.0f : s.lastRepathTime != repaths.back()) {
            repaths.push_back(s.lastRepathTime);
        }
    }
    ASSERT_GE(repaths.size(), 3u) << "it keeps trying";
    for (size_t k = 1; k < repaths.size(); ++k) {
        EXPECT_GT(repaths[k] - repaths[k - 1], 0.6f);
        // Each gap is more than 0.6 s, and at most 0.6 s plus one and a half steps.
        EXPECT_LE(repaths[k] - repaths[k - 1], 0.6f + 1.5f * dt());
    }
    // The sheep's right edge (x + 18.5) must not pass the wall face at 525.
    EXPECT_LT(s.position().x, 525.0f - 18.5f + 0.01f) << "the wall holds";
}

TEST_F(Flock, APenWithin200TakesTheRunningSheepInForGood)
{
    // The pen is 150 below the sheep, inside the 200 range.
    Mark& pen = penMark(2, {500.0f, 650.0f});
    Sheep& s = sheep({500.0f, 500.0f}, 0, 2);
    LinkAll(ids);
    ASSERT_EQ(s.pen, &pen);
    steps(10);
    EXPECT_EQ(s.state, SheepState::Wait) << "a calm sheep does not go in by itself";
    TestActor& shot = thing(ActorType::Projectile, {460.0f, 500.0f});
    // Checks come every 0.2 s, which is 12 steps at 60 per second, so 13 steps cover at least one
    // check.
    ASSERT_GT(stepUntil([&] { return s.state != SheepState::Wait; }, 13), 0) << "checked every 0.2 s";
    EXPECT_EQ(s.state, SheepState::ToPen) << "within 200 of the pen: straight in";
    takeAway(shot);
    ASSERT_GT(stepUntil([&] { return s.isInPen(); }, 60 * 10), 0);
    EXPECT_NEAR(s.position().x, 500.0f, 0.01f);
    EXPECT_NEAR(s.position().y, 650.0f, 0.01f);
    // Once the sheep is in the pen, the PenStatus query names this sheep.
    EXPECT_EQ(SubjectOf<PenStatus>(&s, ActorType::Sheep), &s);

    // An alien 30 away would scare a free sheep, but a penned one keeps its place.
    thing(ActorType::Alien, {500.0f, 620.0f});
    steps(60);
    EXPECT_TRUE(s.isInPen()) << "it never leaves";
    EXPECT_NEAR(s.position().y, 650.0f, 0.01f);
}

TEST_F(Flock, APenRunThatFindsNoWayGivesUp)
{
    penMark(2, {500.0f, 650.0f});
    // The wall covers x 300 to 700 at y 560 to 580, right across the straight line from the sheep
    // down to the pen at y 650.
    wall({300.0f, 560.0f, 400.0f, 20.0f});  // and no waypoints around it
    Sheep& s = sheep({500.0f, 500.0f}, 0, 2);
    LinkAll(ids);
    thing(ActorType::Projectile, {470.0f, 500.0f});
    step();
    // The danger is recorded, yet the sheep stays waiting because no path to the pen was found.
    // Its agent is then of the sliding kind.
    EXPECT_GT(s.lastDangerTime, 0.0f) << "it saw the shot";
    EXPECT_EQ(s.state, SheepState::Wait);
    EXPECT_NE(dynamic_cast<PathFindingAgentSliding*>(s.agent.get()), nullptr);
}

TEST_F(Flock, AFearlessSheepNeverFlees)
{
    Sheep& s = sheep({500.0f, 500.0f}, 0, 0, true);
    LinkAll(ids);
    // Both dangers are only 20 away, and neither moves a fearless sheep.
    thing(ActorType::Alien, {480.0f, 500.0f});
    thing(ActorType::Explosion, {500.0f, 480.0f});
    steps(60);
    EXPECT_EQ(s.state, SheepState::Wait);
    EXPECT_EQ(s.position(), (Vector2{500.0f, 500.0f}));
}

TEST_F(Flock, ASheepDiesAtZeroLeavingBloodOnlyAwayFromWater)
{
    Sheep& dry = sheep({500.0f, 500.0f});
    // The test expects 1.0 damage to be enough to kill this sheep.
    dry.energy.damage(1.0f);
    step();
    // One step is enough to handle the death. The body leaves the map and nothing is drawn, but
    // the actor is still alive until the step after.
    EXPECT_EQ(dry.state, SheepState::Dead);
    EXPECT_TRUE(level.map.getAt({500.0f, 500.0f}).empty());
    EXPECT_TRUE(drawnBy(dry).empty());
    ASSERT_EQ(all<BloodStain>().size(), 1u);
    // BloodRed3 is the large red stain from the blood variant table.
    EXPECT_EQ(all<BloodStain>()[0]->variant, Variant::BloodRed3);
    EXPECT_EQ(static_cast<int>(all<Debris>().size()), dry.debrisCount);
    EXPECT_TRUE(played(Sounds::GibsLow()));
    EXPECT_TRUE(level.events.empty()) << "no kill is recorded";
    EXPECT_TRUE(alive(&dry));
    step();
    EXPECT_FALSE(alive(&dry)) << "removed in the following step";

    // The water's left edge is at 1000, 15 from the sheep at 985, which is within 20. So the only
    // stain is still the dry sheep's.
    addWater({1000.0f, 480.0f, 100.0f, 100.0f});
    Sheep& wet = sheep({985.0f, 500.0f});
    wet.energy.damage(2.5f);
    step();
    EXPECT_EQ(wet.state, SheepState::Dead);
    EXPECT_EQ(all<BloodStain>().size(), 1u) << "water within 20";
    // The larger damage gives the GibBig sound instead of GibsLow.
    EXPECT_TRUE(played(Sounds::GibBig()));
}

} // namespace
