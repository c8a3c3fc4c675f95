// Hazards and sheep with real recruits: a mine under a recruit, a recruit
// on a laser fence, and a recruit next to a grazing or a running sheep.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Actors/Hazards.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Sheep.h"
#include "Game/LevelLoader.h"
#include "LevelObjects.h"
#include "RecruitScene.h"

namespace {

class HazardsAndRecruits : public RecruitScene {
protected:
    // A 2000 by 2000 map, larger than any position these tests use.
    HazardsAndRecruits() { level.map.size = {2000.0f, 2000.0f}; }

    // Builds actors through CreateLevelActor, the loader's own factory, and gives each one to the
    // level.
    Actor& make(const LevelData::Object& object) { return *level.addActor(CreateLevelActor(level, object)); }
};

TEST_F(HazardsAndRecruits, ARecruitStepsNearAMineAndIsCaughtInItsBlast)
{
    Mine& mine = static_cast<Mine&>(make(Object(Class::Mine, 1, {500.0f, 500.0f})));
    // The recruit stands 20 below the mine's centre, near enough to set it off and to be inside
    // its blast; 30 steps after the mine goes, the recruit's energy has dropped by at least 2.
    Recruit& recruit = addRecruit({500.0f, 520.0f});
    const float before = recruit.getEnergy()->get();
    ASSERT_GT(stepUntil([&] { return !alive(&mine); }, 60), 0);
    steps(30);
    EXPECT_LE(recruit.getEnergy()->get(), before - 2.0f + 1e-4f) << "a grenade's blast";
}

TEST_F(HazardsAndRecruits, ARecruitOnAFenceLosesTwoAStep)
{
    // Post 1 names post 2 as its first link, so there is one fence, along y 510, which LinkAll
    // resolves by id.
    LaserTurret& a = static_cast<LaserTurret&>(
        make(Object(Class::LaserTurret, 1, {100.0f, 510.0f}, {{PropertyName::Energy, "3"}, {PropertyName::LinkConnection0, "2"}})));
    LaserTurret& b = static_cast<LaserTurret&>(make(Object(Class::LaserTurret, 2, {500.0f, 510.0f}, {{PropertyName::Energy, "3"}})));
    LinkAll({{1, &a}, {2, &b}});
    Recruit& recruit = addRecruit({300.0f, 510.0f});
    ASSERT_EQ(recruit.getEnergy()->get(), 1.0f);
    step();
    // 1 - 2 = -1 after one step; once the energy is at or below 0, the fence takes no more.
    EXPECT_FLOAT_EQ(recruit.getEnergy()->get(), -1.0f);
    steps(3);
    EXPECT_FLOAT_EQ(recruit.getEnergy()->get(), -1.0f) << "the fence burns only the living";
}

TEST_F(HazardsAndRecruits, ARecruitDoesNotScareAGrazingSheepButHerdsARunningOne)
{
    Sheep& sheep = static_cast<Sheep&>(make(Object(Class::Sheep, 1, {500.0f, 500.0f})));
    Recruit& recruit = addRecruit({450.0f, 500.0f});
    steps(60);
    EXPECT_EQ(sheep.state, SheepState::Wait);
    // Sixty steps beside the recruit leave the sheep grazing, with no danger ever sensed.
    EXPECT_EQ(sheep.lastDangerTime, 0.0f);

    // A projectile 50 above the sheep makes it flee within 13 steps; with the shot removed, its
    // danger time still moves on while it runs.
    TestActor& shot = addTarget(ActorType::Projectile, BodyMaterial::Prop, {500.0f, 450.0f}, 4.0f, 4.0f);
    ASSERT_GT(stepUntil([&] { return sheep.state == SheepState::Flee; }, 13), 0);
    level.map.remove(&shot.body);
    const float scared = sheep.lastDangerTime;
    steps(13);
    EXPECT_GT(sheep.lastDangerTime, scared) << "the recruit next to it is a danger now";
    EXPECT_EQ(sheep.state, SheepState::Flee);
    EXPECT_TRUE(alive(&recruit));
}

} // namespace
