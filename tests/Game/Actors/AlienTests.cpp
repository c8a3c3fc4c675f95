/*
 * Tests the alien enemy in a level built by EnemyScene: the random values its constructor draws
 * and their order, its look, approach and shoot cycle with the timing of its laser bursts, route
 * following along linked marks, what its death counts and leaves, and which actors the enemies'
 * target filter accepts. Timings are checked against the level clock with a margin of about one
 * step, because a due change only shows in the step that passes its time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "EnemyScene.h"
#include "Game/Actors/Alien.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/Recruit.h"

// Adds an alien with level id 1 at the position, with any given properties.
class AlienScene : public EnemyScene {
protected:
    Alien& addAlien(Vector2 p, std::vector<LevelData::Property> properties = {})
    {
        return addEnemy<Alien>(Object(Class::Alien, 1, p, std::move(properties)));
    }
};

// A copy of the shared generator predicts the four draws: a speed in 100..130, a look interval in
// 0.4..0.6, a phase in 0..1, and 2 + (raw & 3), so 2 to 5 debris pieces. caughtUp confirms the
// constructor takes just these draws, in this order.
TEST_F(AlienScene, ConstructorDrawsSpeedLookIntervalPhaseAndDebrisInOrder)
{
    DrawsAhead ahead;
    const float speed = 100.0f + 30.0f * ahead.uniform();
    const float look = 0.4f + ahead.uniform() / 5.0f;
    const float phase = ahead.uniform();
    const int debris = 2 + static_cast<int>(ahead.raw() & 3u);
    Alien& alien = addAlien({200.0f, 200.0f});
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_FLOAT_EQ(alien.walkingSpeed, speed);
    // The body's motion is set to the drawn walking speed.
    EXPECT_FLOAT_EQ(alien.body.motion->getSpeed(), speed);
    EXPECT_FLOAT_EQ(alien.lookInterval, look);
    EXPECT_FLOAT_EQ(alien.animationPhase, phase);
    EXPECT_EQ(alien.debrisCount, debris);
    EXPECT_EQ(alien.state, AlienState::Idle);
    EXPECT_FLOAT_EQ(alien.energy.get(), 1.3f);
}

// A sheep 100 away in plain sight: the first due look only stamps the time,
// the next one finds it; the alien walks to a spot near it and fires its
// burst 0.55, 0.80, ... s after the burst began, then resumes.
TEST_F(AlienScene, FirstLookOnlyStampsThenItApproachesAndFiresItsBurstOnTime)
{
    Alien& alien = addAlien({200.0f, 200.0f});
    addSheep({300.0f, 200.0f}, 1000.0f);
    const float start = level.timer.time;

    // lastLookTime starts at 0, so its first non-zero value marks the first due look, which comes
    // more than one look interval after the start.
    ASSERT_GT(stepUntil([&] { return alien.lastLookTime != 0.0f; }), 0);
    EXPECT_GT(alien.lastLookTime, start + alien.lookInterval);
    EXPECT_EQ(alien.target, nullptr) << "the first due look searches nothing";
    EXPECT_EQ(alien.state, AlienState::Idle);
    const float firstLook = alien.lastLookTime;

    // The second look, one interval after the first and within one step of it, finds the sheep and
    // switches to Approach.
    ASSERT_GT(stepUntil([&] { return alien.state == AlienState::Approach; }), 0);
    EXPECT_GT(level.timer.time, firstLook + alien.lookInterval);
    EXPECT_LT(level.timer.time, firstLook + alien.lookInterval + dt() + 1e-4f);
    ASSERT_NE(alien.target, nullptr);

    ASSERT_GT(stepUntil([&] { return alien.state == AlienState::Shoot; }, 600), 0);
    const float burst = alien.attackStartTime;
    const int shots = alien.shotsInBurst;
    ASSERT_GE(shots, 2);
    ASSERT_LE(shots, 4);

    // Start times of the alien's laser shots, gathered on every step of the burst; the count is
    // then compared with shotsInBurst.
    std::set<float> starts;
    const Vector2 standing = alien.body.getPosition();
    const int shooting = stepUntil([&] {
        collectStarts<ProjectileLaser>(starts);
        EXPECT_EQ(alien.body.getPosition(), standing) << "it stands while it fires";
        return alien.state != AlienState::Shoot;
    });
    ASSERT_GT(shooting, 0);
    const float resumed = level.timer.time - burst;
    // Shot k, counting from 0, is due 0.55 + 0.25 k s after the burst begins, and the burst ends
    // 0.45 s after the last shot. With 3 shots that gives 0.55, 0.80 and 1.05, and an end at 1.5
    // s.
    const float end = 0.55f + 0.25f * static_cast<float>(shots - 1) + 0.45f;
    EXPECT_GT(resumed, end - 1e-4f);
    EXPECT_LT(resumed, end + dt() + 1e-4f);
    EXPECT_EQ(alien.state, AlienState::Idle) << "without a route it goes back to idle";

    ASSERT_EQ(starts.size(), static_cast<size_t>(shots));
    int k = 0;
    for (const float t : starts) {
        const float due = 0.55f + 0.25f * static_cast<float>(k++);
        EXPECT_GT(t - burst, due - 1e-4f) << "shot " << k;
        EXPECT_LT(t - burst, due + dt() + 1e-4f) << "shot " << k;
    }
}

// The burst's length follows its shot count: 2 shots end it after 1.25 s,
// 4 after 1.75 s.
TEST_F(AlienScene, BurstsOfTwoThreeAndFourShots)
{
    // One alien per shot count, each 200 further right, with its own sheep 100 below it as its
    // target.
    for (const int shots : {2, 3, 4}) {
        Alien& alien = addAlien({200.0f + 200.0f * static_cast<float>(shots), 200.0f});
        alien.target = &addSheep({alien.body.getPosition().x, 300.0f}, 1000.0f);
        DrawsAhead ahead;
        // startAttack draws the shot count as 2 + raw % 3, so 2 to 4. The test checks that draw
        // and then overrides it with the count under test.
        const int drawn = 2 + static_cast<int>(ahead.raw() % 3u);
        alien.startAttack();
        EXPECT_EQ(alien.shotsInBurst, drawn);
        alien.shotsInBurst = shots;
        const float burst = alien.attackStartTime;
        std::set<float> starts;
        ASSERT_GT(stepUntil([&] {
            collectStarts<ProjectileLaser>(starts);
            return alien.state != AlienState::Shoot;
        }),
                  0);
        // 2 shots end the burst at 0.55 + 0.25 + 0.45 = 1.25 s, and 4 shots at 0.55 + 0.75 + 0.45
        // = 1.75 s.
        const float end = 0.55f + 0.25f * static_cast<float>(shots - 1) + 0.45f;
        EXPECT_NEAR(level.timer.time - burst, end, dt() + 1e-4f) << shots;
        int fired = 0;
        for (const float t : starts) {
            // Shots that started before this burst are left out of the count.
            fired += t >= burst ? 1 : 0;
        }
        EXPECT_EQ(fired, shots);
        // Removing the alien and stepping once takes it out of the level before the next count
        // begins.
        level.removeActor(&alien);
        steps(1);
    }
}

TEST_F(AlienScene, FollowsItsRouteMarkByMarkAndStopsAtItsEnd)
{
    addLinkedMark(10, {400.0f, 200.0f}, 11);
    addLinkedMark(11, {400.0f, 400.0f});
    // Static so that the text outlives the alien, whose property keeps only a view of it.
    static const std::string path = "10";
    // LinkPath names mark 10, which links on to 11. Linking puts the alien into FollowPath, and
    // after the last mark it goes idle within 1 unit of (400, 400).
    Alien& alien = addAlien({200.0f, 200.0f}, {{PropertyName::LinkPath, path}});
    linkAll();
    EXPECT_EQ(alien.state, AlienState::FollowPath);
    ASSERT_GT(stepUntil([&] { return alien.state == AlienState::Idle; }, 1000), 0);
    EXPECT_NEAR(alien.body.getPosition().x, 400.0f, 1.0f);
    EXPECT_NEAR(alien.body.getPosition().y, 400.0f, 1.0f);
}

// Made by a generator: setPathMark sets no goal, so the first think takes
// the mark as reached and heads for the one after it.
TEST_F(AlienScene, AGivenRouteStartsAtTheMarkAfterTheGivenOne)
{
    // The given mark lies far off at (900, 900). Moving right toward x 300 shows the alien skipped
    // it.
    LinkedMark& first = addLinkedMark(10, {900.0f, 900.0f}, 11);
    addLinkedMark(11, {300.0f, 200.0f});
    linkAll();
    Alien& alien = addAlien({200.0f, 200.0f});
    alien.setPathMark(&first);
    step();
    EXPECT_EQ(alien.pathMark, first.next);
    steps(30);
    EXPECT_GT(alien.body.getPosition().x, 200.0f) << "it heads for the second mark";
}

// The alien starts at 1.3 energy, so damage of 1.31, 2.25 and 2.4 leaves -0.01, -0.95 and -1.1.
// Only the last plays the big gib sound; the other two play the low one.
TEST_F(AlienScene, DeathCountsAKillLeavesGreenBloodAndDebrisAndTheGibSoundFitsTheBlow)
{
    struct Case {
        float damage;
        bool big;
    };
    for (const Case c : {Case{1.31f, false}, Case{2.25f, false}, Case{2.4f, true}}) {
        Alien& alien = addAlien({300.0f, 300.0f});
        watchEvents();
        seenEvents.clear();
        const int debris = alien.debrisCount;
        alien.energy.damage(c.damage);
        step();
        EXPECT_FALSE(alive(&alien)) << "removed in the step it died";
        EXPECT_EQ(killEvents(EnemyType::Alien), 1u);
        EXPECT_EQ(played(Sounds::GibBig()), c.big) << c.damage;
        EXPECT_EQ(played(Sounds::GibsLow()), !c.big) << c.damage;
        ASSERT_EQ(all<BloodStain>().size(), 1u);
        EXPECT_EQ(all<BloodStain>()[0]->variant, Variant::BloodGreen3);
        EXPECT_EQ(static_cast<int>(all<Debris>().size()), debris);
        // Clears stains, debris and sounds before the next alien, so each check covers a single
        // death.
        for (BloodStain* stain : all<BloodStain>()) {
            level.removeActor(stain);
        }
        for (Debris* piece : all<Debris>()) {
            level.removeActor(piece);
        }
        game.stopAllSounds();
        step();
    }
    // The kill count adds up over the three deaths.
    EXPECT_EQ(level.kills[static_cast<int>(EnemyType::Alien)], 3);
}

TEST_F(AlienScene, DyingBesideWaterLeavesNoStainButDebris)
{
    // The water box begins 20 right of the alien at x 300 and spans its y, so the alien dies
    // beside water.
    addWater({320.0f, 280.0f, 100.0f, 100.0f});
    Alien& alien = addAlien({300.0f, 300.0f});
    const int debris = alien.debrisCount;
    alien.energy.damage(2.0f);
    step();
    EXPECT_TRUE(all<BloodStain>().empty());
    EXPECT_EQ(static_cast<int>(all<Debris>().size()), debris);
}

// What the enemies take as targets: recruits on land and sheep that live
// and are in sight.
TEST_F(AlienScene, EnemiesTargetLivingRecruitsOnLandAndSheepInSight)
{
    // Around the alien: a recruit 100 to the right, a sheep 100 below, a robot 100 to the left,
    // and a second sheep 150 above, behind a 60 x 20 solid box at y 120.
    Alien& alien = addAlien({200.0f, 200.0f});
    // The recruit is built directly, placed, and only then handed to the level.
    auto made = std::make_unique<Recruit>(level, Vector2{300.0f, 200.0f}, 0,
                                          RecruitIdentity{1, "Test", RecruitRank::Private, false}, false);
    made->place();
    Recruit& recruit = *static_cast<Recruit*>(level.addActor(std::move(made)));
    TestActor& sheep = addSheep({200.0f, 300.0f});
    TestActor& robot = addTarget(ActorType::Robot, BodyMaterial::Robot, {100.0f, 200.0f});
    TestActor& hidden = addSheep({200.0f, 50.0f});
    addTarget(ActorType::None, BodyMaterial::Solid, {200.0f, 120.0f}, 60.0f, 20.0f);

    const TargetFilter& filter = *alien.targetFilter;
    EXPECT_TRUE(filter.acceptTarget(recruit));
    EXPECT_TRUE(filter.acceptTarget(sheep));
    EXPECT_FALSE(filter.acceptTarget(robot));
    EXPECT_FALSE(filter.acceptTarget(hidden)) << "a wall stands between";
    // Deep water alone is enough for the filter to refuse the recruit.
    recruit.waterState.deep = true;
    EXPECT_FALSE(filter.acceptTarget(recruit)) << "swimming in deep water";
    // Energy below 0 counts as dead.
    sheep.energy.value = -0.1f;
    EXPECT_FALSE(filter.acceptTarget(sheep)) << "dead";
}
