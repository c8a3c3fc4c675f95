#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "EnemyScene.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Brain.h"
#include "Game/Actors/Projectile.h"

class BrainScene : public EnemyScene {
protected:
    int nextId = 1;
    Brain& addBrain(Vector2 p) { return addEnemy<Brain>(Object(Class::Brain, nextId++, p)); }
};

TEST_F(BrainScene, ConstructorDrawsInOrder)
{
    DrawsAhead ahead;
    const float speed = 200.0f + 20.0f * ahead.uniform();
    const float look = 0.2f + ahead.uniform() / 10.0f;
    const float neighbor = 0.18f + ahead.uniform() / 10.0f;
    const int debris = 2 + static_cast<int>(ahead.raw() & 3u);
    const float phase = 3.0f * ahead.uniform();
    const float amplitude = 2.0f + 3.0f * ahead.uniform();
    const float frequency = 1.5f + 4.0f * ahead.uniform();
    Brain& brain = addBrain({100.0f, 100.0f});
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_FLOAT_EQ(brain.maxSpeed, speed);
    EXPECT_FLOAT_EQ(brain.lookInterval, look);
    EXPECT_FLOAT_EQ(brain.neighborInterval, neighbor);
    EXPECT_EQ(brain.debrisCount, debris);
    EXPECT_FLOAT_EQ(brain.hoverPhase, phase);
    EXPECT_FLOAT_EQ(brain.hoverAmplitude, amplitude);
    EXPECT_FLOAT_EQ(brain.hoverFrequency, frequency);
}

// A sheep 300 away: the brain steers at it, settles about 80 from it and
// spits once, 0.85 s into a 2.5 s spit, standing meanwhile.
TEST_F(BrainScene, SettlesAboutEightyFromItsTargetAndSpitsOnTime)
{
    Brain& brain = addBrain({200.0f, 200.0f});
    TestActor& sheep = addSheep({500.0f, 200.0f}, 1000.0f);

    ASSERT_GT(stepUntil([&] { return brain.state == BrainState::Spit; }, 1200), 0);
    EXPECT_EQ(brain.target, &sheep);
    const float spitStart = brain.spitStartTime;
    EXPECT_LE(Length(brain.body.getPosition() - sheep.body.getPosition()), 130.0f);

    std::set<float> starts;
    const Vector2 hovering = brain.body.getPosition();
    ASSERT_GT(stepUntil([&] {
        collectStarts<ProjectileAcid>(starts);
        EXPECT_EQ(brain.body.getPosition(), hovering) << "it does not move while spitting";
        return brain.state != BrainState::Spit;
    }),
              0);
    EXPECT_NEAR(level.timer.time - spitStart, 2.5f + dt() / 2.0f, dt() / 2.0f + 1e-4f);
    EXPECT_EQ(brain.state, BrainState::Approach) << "the target lives: back to the approach";
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GT(*starts.begin() - spitStart, 0.85f - 1e-4f);
    EXPECT_LT(*starts.begin() - spitStart, 0.85f + dt() + 1e-4f);

    // Between its spits it closes in until the pull is too weak to move it:
    // within 10 of its standoff.
    steps(2400);
    const float distance = Length(brain.body.getPosition() - sheep.body.getPosition());
    EXPECT_GT(distance, 70.0f);
    EXPECT_LT(distance, 90.0f);
}

TEST_F(BrainScene, InsideTheStandoffItBacksOff)
{
    Brain& brain = addBrain({200.0f, 200.0f});
    const Vector2 target{240.0f, 200.0f};
    const Vector2 force = brain.getForce(target, 80.0f);
    EXPECT_NEAR(force.x, -40.0f, 1e-4);
    EXPECT_NEAR(force.y, 0.0f, 1e-4);
    const Vector2 pull = brain.getForce({400.0f, 200.0f}, 80.0f);
    EXPECT_NEAR(pull.x, 120.0f, 1e-4);
    const Vector2 same = brain.getForce(brain.body.getPosition(), 80.0f);
    EXPECT_EQ(same, (Vector2{0.0f, 0.0f}));
}

// The chance to open fire per step by the number of neighbours: alone and in
// crowds of four to seven 0.092, of eight to eleven 0.046; with one to three
// every draw opens fire.
TEST_F(BrainScene, SpitChanceByNeighboursNeverDividesByZero)
{
    Brain& brain = addBrain({200.0f, 200.0f});
    struct Case {
        size_t neighbours;
        float chance;
    };
    for (const Case c : {Case{0, 0.092f}, Case{4, 0.092f}, Case{7, 0.092f}, Case{8, 0.046f}, Case{11, 0.046f},
                         Case{12, 0.092f / 3.0f}}) {
        brain.neighbors.assign(c.neighbours, &brain);
        EXPECT_FLOAT_EQ(brain.spitChancePerStep(), c.chance) << c.neighbours;
    }
    for (const size_t few : {1u, 2u, 3u}) {
        brain.neighbors.assign(few, &brain);
        const float chance = brain.spitChancePerStep();
        EXPECT_TRUE(std::isfinite(chance));
        EXPECT_GT(chance, 1.0f) << "above every draw, even 1.0";
    }
}

// Two brains find each other within 40 and push apart inside 50.
TEST_F(BrainScene, NeighboursPushApartInsideFifty)
{
    Brain& a = addBrain({200.0f, 200.0f});
    Brain& b = addBrain({230.0f, 200.0f});
    a.searchForNeighbors();
    ASSERT_EQ(a.neighbors.size(), 1u);
    EXPECT_EQ(a.neighbors[0], &b);
    const Vector2 push = a.getCombinedNeighborForce();
    EXPECT_NEAR(push.x, -20.0f, 1e-4);
    b.energy.damage(1.0f);
    a.searchForNeighbors();
    EXPECT_TRUE(a.neighbors.empty()) << "a dying brain is no neighbour";
}

// A brain taken out of the game leaves its neighbours' lists; a sheep taken
// out leaves them as they were.
TEST_F(BrainScene, ARemovedNeighbourLeavesTheNeighbours)
{
    Brain& a = addBrain({200.0f, 200.0f});
    Brain& b = addBrain({230.0f, 200.0f});
    Brain& c = addBrain({200.0f, 230.0f});
    TestActor& sheep = addSheep({215.0f, 215.0f}, 1000.0f);
    a.searchForNeighbors();
    ASSERT_EQ(a.neighbors, (std::vector<Brain*>{&b, &c}));
    level.removeActor(&sheep);
    level.removeMarkedActors();
    EXPECT_EQ(a.neighbors, (std::vector<Brain*>{&b, &c}));
    level.removeActor(&b);
    level.removeMarkedActors();
    EXPECT_EQ(a.neighbors, (std::vector<Brain*>{&c}));
}

// A packed swarm around a sheep, some of it dying: every brain's neighbours
// are, in the map's order, the living brains the map finds within 40 of it,
// as a search of every body there, told apart afterwards, finds them.
TEST_F(BrainScene, SwarmNeighboursAreTheLivingBrainsTheMapFindsAround)
{
    std::vector<Brain*> swarm;
    for (int i = 0; i < 60; ++i) {
        const float angle = 2.39996f * static_cast<float>(i);
        const float radius = 20.0f + 3.0f * static_cast<float>(i);
        swarm.push_back(&addBrain(Vector2{400.0f, 400.0f} + Vector2{std::cos(angle), std::sin(angle)} * radius));
    }
    addSheep({400.0f, 400.0f}, 1000.0f);
    const auto straight = [&](const Brain& brain) {
        std::vector<Brain*> found;
        for (Body* other : level.map.getInRadius(brain.body.getPosition(), Brain::neighborRadius)) {
            auto* neighbour = other->owner ? dynamic_cast<Brain*>(other->owner) : nullptr;
            if (other != &brain.body && neighbour && neighbour->energy.get() > 0.0f) {
                found.push_back(neighbour);
            }
        }
        return found;
    };
    size_t most = 0;
    for (int s = 0; s < 120; ++s) {
        if (s % 30 == 10) {
            swarm[static_cast<size_t>(s / 30 * 11)]->energy.damage(1.0f);  // dying, on the map for a step yet
        }
        step();
        for (const auto& actor : level.actors) {
            if (auto* brain = dynamic_cast<Brain*>(actor.get()); brain && brain->state != BrainState::Dead) {
                brain->searchForNeighbors();
                ASSERT_EQ(brain->neighbors, straight(*brain)) << "step " << s;
                most = std::max(most, brain->neighbors.size());
            }
        }
    }
    EXPECT_GE(most, 4u) << "the swarm should pack";
}

// With a neighbour the brain spits in its first step within 130.
TEST_F(BrainScene, WithOneNeighbourItSpitsAtTheFirstStepInRange)
{
    Brain& brain = addBrain({200.0f, 200.0f});
    Brain& other = addBrain({200.0f, 230.0f});
    TestActor& sheep = addSheep({420.0f, 215.0f}, 1000.0f);
    bool inRange = false;
    ASSERT_GT(stepUntil([&] {
        const bool within = Length(brain.body.getPosition() - sheep.body.getPosition()) <= 130.0f;
        if (within && brain.state == BrainState::Approach && !brain.neighbors.empty()) {
            inRange = true;
        }
        return brain.state == BrainState::Spit;
    },
                        1200),
              0);
    EXPECT_FALSE(inRange) << "it was within range with a neighbour and did not spit";
    static_cast<void>(other);
}

TEST_F(BrainScene, DeathCountsAKillAndLeavesPinkBlood)
{
    Brain& brain = addBrain({300.0f, 300.0f});
    watchEvents();
    brain.energy.damage(1.0f);
    step();
    EXPECT_FALSE(alive(&brain));
    EXPECT_EQ(killEvents(EnemyType::Brain), 1u);
    ASSERT_EQ(all<BloodStain>().size(), 1u);
    EXPECT_EQ(all<BloodStain>()[0]->variant, Variant::BloodPink3);
}

TEST_F(BrainScene, AHitShrinksItForAFifthOfASecond)
{
    Brain& brain = addBrain({300.0f, 300.0f});
    steps(30);
    brain.energy.damage(0.1f);
    const float hit = level.timer.time;
    EXPECT_EQ(brain.monitor.lastDamageTime, hit);
    std::vector<Sprite> sprites = drawnBy(brain);
    ASSERT_EQ(sprites.size(), 2u);
    const float shrunk = sprites[1].transform.m00;
    steps(static_cast<int>(0.18f / dt()) + 2);
    sprites = drawnBy(brain);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_NEAR(shrunk / sprites[1].transform.m00, 0.88f, 1e-3);
}
