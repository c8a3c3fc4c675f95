/*
 * Checks the fur ball enemy: the tufts placed on its sphere at construction, its attack and search
 * states against a sheep, the damage it deals while rolling, its damage threshold and pop, and its
 * rolling sound. FurBallScene adds each ball from a level object with id 1 through addEnemy. The
 * tests step the scene and read the ball's state, stateTime, energy and body position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyScene.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/FurBall.h"

class FurBallScene : public EnemyScene {
protected:
    FurBall& addBall(Vector2 p) { return addEnemy<FurBall>(Object(Class::FurBall, 1, p)); }
};

TEST_F(FurBallScene, TuftsLieOnItsSphere)
{
    // Construction takes two uniform draws and one raw draw, then three draws for each of the
    // other nine tufts; the first tuft's x and y signs follow the first two draws.
    DrawsAhead ahead;
    const float a = ahead.uniform();
    const float b = ahead.uniform();
    static_cast<void>(ahead.raw());
    FurBall& ball = addBall({300.0f, 300.0f});
    ASSERT_EQ(ball.tufts.points.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        ahead.raw(), ahead.raw(), ahead.raw();
    }
    EXPECT_TRUE(ahead.caughtUp()) << "three draws a tuft";
    const PointBall::Point first = ball.tufts.points[0];
    // The first tuft lies at radius 15, to within 1e-4.
    EXPECT_NEAR(std::sqrt(first.x * first.x + first.y * first.y + first.z * first.z), 15.0f, 1e-4);
    EXPECT_EQ(first.x > 0.0f, a > 0.5f);
    EXPECT_EQ(first.y > 0.0f, b > 0.5f);
    EXPECT_EQ(ball.state, FurBallState::Idle);
}

// With a sheep in sight the ball attacks at once and gives up after 3 s of
// attack, searching for one step before it takes up the chase again.
TEST_F(FurBallScene, AttacksForAtMostThreeSecondsBeforeSearching)
{
    FurBall& ball = addBall({200.0f, 300.0f});
    // Its huge energy keeps the sheep alive as a lasting target.
    addSheep({900.0f, 300.0f}, 1.0e6f);
    step();
    ASSERT_EQ(ball.state, FurBallState::Attack);
    const float attackFrom = ball.stateTime;
    // stepUntil gives up after 600 steps, returning a value that fails the check.
    ASSERT_GT(stepUntil([&] { return ball.state == FurBallState::Search; }, 600), 0);
    EXPECT_GT(level.timer.time - attackFrom, 3.0f);
    EXPECT_LT(level.timer.time - attackFrom, 3.0f + dt() + 1e-4f);
    EXPECT_GT(ball.body.getPosition().x, 250.0f) << "it rolled after the sheep";
    step();
    EXPECT_EQ(ball.state, FurBallState::Attack) << "a target in sight restarts the chase";
    EXPECT_FLOAT_EQ(ball.stateTime, level.timer.time);
}

// Rolling, it deals 3.0 a step to the soft kinds within 55; a robot is not
// crushed; standing still it crushes nothing.
TEST_F(FurBallScene, SquashesWhatItRollsOverAtThreeAStep)
{
    FurBall& ball = addBall({200.0f, 300.0f});
    // The brain sits 50 above and the robot 50 below, both with energy 1000 so repeated hits
    // cannot kill them.
    TestActor& brain = addTarget(ActorType::Brain, BodyMaterial::Creature, {200.0f, 250.0f}, 10.0f, 10.0f, 1000.0f);
    TestActor& robot = addTarget(ActorType::Robot, BodyMaterial::Robot, {200.0f, 350.0f}, 10.0f, 10.0f, 1000.0f);
    step();
    EXPECT_FLOAT_EQ(brain.energy.get(), 1000.0f) << "a ball at rest crushes nothing";

    addSheep({800.0f, 300.0f}, 1.0e6f);
    int crushingSteps = 0;
    for (int i = 0; i < 120; ++i) {
        const Vector2 before = ball.previousStartPosition;
        const float energy = brain.energy.get();
        step();
        const float taken = energy - brain.energy.get();
        // Counts as rolling when the ball moved more than 0.2 from previousStartPosition.
        const bool rolling = Length(ball.body.getPosition() - before) > 0.2f;
        // 55 to the brain's 10 x 10 box: at most 55 + 7.1 to its centre.
        const bool near = Length(ball.body.getPosition() - brain.body.getPosition()) <= 62.1f;
        if (taken > 0.0f) {
            EXPECT_TRUE(rolling);
            EXPECT_FLOAT_EQ(taken, 3.0f);
            ++crushingSteps;
        }
        if (!near) {
            EXPECT_EQ(taken, 0.0f);
        }
    }
    EXPECT_GT(crushingSteps, 0);
    // The robot starts as close as the brain but never loses energy.
    EXPECT_FLOAT_EQ(robot.energy.get(), 1000.0f);
}

TEST_F(FurBallScene, OnlyHitsAbovePointSevenHurtAndItPopsAtZero)
{
    FurBall& ball = addBall({300.0f, 300.0f});
    watchEvents();
    // A hit of 0.7 is ignored. A hit of 0.75 is taken in full, leaving 0.25, and a second 0.75
    // takes the ball below zero. On the next step the ball is removed with one kill event and one
    // Explosion.
    ball.energy.damage(0.7f);
    EXPECT_FLOAT_EQ(ball.energy.get(), 1.0f);
    ball.energy.damage(0.75f);
    EXPECT_FLOAT_EQ(ball.energy.get(), 0.25f);
    ball.energy.damage(0.75f);
    step();
    EXPECT_FALSE(alive(&ball));
    EXPECT_EQ(killEvents(EnemyType::FurBall), 1u);
    EXPECT_EQ(all<Explosion>().size(), 1u);
}

TEST_F(FurBallScene, TheRollingSoundPlaysOnlyWhileItRollsFast)
{
    FurBall& ball = addBall({200.0f, 300.0f});
    step();
    EXPECT_FALSE(played(Sounds::FurBallRolling()));
    TestActor& sheep = addSheep({800.0f, 300.0f}, 1.0e6f);
    ASSERT_GT(stepUntil([&] { return played(Sounds::FurBallRolling()); }, 300), 0);
    level.removeActor(&sheep);
    // With the sheep gone and agent and motion stopped, the ball slows until the rolling sound
    // stops.
    ball.agent->stop();
    ball.body.motion->stop();
    ball.body.motion->setSpeed(0.0f);
    ASSERT_GT(stepUntil([&] { return !ball.rolling.playing(); }, 300), 0);
}
