// Laser turrets: fences between linked posts that burn recruits, vehicles
// and sheep on their line, posts that explode into smoking ruins, and
// fences that drop with either of their posts.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Hazards.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Saucer.h"
#include "Game/Actors/SmokeGenerator.h"
#include "LevelObjects.h"

namespace {

class Turrets : public ActorScene {
protected:
    // Maps level ids to actors, so LinkAll can resolve the link properties.
    std::unordered_map<int, Actor*> ids;
    // A deque keeps each string in place when more are added at its end, so views into earlier
    // strings stay valid.
    std::deque<std::string> texts;  // property values are views

    // Makes a post with up to four links, one per LinkConnection property, their ids turned into
    // text kept in texts; the post is filed under its id for LinkAll.
    LaserTurret& post(int id, Vector2 p, const char* energy, std::vector<int> links = {})
    {
        std::vector<LevelData::Property> properties;
        if (energy != nullptr) {
            properties.push_back({PropertyName::Energy, energy});
        }
        const PropertyName names[] = {PropertyName::LinkConnection0, PropertyName::LinkConnection1,
                                      PropertyName::LinkConnection2, PropertyName::LinkConnection3};
        for (size_t k = 0; k < links.size(); ++k) {
            properties.push_back({names[k], texts.emplace_back(std::to_string(links[k]))});
        }
        Actor* actor = level.addActor(CreateHazard(level, Object(Class::LaserTurret, id, p, properties)));
        ids[id] = actor;
        return static_cast<LaserTurret&>(*actor);
    }
    // A unit of the type on the line between (100, 500) and (500, 500).
    TestActor& onLine(ActorType type, float energy = 100.0f)
    {
        // A 20 by 20 unit standing 200 from either post.
        return addTarget(type, BodyMaterial::Recruit, {300.0f, 525.0f}, 20.0f, 20.0f, energy);
    }
    // Counts the post's fences that are switched on.
    int fences(const LaserTurret& t) const
    {
        int count = 0;
        for (const bool a : t.active) {
            count += a ? 1 : 0;
        }
        return count;
    }
};

// The posts' boxes start at their y, so the line from post to post runs
// along the top of the boxes; units 25 below it stand in the way.

TEST_F(Turrets, AFenceBurnsRecruitsVehiclesAndSheepTwoAStepAndNobodyElse)
{
    // Only post 1 names the other, so the one fence belongs to it, strung with 16 beads, and post
    // 2 holds none.
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {2});
    LaserTurret& b = post(2, {500.0f, 525.0f}, "3");
    LinkAll(ids);
    ASSERT_EQ(fences(a), 1);
    ASSERT_EQ(fences(b), 0);
    EXPECT_EQ(a.connected[0], &b);
    EXPECT_EQ(a.connections[0].points.size(), 16u);

    struct Case {
        ActorType type;
        float lossPerStep;
    };
    const Case cases[] = {
        {ActorType::Recruit, 2.0f}, {ActorType::Vehicle, 2.0f}, {ActorType::Sheep, 2.0f},
        {ActorType::Alien, 0.0f},   {ActorType::Robot, 0.0f},   {ActorType::Mine, 0.0f},
    };
    // Five steps per case, so recruits, vehicles and sheep lose 10 and the rest lose nothing; each
    // unit's body is removed before the next case, so only one unit stands on the line at a time.
    for (const Case& c : cases) {
        TestActor& unit = onLine(c.type);
        steps(5);
        EXPECT_FLOAT_EQ(unit.energy.get(), 100.0f - 5.0f * c.lossPerStep) << static_cast<int>(c.type);
        level.map.remove(&unit.body);
    }
    EXPECT_EQ(a.energy.get(), 3.0f) << "posts are not harmed by fences";
    EXPECT_EQ(b.energy.get(), 3.0f);
}

TEST_F(Turrets, TwoPostsNamingEachOtherBurnFourAStepUntilTheUnitHasNoEnergyLeft)
{
    // Each post names the other, giving two fences that each burn 2 a step.
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {2});
    post(2, {500.0f, 525.0f}, "3", {1});
    LinkAll(ids);
    TestActor& recruit = onLine(ActorType::Recruit, 10.0f);
    step();
    // 10 → 6 → 2; then the first fence takes it to 0.
    EXPECT_FLOAT_EQ(recruit.energy.get(), 6.0f);
    step();
    EXPECT_FLOAT_EQ(recruit.energy.get(), 2.0f);
    step();
    EXPECT_FLOAT_EQ(recruit.energy.get(), 0.0f) << "the second fence finds it at 0";
    steps(3);
    EXPECT_FLOAT_EQ(recruit.energy.get(), 0.0f) << "only while its energy is above 0";
    EXPECT_GT(a.connections[0].lastHitTime, 0.0f);
}

TEST_F(Turrets, BeadsSwingAlongTheLineAndJumpAboutAfterABurn)
{
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {2});
    post(2, {500.0f, 525.0f}, "3");
    // Sixteen uniform draws, one bead phase each, predicted before LinkAll makes them.
    DrawsAhead ahead;
    std::vector<float> phases;
    for (int i = 0; i < 16; ++i) {
        phases.push_back(ahead.uniform());
    }
    LinkAll(ids);
    EXPECT_TRUE(ahead.caughtUp()) << "one phase per bead, at link";
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(a.connections[0].points[i].phase, phases[i]);
    }
    step();
    const float t = level.timer.time;
    for (const LaserTurret::Point& p : a.connections[0].points) {
        // Each bead swings between the posts: x = 100 + 400 × (1 + sin(t + 100 × phase)) / 2,
        // which runs from 100 at the trough to 500 at the crest, at the posts' y.
        EXPECT_NEAR(p.position.x, 100.0f + 400.0f * 0.5f * (1.0f + std::sin(t + 100.0f * p.phase)), 1e-2f);
        EXPECT_EQ(p.position.y, 525.0f);
    }
    // 33 sprites: the post, then a shadow and a bead for each of the 16 points.
    ASSERT_EQ(drawnBy(a).size(), 1u + 2u * 16u) << "the post, then a shadow and a bead per point";

    // After a burn: one draw for the whole fence, the beads at 140u.
    onLine(ActorType::Recruit);
    step();
    // The step after a burn makes one draw u for the whole fence and puts 140u in place of t.
    DrawsAhead jitter;
    const float u = jitter.uniform();
    step();
    EXPECT_TRUE(jitter.caughtUp());
    const LaserTurret::Point& first = a.connections[0].points[0];
    EXPECT_NEAR(first.position.x, 100.0f + 200.0f * (1.0f + std::sin(140.0f * u + 100.0f * first.phase)), 1e-2f);
}

TEST_F(Turrets, OnlyPostsMakeFences)
{
    // A saucer as id 5 and a mark as id 6; links to them, to the unknown id 9 and to 0 make no
    // fence.
    Saucer& s = static_cast<Saucer&>(*level.addActor(CreateHazard(level, Object(Class::Saucer, 5, {800.0f, 800.0f}, {{PropertyName::Energy, "5"}}))));
    Mark& m = static_cast<Mark&>(*level.addActor(CreateMark(level, Object(Class::Mark, 6, {900.0f, 100.0f}))));
    ids[5] = &s;
    ids[6] = &m;
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {5, 6, 9, 0});
    LinkAll(ids);
    EXPECT_EQ(fences(a), 0);
    steps(3);
    // With no fence it draws the post alone.
    EXPECT_EQ(drawnBy(a).size(), 1u);
}

TEST_F(Turrets, LightHitsNeverDestroyAPost)
{
    // Posts with 1 energy: thirty hits of 0.7 are ignored, leaving the energy, the fence and the
    // post whole.
    LaserTurret& a = post(1, {100.0f, 525.0f}, "1", {2});
    post(2, {500.0f, 525.0f}, "1");
    LinkAll(ids);
    for (int i = 0; i < 30; ++i) {
        a.energy.damage(0.7f);
        step();
    }
    EXPECT_EQ(a.energy.get(), 1.0f);
    EXPECT_FALSE(a.exploded);
    EXPECT_EQ(fences(a), 1);
}

TEST_F(Turrets, ADestroyedPostExplodesOnceIntoASmokingRuinAndItsFencesDrop)
{
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {2});
    // Post 2 has 1 energy, and each post names the other.
    LaserTurret& b = post(2, {500.0f, 525.0f}, "1", {1});
    LinkAll(ids);
    step();
    EXPECT_TRUE(played(Sounds::LaserTurretHum()));

    // One hit of 1 destroys post 2: it explodes, and both its own fence and post 1's fence to it
    // switch off, though the ruin stays as a solid body.
    b.energy.damage(1.0f);
    step();
    EXPECT_TRUE(b.exploded);
    EXPECT_EQ(fences(b), 0);
    EXPECT_EQ(fences(a), 0) << "the fence to a fallen post drops";
    EXPECT_EQ(b.body.material, BodyMaterial::Solid) << "the ruin still blocks";
    EXPECT_TRUE(alive(&b));
    ASSERT_EQ(all<Explosion>().size(), 1u);
    EXPECT_EQ(all<Explosion>()[0]->type.damage, ExplosionTypeLaserTurret().damage);
    const std::vector<SmokeGenerator*> smoke = all<SmokeGenerator>();
    ASSERT_EQ(smoke.size(), 1u);
    // Smoke rises from the post's position every 2 to 3 s, the ruin draws one sprite (the second
    // turret slice), and both hums stop.
    EXPECT_EQ(smoke[0]->position, b.position());
    EXPECT_EQ(smoke[0]->shortestGap, 2.0f);
    EXPECT_EQ(smoke[0]->longestGap, 3.0f);
    const std::vector<Sprite> ruin = drawnBy(b);
    ASSERT_EQ(ruin.size(), 1u);
    EXPECT_EQ(ruin[0].slice, renderer.laserTurrets[1]);
    EXPECT_FALSE(a.hum.playing());
    EXPECT_FALSE(b.hum.playing());

    // More damage after the explosion causes no second explosion, and no fence burns the recruit.
    b.energy.damage(5.0f);
    steps(60);
    EXPECT_EQ(all<SmokeGenerator>().size(), 1u) << "it explodes once";
    TestActor& recruit = onLine(ActorType::Recruit);
    steps(3);
    EXPECT_EQ(recruit.energy.get(), 100.0f);
}

TEST_F(Turrets, APostWithoutEnergyExplodesInItsFirstStepAndNeverShowsFences)
{
    // Post 1 has no energy, so it explodes in the first step; post 2's fence to it never burns
    // either.
    LaserTurret& a = post(1, {100.0f, 525.0f}, nullptr, {2});
    post(2, {500.0f, 525.0f}, "3", {1});
    LinkAll(ids);
    step();
    EXPECT_TRUE(a.exploded);
    EXPECT_EQ(fences(a), 0);
    EXPECT_EQ(drawnBy(a).size(), 1u);
    TestActor& recruit = onLine(ActorType::Recruit);
    steps(3);
    EXPECT_EQ(recruit.energy.get(), 100.0f) << "nor does the fence that leads to it";
}

TEST_F(Turrets, APostThatLeavesTheGameTakesTheFencesToItAlong)
{
    // Post 1 names posts 2 and 3.
    LaserTurret& a = post(1, {100.0f, 525.0f}, "3", {2, 3});
    LaserTurret& b = post(2, {500.0f, 525.0f}, "3");
    post(3, {100.0f, 900.0f}, "3");
    LinkAll(ids);
    ASSERT_EQ(fences(a), 2);
    // Removing post 2 from the level clears post 1's link to it and that fence by the next step,
    // while the fence to post 3 stays.
    level.removeActor(&b);
    step();
    EXPECT_EQ(a.connected[0], nullptr);
    EXPECT_FALSE(a.active[0]);
    EXPECT_TRUE(a.active[1]);
}

} // namespace
