#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EnemyScene.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/ProjectileLaserBig.h"
#include "Game/Actors/Robot.h"
#include "Game/Actors/SonicBoom.h"

class RobotScene : public EnemyScene {
protected:
    Robot& addRobot(Vector2 p, std::vector<LevelData::Property> properties = {})
    {
        return addEnemy<Robot>(Object(Class::Robot, 1, p, std::move(properties)));
    }
};

// A target 140 away gets a stomp whose boom comes 1.0 s after it began;
// the robot stands, then goes on 2.2 s after the start.
TEST_F(RobotScene, StompsAtATargetWithinRangeAndBoomsAfterOneSecond)
{
    Robot& robot = addRobot({300.0f, 300.0f});
    addSheep({440.0f, 300.0f}, 1000.0f);
    ASSERT_GT(stepUntil([&] { return robot.state != RobotState::Idle; }, 5000), 0);
    ASSERT_EQ(robot.state, RobotState::Stomp);
    EXPECT_GT(robot.attackStartTime, 2.0f) << "the first look comes once the time passes 2.0";
    const float start = robot.attackStartTime;
    std::set<float> booms;
    ASSERT_GT(stepUntil([&] {
        collectStarts<SonicBoom>(booms);
        return robot.state != RobotState::Stomp;
    }),
              0);
    EXPECT_EQ(robot.state, RobotState::Idle) << "an idle robot stays idle";
    EXPECT_NEAR(level.timer.time - start, 2.2f + dt() / 2.0f, dt() / 2.0f + 1e-4f);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_GT(*booms.begin() - start, 1.0f - 1e-4f);
    EXPECT_LT(*booms.begin() - start, 1.0f + dt() + 1e-4f);
    EXPECT_FLOAT_EQ(robot.targetCheckInterval, 5.0f);
}

// One 300 away gets the laser ball 0.2 s after the attack began, toward
// where the target stood then; the robot goes on after 1.0 s.
TEST_F(RobotScene, FiresItsLaserBallAtATargetOutOfStompRange)
{
    Robot& robot = addRobot({300.0f, 300.0f});
    addSheep({600.0f, 300.0f}, 1000.0f);
    ASSERT_GT(stepUntil([&] { return robot.state != RobotState::Idle; }, 5000), 0);
    ASSERT_EQ(robot.state, RobotState::Laser);
    const float start = robot.attackStartTime;
    std::set<float> balls;
    const Vector2 aimedAt = robot.fireTarget;
    ASSERT_GT(stepUntil([&] {
        collectStarts<ProjectileLaserBig>(balls);
        return robot.state != RobotState::Laser;
    }),
              0);
    EXPECT_NEAR(level.timer.time - start, 1.0f + dt() / 2.0f, dt() / 2.0f + 1e-4f);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_GT(*balls.begin() - start, 0.2f - 1e-4f);
    EXPECT_LT(*balls.begin() - start, 0.2f + dt() + 1e-4f);
    // The scatter of 40 is a square: up to 20 off along each axis, so up to
    // 28 off in a corner.
    EXPECT_LE(std::fabs(aimedAt.x - 600.0f), 20.0f) << "aimed within the scatter of 40";
    EXPECT_LE(std::fabs(aimedAt.y - 300.0f), 20.0f) << "aimed within the scatter of 40";
    EXPECT_FLOAT_EQ(robot.targetCheckInterval, 2.65f);
}

TEST_F(RobotScene, ShrugsOffHitsOfPointSevenAndExplodesAfterTwoOfPointSevenFive)
{
    Robot& robot = addRobot({300.0f, 300.0f});
    watchEvents();
    robot.energy.damage(0.7f);
    EXPECT_FLOAT_EQ(robot.energy.get(), 1.0f);
    robot.energy.damage(0.75f);
    step();
    EXPECT_TRUE(alive(&robot));
    robot.energy.damage(0.75f);
    EXPECT_LT(robot.energy.get(), 0.0f);
    step();
    EXPECT_FALSE(alive(&robot));
    EXPECT_EQ(killEvents(EnemyType::Robot), 1u);
    ASSERT_EQ(all<Explosion>().size(), 1u);
}

// Walking its route it pauses a tenth of a second at each mark; an attack
// from a walk goes back to walking to the same mark.
TEST_F(RobotScene, WalksItsRoutePausingAtMarksAndResumesAfterAnAttack)
{
    addLinkedMark(10, {340.0f, 300.0f}, 11);
    LinkedMark& second = addLinkedMark(11, {340.0f, 1200.0f});
    static const std::string path = "10";
    Robot& robot = addRobot({300.0f, 300.0f}, {{PropertyName::LinkPath, path}});
    linkAll();
    EXPECT_EQ(robot.state, RobotState::Walk);
    ASSERT_GT(stepUntil([&] { return robot.state == RobotState::Pause; }, 200), 0);
    const float arrived = level.timer.time;
    EXPECT_NEAR(robot.body.getPosition().x, 340.0f, 0.5f);
    ASSERT_GT(stepUntil([&] { return robot.state == RobotState::Walk; }), 0);
    EXPECT_NEAR(level.timer.time - arrived, 0.1f + dt() / 2.0f, dt() / 2.0f + 1e-4f);
    EXPECT_EQ(robot.pathMark, &second);

    addSheep({700.0f, 400.0f}, 1000.0f);
    ASSERT_GT(stepUntil([&] { return robot.state == RobotState::Laser; }, 2000), 0);
    EXPECT_EQ(robot.resumeState, RobotState::Walk);
    const Vector2 stood = robot.body.getPosition();
    ASSERT_GT(stepUntil([&] {
        EXPECT_EQ(robot.body.getPosition(), stood) << "it stands during an attack";
        return robot.state != RobotState::Laser;
    }),
              0);
    EXPECT_EQ(robot.state, RobotState::Walk);
    EXPECT_EQ(robot.pathMark, &second);
    steps(5);
    EXPECT_GT(robot.body.getPosition().y, stood.y) << "it walks on toward the same mark";
}
