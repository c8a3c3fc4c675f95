// Rafts: momentum that fades by the same factor every step, the pull of a
// river, the kick of guns fired from the raft, sliding along land, and
// passengers carried exactly without walking.
#include <gtest/gtest.h>

#include <cmath>

#include "RiverScene.h"

namespace {

constexpr float slowdown = 1.008f;

} // namespace

class RaftScene : public RiverScene {
protected:
    // Gives the raft a velocity as if it had moved so in its last step.
    void launch(Raft& raft, Vector2 velocity)
    {
        raft.motionTracker.previous = raft.body.getPosition() - velocity * dt();
    }
    Vector2 moveOfStep(Raft& raft)
    {
        const Vector2 before = raft.body.getPosition();
        step();
        return raft.body.getPosition() - before;
    }
};

TEST_F(RaftScene, LeftAloneItKeepsItsHeadingAndLosesTheSameShareOfSpeedEveryStep)
{
    // Near the origin, where positions are finest: the momentum is read back
    // from them every step.
    Raft& raft = addRaft({20.0f, 20.0f});
    linkAll();
    launch(raft, {36.0f, 48.0f});  // speed 60
    float expected = 60.0f;
    for (int i = 0; i < 30; ++i) {
        expected /= slowdown;
        const Vector2 moved = moveOfStep(raft);
        ASSERT_NEAR(Length(moved) / dt(), expected, 2.0e-3f) << "step " << i;
        ASSERT_NEAR(moved.x * 48.0f, moved.y * 36.0f, 1.0e-3f) << "the heading holds";
        ASSERT_NEAR(raft.body.motion->getSpeed(), expected, 2.0e-3f);
    }
}

TEST_F(RaftScene, ItsSpeedNeverExceedsTheCap)
{
    Raft& raft = addRaft({500.0f, 500.0f});
    linkAll();
    launch(raft, {0.0f, -400.0f});
    step();
    EXPECT_FLOAT_EQ(raft.body.motion->getSpeed(), 75.0f / slowdown);
}

TEST_F(RaftScene, ARiverAcceleratesItByAnEighthOfTheStreamPerSecond)
{
    // A straight leg along x; the raft 50 off the leg feels half the current.
    addRiver(addCourse({{100.0f, 400.0f}, {1900.0f, 400.0f}}));
    Raft& raft = addRaft({300.0f, 450.0f});
    linkAll();
    const float h = dt();
    step();  // the river builds its course; the raft already feels it
    const float v1 = 0.125f * 25.0f * h / slowdown;
    EXPECT_NEAR(raft.body.getPosition().x, 300.0f + v1 * h, 1.0e-5f);
    EXPECT_FLOAT_EQ(raft.body.getPosition().y, 450.0f);
    const float before = raft.body.getPosition().x;
    step();
    const float v2 = (v1 + 0.125f * 25.0f * h) / slowdown;
    EXPECT_NEAR(raft.body.getPosition().x - before, v2 * h, 1.0e-5f);

    // A minute later it drifts at the speed where the pull and the fading
    // balance (6.51), below the cap, still along the leg. The momentum is
    // read back from float positions every step, so their rounding shows
    // in the second decimal.
    steps(3600);
    const float balance = 0.125f * 25.0f * h / (slowdown - 1.0f);
    EXPECT_NEAR(raft.body.motion->getSpeed(), balance, 0.25f);
    EXPECT_FLOAT_EQ(raft.body.getPosition().y, 450.0f);
}

TEST_F(RaftScene, EachPushedRecoilKicksItByAnEighth)
{
    Raft& one = addRaft({100.0f, 60.0f});
    Raft& two = addRaft({300.0f, 60.0f});
    linkAll();
    one.pushRecoil({0.0f, 8.0f});
    two.pushRecoil({0.0f, 8.0f});
    two.pushRecoil({0.0f, 8.0f});
    const Vector2 a = one.body.getPosition();
    const Vector2 b = two.body.getPosition();
    step();
    EXPECT_NEAR((one.body.getPosition() - a).y, 1.0f / slowdown * dt(), 1.0e-5f);
    EXPECT_NEAR((two.body.getPosition() - b).y, 2.0f / slowdown * dt(), 1.0e-5f);
    EXPECT_TRUE(one.recoils.empty()) << "a recoil counts once";
}

TEST_F(RaftScene, AgainstLandItSlidesAlongAndNeverEntersIt)
{
    // Land from y 600 down; the raft's box reaches 73 below its position.
    addWater({0.0f, 600.0f, 2000.0f, 400.0f}, BodyMaterial::Land);
    Raft& raft = addRaft({300.0f, 500.0f});
    linkAll();
    launch(raft, {40.0f, 40.0f});
    for (int i = 0; i < 200; ++i) {
        step();
        ASSERT_FALSE(raft.blockingCheck.isBodyBlocked(raft.body.getPosition(), raft.body)) << "step " << i;
    }
    EXPECT_GT(raft.body.getPosition().x, 360.0f) << "it slid on along the shore";
    EXPECT_LE(raft.body.getPosition().y + 73.0f, 600.0f);
    EXPECT_GT(raft.body.getPosition().y + 73.0f, 598.0f) << "it came to the shore";
}

TEST_F(RaftScene, APassengerMovesExactlyWithItAndDoesNotWalk)
{
    addWater({0.0f, 0.0f, 2000.0f, 2000.0f}, BodyMaterial::DeepWater);
    Raft& raft = addRaft({500.0f, 500.0f});
    Recruit& rider = addRecruit({510.0f, 520.0f});
    rider.aiDecisionTime = 1.0e6f;
    linkAll();
    launch(raft, {50.0f, -20.0f});
    step();
    ASSERT_EQ(raft.passengers.size(), 1u);
    EXPECT_EQ(raft.passengers[0], &rider);
    EXPECT_EQ(rider.ridingRaft, &raft);
    for (int i = 0; i < 60; ++i) {
        const Vector2 raftBefore = raft.body.getPosition();
        const Vector2 riderBefore = rider.body.getPosition();
        step();
        const Vector2 raftMoved = raft.body.getPosition() - raftBefore;
        const Vector2 riderMoved = rider.body.getPosition() - riderBefore;
        ASSERT_GT(Length(raftMoved), 0.5f);
        ASSERT_NEAR(riderMoved.x, raftMoved.x, 1.0e-4f) << "step " << i;
        ASSERT_NEAR(riderMoved.y, raftMoved.y, 1.0e-4f) << "step " << i;
        ASSERT_FALSE(rider.movedByItself()) << "step " << i;
    }
    EXPECT_FALSE(rider.waterState.deep);
    EXPECT_FALSE(played(Sounds::Walk())) << "the ride makes no footsteps";
}

TEST_F(RaftScene, ARecruitFiringNorthFromItPushesItSouthAndTwoPushTwiceAsHard)
{
    addWater({0.0f, 0.0f, 3000.0f, 2000.0f}, BodyMaterial::DeepWater);
    Raft& lone = addRaft({500.0f, 100.0f});
    Raft& pair = addRaft({1500.0f, 100.0f});
    Recruit& a = addRecruit({500.0f, 110.0f});
    Recruit& b = addRecruit({1490.0f, 110.0f});
    Recruit& c = addRecruit({1510.0f, 110.0f});
    linkAll();
    for (Recruit* r : {&a, &b, &c}) {
        r->aiDecisionTime = 1.0e6f;
        r->aimAt(r->body.getPosition() - Vector2{0.0f, 300.0f});
        r->startShooting();
    }
    step();  // they board
    const float loneStart = lone.body.getPosition().y;
    const float pairStart = pair.body.getPosition().y;
    steps(10);
    const float loneMoved = lone.body.getPosition().y - loneStart;
    const float pairMoved = pair.body.getPosition().y - pairStart;
    EXPECT_GT(loneMoved, 0.0f) << "pushed south";
    EXPECT_NEAR(pairMoved, 2.0f * loneMoved, 1.0e-3f);
    EXPECT_NEAR(lone.body.getPosition().x, 500.0f, 1.0e-3f);
    EXPECT_EQ(pair.passengers.size(), 2u);
}

TEST_F(RaftScene, PassengersLeaveWhenTheyStepOffOrLeaveTheGame)
{
    Raft& raft = addRaft({500.0f, 500.0f});
    Recruit& rider = addRecruit({500.0f, 510.0f});
    rider.aiDecisionTime = 1.0e6f;
    linkAll();
    step();
    ASSERT_EQ(raft.passengers.size(), 1u);
    raft.addPassenger(&rider);
    EXPECT_EQ(raft.passengers.size(), 1u) << "listed once";

    rider.body.setPosition({800.0f, 800.0f});
    rider.body.motion->stop();
    step();
    EXPECT_TRUE(raft.passengers.empty());
    EXPECT_EQ(rider.ridingRaft, nullptr);

    rider.body.setPosition({500.0f, 510.0f});
    rider.body.motion->stop();
    step();
    ASSERT_EQ(raft.passengers.size(), 1u);
    level.removeActor(&rider);
    step();
    EXPECT_TRUE(raft.passengers.empty());
}
