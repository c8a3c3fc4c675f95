#include <gtest/gtest.h>

#include "Game/Body.h"
#include "Game/GameTimer.h"
#include "Game/GoalSwitch.h"
#include "Game/MotionModel.h"

TEST(WorldBody, BoundingBoxSpansAllBoxesAtThePosition)
{
    Body body(nullptr, BodyMaterial::Solid);
    EXPECT_EQ(body.getBoundingBox(), Box{});  // no boxes: zero, not the position
    body.setPosition({100, 100});
    EXPECT_EQ(body.getBoundingBox(), Box{});

    body.addBox(0, 0, 10, 10);
    body.addBox(-20, -5, 5, 5);  // left of and above the first
    EXPECT_EQ(body.getBoundingBox(), (Box{80, 95, 30, 15}));

    body.reset();
    EXPECT_TRUE(body.boxes.empty());
    body.addBox(20, 10);  // centred
    EXPECT_EQ(body.boxes[0], (Box{-10, -5, 20, 10}));
}

TEST(WorldBody, PointAndBoxContactAreHalfOpen)
{
    Body body(nullptr, BodyMaterial::Barrel);
    body.setPosition({10, 20});
    body.addBox(0, 0, 10, 10);  // world 10..20 x 20..30
    EXPECT_TRUE(BodyUtil::pointInBody(body, {10, 20}));   // left and top edges
    EXPECT_TRUE(BodyUtil::pointInBody(body, {19.9f, 29.9f}));
    EXPECT_FALSE(BodyUtil::pointInBody(body, {20, 25}));  // right edge
    EXPECT_FALSE(BodyUtil::pointInBody(body, {15, 30}));  // bottom edge

    EXPECT_FALSE(BodyUtil::bodyBoxOverlapping(body, {20, 20}, 5, 5));  // shares an edge
    EXPECT_TRUE(BodyUtil::bodyBoxOverlapping(body, {19, 20}, 5, 5));

    Body empty(nullptr, BodyMaterial::Barrel);
    EXPECT_FALSE(BodyUtil::pointInBody(empty, {0, 0}));
    EXPECT_FALSE(BodyUtil::bodyBoxOverlapping(empty, {-5, -5}, 10, 10));
}

TEST(WorldBody, NewBodyDoesNotStartMoving)
{
    auto model = std::make_unique<MotionModelLinear>(Vector2{5, 5}, 10.0f);
    model->setGoal({100, 100});
    Body body(nullptr, BodyMaterial::Recruit, std::move(model));
    EXPECT_EQ(body.motion->getGoal(), Vector2(5, 5));
    EXPECT_EQ(body.motion->move(1.0f), 0.0f);
}

TEST(WorldMotion, StaticModelNeverMoves)
{
    MotionModelStatic model;
    model.setPosition({3, 4});
    model.setGoal({50, 50});
    model.setSpeed(100);
    EXPECT_EQ(model.getSpeed(), 0.0f);
    EXPECT_EQ(model.test(1.0f), Vector2(3, 4));
    EXPECT_EQ(model.move(0.25f), 0.25f);
    EXPECT_EQ(model.getPosition(), Vector2(3, 4));
}

TEST(WorldMotion, LinearModel)
{
    MotionModelLinear model({0, 0}, 0.0f);
    model.setGoal({10, 0});
    EXPECT_EQ(model.move(1.0f), -1.0f);  // speed 0 never arrives
    EXPECT_EQ(model.getPosition(), Vector2(0, 0));

    model.setMaxSpeed(20.0f);  // the same as setSpeed on this model
    EXPECT_EQ(model.getSpeed(), 20.0f);
    EXPECT_EQ(model.test(0.25f), Vector2(5, 0));
    EXPECT_EQ(model.getPosition(), Vector2(0, 0));  // test changes nothing
    EXPECT_EQ(model.move(0.25f), -1.0f);
    EXPECT_FLOAT_EQ(model.move(1.0f), 0.25f);  // the 5 units left take 0.25 s
    EXPECT_EQ(model.getPosition(), Vector2(10, 0));

    model.setGoal({50, 0});
    model.move(0.1f);
    model.stop();
    EXPECT_EQ(model.move(0.1f), 0.0f);  // already at the goal
}

TEST(WorldMotion, AcceleratingModelRisesByItsAccelerationPerMove)
{
    MotionModelAccelerating model({0, 0}, 70.0f, 1.8f, std::make_unique<GoalSwitchImmediate>());
    EXPECT_EQ(model.getGoal(), Vector2(0, 0));  // starts at rest on its goal
    model.setGoal({500, 0});
    const float dt = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(model.test(dt).x, 1.8f * dt);
    EXPECT_EQ(model.getSpeed(), 0.0f);  // test keeps the speed
    EXPECT_EQ(model.move(dt), -1.0f);
    EXPECT_FLOAT_EQ(model.getPosition().x, 1.8f * dt);
    EXPECT_FLOAT_EQ(model.getSpeed(), 1.8f);
    for (int i = 0; i < 100; ++i) {
        model.move(dt);
    }
    EXPECT_FLOAT_EQ(model.getSpeed(), 70.0f);  // capped

    model.setMaxSpeed(30.0f);  // only the cap
    EXPECT_FLOAT_EQ(model.getSpeed(), 70.0f);
}

TEST(WorldMotion, AcceleratingModelBrakesNearTheGoal)
{
    MotionModelAccelerating model({0, 0}, 70.0f, 1.8f, std::make_unique<GoalSwitchImmediate>());
    model.setGoal({50, 0});
    model.setSpeed(60.0f);
    EXPECT_FLOAT_EQ(model.getAdjustedSpeed(), 35.0f);  // the drop is not limited
    model.setSpeed(30.0f);
    EXPECT_FLOAT_EQ(model.getAdjustedSpeed(), 31.8f);  // the rise is

    model.stop();
    EXPECT_EQ(model.getSpeed(), 0.0f);
    EXPECT_EQ(model.getGoal(), Vector2(0, 0));
}

TEST(WorldMotion, AcceleratingModelCountsAsArrivedWithinReach)
{
    MotionModelAccelerating model({0, 0}, 70.0f, 1.8f, std::make_unique<GoalSwitchImmediate>());
    model.setGoal({2, 0});
    const float dt = 1.0f / 60.0f;
    EXPECT_EQ(model.move(dt), dt);  // 2 units short of it, reach 3
    EXPECT_LT(model.getPosition().x, 2.0f);

    model.setGoal({10, 0});
    model.setSpeed(0.0f);
    EXPECT_EQ(model.move(dt), -1.0f);
}

TEST(WorldMotion, SlidingGoalGlidesWithGameTime)
{
    GameTimer timer;
    timer.time = 1.0f;
    GoalSwitchSliding slide(&timer.time, 216.0f, 50.0f);
    slide.setGoalDirect({0, 0});
    slide.setGoal({1000, 0});
    EXPECT_EQ(slide.getGoal(), Vector2(0, 0));  // glides later
    slide.tick();  // the first tick only records the time
    EXPECT_EQ(slide.getGoal(), Vector2(0, 0));
    slide.tick();  // the same game time: no glide
    EXPECT_EQ(slide.getGoal(), Vector2(0, 0));
    timer.time = 1.5f;
    slide.tick();
    EXPECT_FLOAT_EQ(slide.getGoal().x, 108.0f);
    EXPECT_EQ(slide.getReachDistance(), 50.0f);

    MotionModelAccelerating furBall({0, 0}, 70.0f, 1.8f, std::make_unique<GoalSwitchSliding>(&timer.time, 216.0f, 50.0f));
    furBall.setGoal({40, 0});  // the current goal stays at the start
    EXPECT_EQ(furBall.getGoal(), Vector2(0, 0));
    furBall.setGoalDirect({40, 0});
    EXPECT_EQ(furBall.move(1.0f / 60.0f), 1.0f / 60.0f);  // 40 short, reach 50
}
