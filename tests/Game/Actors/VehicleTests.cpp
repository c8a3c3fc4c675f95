// Cars: boarding and the hand-over of control, the speed table with
// braking and coasting, turning, crashes with their camera shake, running
// over creatures, leaving one passenger at a time, deep water, the flat
// battery, explosions, and a vehicle never touching a passenger that is
// already gone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Raft.h"
#include "Game/Camera.h"
#include "Game/LevelView.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "Game/PlayerControls.h"
#include "VehicleScene.h"

namespace {

// A new vehicle faces down, which is a facing of pi; the straight-line and braking checks compare
// against it.
constexpr float Pi = std::numbers::pi_v<float>;

} // namespace

// ============================================================== BOARDING

TEST_F(VehicleScene, BoardingHidesTheRecruitAndHandsControlToTheVehicle)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    Recruit& recruit = addRecruitBy(car);
    control(recruit);
    // A step of touching without a request only raises the hint, which shows that boarding needs
    // the E request.
    step();
    EXPECT_TRUE(car.passengers.empty()) << "touching it without asking boards nobody";
    EXPECT_EQ(level.hintText, "Press E to get in or out.");

    recruit.requestBoarding();
    step();
    ASSERT_EQ(car.passengers, std::vector<Recruit*>{&recruit});
    EXPECT_TRUE(recruit.isHidden());
    // Control moves to the car and away from the now hidden recruit, so player input drives the
    // vehicle from here on.
    EXPECT_EQ(level.playerController.player, static_cast<Controllable*>(&car));
    EXPECT_TRUE(car.isControlled());
    EXPECT_FALSE(recruit.isControlled());
    EXPECT_EQ(car.state, VehicleState::Driving);
    // The request time is reset to -1, so one press cannot board a second time later.
    EXPECT_EQ(recruit.boardingRequestTime, -1.0f) << "the request is used up";
    EXPECT_TRUE(played(Sounds::CarDoorShut()));
    EXPECT_TRUE(played(Sounds::CarEngineStart()));
    EXPECT_EQ(car.getControlGroup(), std::vector<Controllable*>{&car});
}

TEST_F(VehicleScene, ARequestLastsHalfASecondAndOnlyInsideTheEnterCircle)
{
    // The request is looked at on the step after the wait, so its age is (wait + 1) / 60 s: 27
    // steps make 0.45 s, which still counts, and 31 steps make about 0.52 s, which no longer does.
    // Offsets 44 and 46 put the near edge at 34 and 36, so the circle reaches somewhere between
    // those two.
    struct Case {
        const char* what;
        Vector2 offset;  // of the recruit from the car
        int wait;        // steps between the request and the car's look
        bool boards;
    };
    // The recruit's 20 x 20 box: its near edge 10 short of its position.
    const Case cases[] = {
        {"just inside", {0.0f, 44.0f}, 0, true},
        {"just outside", {0.0f, 46.0f}, 0, false},
        {"at the side", {44.0f, 0.0f}, 0, true},
        {"asked 0.45 s ago", {0.0f, 40.0f}, 26, true},
        {"asked 0.5 s ago", {0.0f, 40.0f}, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a cleared level, so a car or recruit from the case before cannot
        // take the request.
        level.clear();
        Vehicle& car = addCar({500.0f, 500.0f});
        Recruit& recruit = addRecruitBy(car, c.offset);
        control(recruit);
        // The recruit waits far from the car, so the car cannot act on the request during the wait
        // steps; it is put into place only just before the deciding step.
        recruit.body.setPosition(car.body.getPosition() + Vector2{300.0f, 300.0f});
        recruit.requestBoarding();
        steps(c.wait);
        recruit.body.setPosition(car.body.getPosition() + c.offset);
        step();
        EXPECT_EQ(recruit.isHidden(), c.boards);
        EXPECT_EQ(car.state, c.boards ? VehicleState::Driving : VehicleState::Empty);
    }
}

TEST_F(VehicleScene, TheHintShowsOnlyOncePerGame)
{
    Vehicle& first = addCar({300.0f, 300.0f});
    Vehicle& second = addCar({900.0f, 300.0f});
    Recruit& recruit = addRecruitBy(first);
    control(recruit);
    step();
    EXPECT_TRUE(level.vehicleHintShown);
    // The text is cleared, so any hint the second car raised would show as non-empty text.
    level.hintText.clear();
    recruit.body.setPosition(second.body.getPosition() + Vector2{0.0f, 40.0f});
    step();
    EXPECT_EQ(level.hintText, "");
}

TEST_F(VehicleScene, TheSquadFollowsItsLeaderInAndTheCarWaitsForIt)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    Recruit& leader = addRecruitBy(car);
    // 200 below puts the follower well outside the enter circle, so the leader boards alone and
    // the car must wait for it.
    Recruit& follower = addRecruitBy(car, {0.0f, 200.0f});
    follower.setLeader(&leader, TeamColor::None);
    decideNow(follower);
    control(leader);
    leader.requestBoarding();
    step();
    ASSERT_TRUE(leader.isHidden());
    EXPECT_EQ(car.state, VehicleState::Waiting);
    EXPECT_FALSE(follower.isHidden());

    // Nobody drives while the squad gets in.
    car.goTo(car.body.getPosition() + Down * 250.0f);
    const int steps = stepUntil([&] { return follower.isHidden(); }, 600);
    ASSERT_GT(steps, 0) << "the follower walks to its hidden leader and gets in";
    EXPECT_EQ(car.passengers, (std::vector<Recruit*>{&leader, &follower}));
    EXPECT_EQ(car.state, VehicleState::Driving);
    EXPECT_EQ(car.body.getPosition(), (Vector2{500.0f, 500.0f}));
}

// ============================================================== DRIVING

TEST_F(VehicleScene, TopSpeedsForwardAndInReverseMatchTheTable)
{
    struct Case {
        const char* what;
        bool tank;
        Vector2 direction;
        float top;
        int gear;
    };
    // A new vehicle faces down; holding up from a standstill reverses.
    const Case cases[] = {
        {"car forward", false, Down, 400.0f, 1},
        {"car reverse", false, Up, 160.0f, -1},
        {"tank forward", true, Down, 250.0f, 1},
        {"tank reverse", true, Up, 125.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.clear();
        // A new car or tank per case, so the previous case's speed and gear do not carry over.
        Vehicle& vehicle = c.tank ? static_cast<Vehicle&>(addTank({500.0f, 500.0f})) : addCar({500.0f, 500.0f});
        board(vehicle);
        const Vector2 start = vehicle.body.getPosition();
        hold(vehicle, c.direction, 200);
        EXPECT_EQ(vehicle.gear, c.gear);
        EXPECT_NEAR(vehicle.speed, c.top, 0.05f);
        const Vector2 before = vehicle.body.getPosition();
        hold(vehicle, c.direction, 60);
        // 60 steps are taken as one second, so a car going forward covers about 400 units here.
        EXPECT_NEAR(Length(vehicle.body.getPosition() - before), c.top, 0.5f) << "a second at top speed";
        // With the wish along or against the heading there is no steering, so x and the facing
        // stay as they were.
        EXPECT_FLOAT_EQ(vehicle.body.getPosition().x, start.x) << "straight along the heading";
        EXPECT_FLOAT_EQ(vehicle.facing, Pi);
    }
}

TEST_F(VehicleScene, AWishAgainstTheHeadingBrakesAtTwiceTopSpeedPerSecondThenReverses)
{
    Vehicle& car = addCar({500.0f, 200.0f});
    board(car);
    hold(car, Down, 100);
    ASSERT_GT(car.speed, 300.0f);

    // Braking: no steering, 800 units per second less every second.
    std::vector<float> speeds{car.speed};
    // From above 300 at 800/60, or about 13.3, per step, braking takes some 23 steps; the size
    // bound stops the loop if the gear never flips.
    while (car.gear == 1) {
        hold(car, Up, 1);
        speeds.push_back(car.speed);
        ASSERT_LT(speeds.size(), 40u);
        if (car.gear == 1) {
            EXPECT_EQ(car.facing, Pi);
        }
    }
    // Every braking step but the last loses 2 x 400 / 60.
    for (size_t i = 1; i + 1 < speeds.size(); ++i) {
        // The last recorded speed is left out because that step flips the gear and its change is
        // not a braking loss.
        EXPECT_NEAR(speeds[i - 1] - speeds[i], 800.0f / 60.0f, 0.05f) << "step " << i;
    }
    EXPECT_LE(speeds[speeds.size() - 2], 25.0f) << "the gear flips once 25 or slower";
    EXPECT_GT(speeds[speeds.size() - 3], 25.0f);

    // After the flip, holding up accelerates in reverse to the 160 of the table.
    hold(car, Up, 120);
    EXPECT_EQ(car.gear, -1);
    EXPECT_NEAR(car.speed, 160.0f, 0.05f);
}

TEST_F(VehicleScene, LettingGoCoastsToAStandstillInAtMost1Point2Seconds)
{
    Vehicle& car = addCar({500.0f, 200.0f});
    board(car);
    hold(car, Down, 200);
    car.coast();
    step();
    const float first = car.speed;
    step();
    // Coasting loses top speed over 1.2 s: 400 / 1.2 / 60, or about 5.56 per step, so stopping
    // from 400 takes at most 72 steps.
    EXPECT_NEAR(first - car.speed, 400.0f / 1.2f / 60.0f, 0.05f);
    const int steps = letGo(car);
    EXPECT_GT(steps, 60);
    EXPECT_LE(steps, 72);
    const Vector2 stood = car.body.getPosition();
    step();
    // A stopped car does not creep, and coasting to a standstill does not start unloading.
    EXPECT_EQ(car.body.getPosition(), stood);
    EXPECT_EQ(car.state, VehicleState::Driving);
}

TEST_F(VehicleScene, TurnRatesGrowWithSpeedForTheCarAndAreFullForTheTank)
{
    {
        SCOPED_TRACE("car standing");
        Vehicle& car = addCar({500.0f, 500.0f});
        board(car);
        hold(car, Right, 1);
        // The car's turn rate is speed / 100, so at speed 0 it cannot turn at all.
        EXPECT_EQ(car.facing, Pi) << "a standing car cannot turn";
    }
    {
        SCOPED_TRACE("tank standing");
        level.clear();
        Tank& tank = addTank({500.0f, 500.0f});
        board(tank);
        hold(tank, Right, 1);
        // The tank turns at 1.6 rad/s even when standing: one step takes pi to pi - 0.0267, toward
        // right at pi / 2.
        EXPECT_NEAR(tank.facing, Pi - 1.6f / 60.0f, 1.0e-5f) << "down turns toward right";
        // 60 more steps would turn 1.6 rad, more than the remaining 1.544 to pi / 2, so the
        // heading must stop on the wished direction and not overshoot.
        hold(tank, Right, 60);
        EXPECT_NEAR(tank.facing, Pi / 2.0f, 1.0e-4f) << "it stops on the wished heading";
    }
    {
        SCOPED_TRACE("car at speed");
        level.clear();
        Vehicle& car = addCar({500.0f, 200.0f});
        board(car);
        hold(car, Down, 100);
        ASSERT_GE(car.speed, 250.0f);
        const float before = car.facing;
        hold(car, Right, 1);
        // At 250 or faster the rate is capped at 2.5 rad/s, or 2.5 / 60 per step.
        EXPECT_NEAR(before - car.facing, 2.5f / 60.0f, 1.0e-5f);
        EXPECT_NEAR(car.turnRate(), 2.5f, 1.0e-6f);
        car.speed = 50.0f;
        EXPECT_NEAR(car.turnRate(), 0.5f, 1.0e-6f) << "speed / 100 below 250";
    }
}

TEST_F(VehicleScene, ACrashAbove100ShakesTheCameraByItsAmounts)
{
    struct Case {
        const char* what;
        float speed;  // drive until faster than this, then a wall appears ahead
        bool crash;
    };
    const Case cases[] = {{"fast", 150.0f, true}, {"slow", 60.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.clear();
        // The shake request and the sounds are reset each case, so a crash in the fast case cannot
        // leak into the slow one.
        level.shakeRequest = {};
        game.stopAllSounds();
        Vehicle& car = addCar({500.0f, 200.0f});
        board(car);
        while (car.speed <= c.speed) {
            hold(car, Down, 1);
        }
        // The car's box reaches 24 below it.
        addWall(car.body.getPosition() + Vector2{0.0f, 24.0f + 2.0f + 10.0f}, 200.0f, 20.0f);
        // Each case expects the path agent to report Blocked within 20 steps; whether it was a
        // crash shows only in the shake and the sound.
        const int steps = stepUntil([&] { return car.pathAgent->getState() == PathFindingAgent::State::Blocked; }, 20);
        ASSERT_GT(steps, 0);
        EXPECT_EQ(level.shakeRequest.active, c.crash);
        EXPECT_EQ(played(Sounds::CarCrash()), c.crash);
        // Both a crash and a slow bump leave the car standing.
        EXPECT_EQ(car.speed, 0.0f);
        if (!c.crash) {
            continue;
        }
        EXPECT_EQ(level.shakeRequest.amplitude, 0.2f);
        EXPECT_EQ(level.shakeRequest.frequency, 300.0f);
        EXPECT_EQ(level.shakeRequest.duration, 0.2f);

        // The frame's cameras take it.
        Input input;
        CameraSwitcher cameras;
        // The cameras are built and fed as one frame would be; FollowWithCameras hands the pending
        // shake to the current camera, stamps its start with the time given, 1.0, and clears the
        // request.
        const LevelCameraIndices which = CreateCameras(cameras, level.map, input, {800.0f, 600.0f});
        PlayerControls controls;
        Canvas canvas;
        FollowWithCameras(level, controls, cameras, which, canvas, 1.0f, {800.0f, 600.0f});
        const Camera& camera = *cameras.getCurrentCamera();
        EXPECT_EQ(camera.shakeAmplitude, 0.2f);
        EXPECT_EQ(camera.shakeFrequency, 300.0f);
        EXPECT_EQ(camera.shakeDuration, 0.2f);
        EXPECT_EQ(camera.shakeStart, 1.0f);
        EXPECT_FALSE(level.shakeRequest.active);
    }
}

TEST_F(VehicleScene, FastItRunsCreaturesOverAndSlowTheyStopIt)
{
    {
        SCOPED_TRACE("at top speed");
        Vehicle& car = addCar({500.0f, 100.0f});
        TestActor& alien = addTarget(ActorType::Alien, BodyMaterial::Creature, {500.0f, 700.0f}, 20.0f, 20.0f, 100.0f);
        // A run-over goal of five hits on this car, counting from now.
        TriggerRunOverCount goal(level, Object(Class::TriggerRunOverCount, 2, {},
                                               {{PropertyName::LinkVehicle, "1"}, {PropertyName::RunOverCount, "5"}}));
        goal.link({{1, &car}});
        EXPECT_FALSE(goal.eval());
        board(car);
        hold(car, Down, 170);
        EXPECT_TRUE(goal.eval());
        EXPECT_GT(car.body.getPosition().y, 760.0f) << "it drove through";
        ASSERT_GT(car.runOverCount, 5);
        // Each hit costs the alien 3 energy: 7 hits would leave 100 - 21 = 79.
        EXPECT_NEAR(alien.energy.value, 100.0f - 3.0f * static_cast<float>(car.runOverCount), 1.0e-3f);
        const RunOverRecord* record = SubjectOf<RunOverRecord>(&car, ActorType::Vehicle);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->runOverHitCount(), car.runOverCount);
    }
    {
        SCOPED_TRACE("slow");
        level.clear();
        Vehicle& car = addCar({500.0f, 100.0f});
        // Only 200 below, the car is still slow when it reaches the alien, so the alien blocks it
        // instead of being run over.
        TestActor& alien = addTarget(ActorType::Alien, BodyMaterial::Creature, {500.0f, 300.0f}, 20.0f, 20.0f, 100.0f);
        board(car);
        hold(car, Down, 140);
        // The car's box reaches 24 below it and the alien's top edge is at 300 - 10 = 290, so the
        // car must not have passed it.
        EXPECT_LE(car.body.getPosition().y + 24.0f, 290.0f) << "the alien stopped it";
        EXPECT_EQ(car.runOverCount, 0);
        EXPECT_EQ(alien.energy.value, 100.0f);
    }
}

TEST_F(VehicleScene, FastWheelsRaiseDustEveryQuarterSecondOnDryGround)
{
    Vehicle& car = addCar({500.0f, 100.0f});
    board(car);
    // After 95 steps the car is not yet above 350, so no dust has been raised.
    hold(car, Down, 95);
    ASSERT_LE(car.speed, 350.0f);
    EXPECT_EQ(countFX(FXKind::Step), 0u);
    // Once above 350, each 15 steps, a quarter second at 60 steps per second, add one Step effect.
    hold(car, Down, 15);
    ASSERT_GT(car.speed, 350.0f);
    const size_t first = countFX(FXKind::Step);
    EXPECT_EQ(first, 1u);
    hold(car, Down, 15);
    EXPECT_EQ(countFX(FXKind::Step), first + 1);
}

// ============================================================== LEAVING

TEST_F(VehicleScene, LeavingWhileRollingOnlyHaltsIt)
{
    Vehicle& car = addCar({500.0f, 200.0f});
    Recruit& driver = board(car);
    hold(car, Down, 60);
    // Leaving while rolling keeps the Driving state and lets the car coast on; the passengers stay
    // inside.
    car.leaveVehicle();
    EXPECT_EQ(car.state, VehicleState::Driving);
    step();
    EXPECT_TRUE(driver.isHidden());
    EXPECT_GT(car.speed, 0.0f) << "it coasts on";
    ASSERT_GT(letGo(car), 0);
    // Only a standing car unloads; the engine stops, and the first passenger is out on the next
    // step.
    car.leaveVehicle();
    EXPECT_EQ(car.state, VehicleState::Unloading);
    EXPECT_TRUE(played(Sounds::CarEngineStop()));
    step();
    EXPECT_FALSE(driver.isHidden()) << "the first passenger leaves at once";
}

TEST_F(VehicleScene, UnloadingLetsOnePassengerOutEvery2SecondsFannedOut)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    Recruit& a = addRecruitBy(car);
    Recruit& b = addRecruitBy(car, {-25.0f, 40.0f});
    Recruit& c = addRecruitBy(car, {25.0f, 40.0f});
    b.setLeader(&a, TeamColor::None);
    c.setLeader(&b, TeamColor::None);
    control(a);
    a.requestBoarding();
    // All three are inside the circle and chained behind the controlled leader, so one request
    // boards the whole chain in this single step.
    step();
    ASSERT_EQ(car.passengers, (std::vector<Recruit*>{&a, &b, &c}));
    ASSERT_EQ(car.state, VehicleState::Driving);
    step();

    car.leaveVehicle();
    ASSERT_EQ(car.state, VehicleState::Unloading);
    const Vector2 p = car.body.getPosition();
    std::vector<float> exitTimes;
    std::vector<Vector2> goals;
    for (Recruit* r : {&a, &b, &c}) {
        // Each exit is awaited for up to 200 steps, and its time is taken on the step when the
        // recruit shows again.
        ASSERT_GT(stepUntil([&] { return !r->isHidden(); }, 200), 0);
        exitTimes.push_back(level.timer.time);
        EXPECT_EQ(r->mode, Recruit::Mode::GoTo);
        // Out on the free spot below, then a step of its own walk.
        EXPECT_LT(Length(r->body.getPosition() - (p + Vector2{0.0f, 45.0f})), 4.0f);
        goals.push_back(r->pathAgent->getGoal());
        if (r == &a) {
            EXPECT_EQ(level.playerController.player, static_cast<Controllable*>(&a)) << "the first out takes command";
        }
    }
    EXPECT_EQ(car.state, VehicleState::Empty);
    EXPECT_TRUE(car.passengers.empty());
    // Exits come at least 2 s apart and at most 1.5 steps later than that.
    EXPECT_GT(exitTimes[1] - exitTimes[0], 2.0f);
    EXPECT_LT(exitTimes[1] - exitTimes[0], 2.0f + 1.5f / 60.0f);
    EXPECT_GT(exitTimes[2] - exitTimes[1], 2.0f);
    EXPECT_LT(exitTimes[2] - exitTimes[1], 2.0f + 1.5f / 60.0f);

    // Out along the exit direction (down), side by side along the diagonal.
    const Vector2 side = {-0.70710677f, 0.70710677f};
    // With side.x at -0.7071, the second's goal is p plus (-13.435, 55 + 13.435), 19 units along
    // the diagonal; the third goes 1 unit the other way, to p plus (0.707, 54.29).
    EXPECT_NEAR(goals[1].x, p.x + 19.0f * side.x, 1.0e-3f);
    EXPECT_NEAR(goals[1].y, p.y + 55.0f + 19.0f * side.y, 1.0e-3f);
    EXPECT_NEAR(goals[2].x, p.x - side.x, 1.0e-3f);
    EXPECT_NEAR(goals[2].y, p.y + 55.0f - side.y, 1.0e-3f);
}

TEST_F(VehicleScene, AClickOnTheControlledCarLeavesItAndOnAnotherTakesIt)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    Recruit& driver = board(car);
    step();
    // A click on the car it controls starts unloading and reports that it took the click; during
    // unloading it takes none.
    EXPECT_TRUE(car.onClick());
    EXPECT_EQ(car.state, VehicleState::Unloading);
    EXPECT_FALSE(car.onClick()) << "unloading takes no click";
    step();
    ASSERT_FALSE(driver.isHidden());

    Vehicle& other = addCar({900.0f, 500.0f});
    EXPECT_FALSE(other.onClick()) << "an empty car takes no click";
    Recruit& second = board(other);
    ASSERT_TRUE(second.isHidden());
    // Control goes back to the first driver on foot; a click on the other, driven car then hands
    // control to that car.
    control(driver);
    EXPECT_TRUE(other.onClick());
    EXPECT_EQ(level.playerController.player, static_cast<Controllable*>(&other));
    EXPECT_EQ(other.state, VehicleState::Driving);
}

TEST_F(VehicleScene, ARecruitThatLeftBoardsAgainOnlyAfterSteppingOutOfTheCircle)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    Recruit& driver = board(car);
    step();
    car.leaveVehicle();
    step();
    ASSERT_FALSE(driver.isHidden());
    ASSERT_EQ(car.exited, std::vector<Recruit*>{&driver});
    ASSERT_EQ(car.state, VehicleState::Empty);

    // Still touching the circle (as after an exit on a diagonal), it asks
    // to get in again at once.
    driver.body.setPosition(car.body.getPosition() + Vector2{0.0f, 40.0f});
    driver.requestBoarding();
    step();
    EXPECT_FALSE(driver.isHidden());
    EXPECT_EQ(car.exited, std::vector<Recruit*>{&driver});

    driver.body.setPosition(car.body.getPosition() + Vector2{0.0f, 100.0f});
    // Standing 100 away for one step clears the exited list; after that the same request boards.
    step();
    EXPECT_TRUE(car.exited.empty());
    driver.body.setPosition(car.body.getPosition() + Vector2{0.0f, 40.0f});
    driver.requestBoarding();
    step();
    EXPECT_TRUE(driver.isHidden());
}

// ============================================================== WATER AND BATTERY

TEST_F(VehicleScene, DeepWaterUnloadsEvery2SecondsAndSinksTheEmptyCar)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    auto [a, b] = boardPair(car);
    ASSERT_EQ(car.passengers.size(), 2u);

    addWater({0.0f, 0.0f, 2000.0f, 2000.0f});
    // One step in deep water starts unloading, raises bubbles and draws the car at 0.3 opacity.
    step();
    EXPECT_EQ(car.state, VehicleState::Unloading);
    EXPECT_GE(countFX(FXKind::Bubbles), 3u);
    EXPECT_EQ(car.getOpacity(), 0.3f);
    const float entered = level.timer.time;

    ASSERT_GT(stepUntil([&] { return !a.isHidden(); }, 200), 0);
    // Unlike leaving on dry land, where the first passenger gets out at once, in deep water even
    // the first waits the full 2 s.
    EXPECT_NEAR(level.timer.time - entered, 2.0f, 1.5f / 60.0f) << "the first waits out the interval";
    EXPECT_TRUE(alive(&car));
    ASSERT_GT(stepUntil([&] { return !b.isHidden(); }, 200), 0);
    EXPECT_NEAR(level.timer.time - entered, 4.0f, 2.5f / 60.0f);
    step();
    EXPECT_FALSE(alive(&car)) << "empty, it sank";
    // The first passenger left 45 below the car's centre, so 45 above it is where the car stood;
    // only the water body should be there now.
    EXPECT_EQ(level.map.getAt(a.body.getPosition() + Vector2{0.0f, -45.0f}).size(), 1u) << "only the water is left";
}

TEST_F(VehicleScene, AnEmptyCarInDeepWaterSinksAtOnce)
{
    // The water is there before the car, so the car is already empty in deep water on its first
    // step.
    addWater({0.0f, 0.0f, 1000.0f, 1000.0f});
    Vehicle& car = addCar({500.0f, 500.0f});
    step();
    EXPECT_FALSE(alive(&car));
}

TEST_F(VehicleScene, AFlatBatteryWaitsOutItsSoundThenLetsThePassengersOut)
{
    Vehicle& car = addCar({500.0f, 500.0f}, true);
    Recruit& driver = board(car);
    ASSERT_TRUE(driver.isHidden());
    EXPECT_EQ(car.state, VehicleState::LowBattery);
    EXPECT_TRUE(played(Sounds::CarLowBattery()));
    EXPECT_FALSE(played(Sounds::CarEngineStart()));
    // While the low-battery sound plays, a held direction neither drives the car nor changes its
    // state.
    hold(car, Down, 30);
    EXPECT_EQ(car.state, VehicleState::LowBattery) << "while the sound plays";
    EXPECT_EQ(car.body.getPosition(), (Vector2{500.0f, 500.0f})) << "it does not drive";

    refill();  // the sound ends
    step();
    EXPECT_EQ(car.state, VehicleState::Unloading);
    step();
    EXPECT_FALSE(driver.isHidden());
    EXPECT_EQ(level.playerController.player, static_cast<Controllable*>(&driver));
    EXPECT_TRUE(car.batteryEmpty);
}

TEST_F(VehicleScene, ACarriedBatteryMendsAFlatOne)
{
    Vehicle& car = addCar({500.0f, 500.0f}, true);
    Recruit& driver = addRecruitBy(car);
    driver.carriedItem = Variant::PickupPortableBattery;
    control(driver);
    driver.requestBoarding();
    // The count is taken before boarding, so an unchanged count shows the battery was used up and
    // not dropped into the level.
    const size_t actors = level.actors.size();
    step();
    ASSERT_TRUE(driver.isHidden());
    EXPECT_FALSE(car.batteryEmpty);
    EXPECT_EQ(driver.carriedItem, Variant::None);
    EXPECT_EQ(level.actors.size(), actors) << "the battery is used up, not dropped";
    EXPECT_EQ(car.state, VehicleState::Driving);
    EXPECT_TRUE(played(Sounds::CarEngineStart()));
    hold(car, Down, 30);
    EXPECT_GT(car.body.getPosition().y, 500.0f);
}

TEST_F(VehicleScene, TheEngineRunsFromTheEndOfItsStartSoundUntilThePassengersGetOut)
{
    Tank& tank = addTank({500.0f, 500.0f});
    board(tank);
    EXPECT_TRUE(played(Sounds::TankEngineStart()));
    EXPECT_FALSE(played(Sounds::TankEngineLoop())) << "not over the start";
    refill();  // the start sound ends
    step();
    EXPECT_TRUE(played(Sounds::TankEngineLoop()));
    EXPECT_FALSE(played(Sounds::CarEngineLoop())) << "a tank sounds like a tank";

    tank.leaveVehicle();
    step();
    EXPECT_FALSE(played(Sounds::TankEngineLoop()));
    EXPECT_TRUE(played(Sounds::TankEngineStop()));

    // Boarding again does not start the engine sound a second time.
    game.stopAllSounds();
    // The tank's stop sound was cleared, and the recruit is placed 42 above, inside the circle on
    // the other side.
    Recruit& again = addRecruitBy(tank, {0.0f, -42.0f});
    control(again);
    again.requestBoarding();
    step();
    ASSERT_TRUE(again.isHidden());
    EXPECT_FALSE(played(Sounds::TankEngineStart()));
    EXPECT_TRUE(played(Sounds::TankEngineLoop()));
}

TEST_F(VehicleScene, ARaftCarriesItWhileItStandsOnItAndIsForgottenWhenGone)
{
    auto floating = std::make_unique<Raft>(level, Object(Class::Raft, 99, {500.0f, 500.0f}));
    floating->place();
    Raft& raft = *static_cast<Raft*>(level.addActor(std::move(floating)));
    Vehicle& car = addCar({500.0f, 530.0f});
    // The previous position is set one step's drift back, so the tracker reads a motion of 30
    // units per second to the right.
    raft.motionTracker.previous = raft.body.getPosition() - Vector2{30.0f, 0.0f} * dt();  // drifting right
    step();
    ASSERT_EQ(raft.passengers, std::vector<Actor*>{&car});
    EXPECT_EQ(car.ridingRaft, &raft);
    const Vector2 raftBefore = raft.body.getPosition();
    const Vector2 carBefore = car.body.getPosition();
    step();
    const Vector2 carried = raft.body.getPosition() - raftBefore;
    EXPECT_GT(carried.x, 0.0f);
    // A riding car moves by exactly the raft's displacement in that step.
    EXPECT_EQ(car.body.getPosition(), carBefore + carried);

    car.body.setPosition({900.0f, 900.0f});
    step();
    EXPECT_TRUE(raft.passengers.empty()) << "off the raft";
    EXPECT_EQ(car.ridingRaft, nullptr);

    car.body.setPosition(raft.body.getPosition() + Vector2{0.0f, 30.0f});
    step();
    ASSERT_EQ(car.ridingRaft, &raft);
    // The raft goes while the car rides it; the car must drop both of its references to it.
    level.removeActor(&raft);
    step();
    EXPECT_EQ(car.ridingRaft, nullptr);
    EXPECT_EQ(car.waterState.raft, nullptr);
}

TEST_F(VehicleScene, DrawnOverItsShadowAndSeeThroughInShallowWater)
{
    Vehicle& orange = addCar({300.0f, 300.0f}, false, Variant::OrangeCar);
    Vehicle& white = addCar({700.0f, 300.0f});
    addWater({600.0f, 200.0f, 200.0f, 200.0f}, BodyMaterial::ShallowWater);
    step();
    EXPECT_EQ(orange.animation, &Animations::car01);
    EXPECT_EQ(white.animation, &Animations::car02);
    for (Vehicle* car : {&orange, &white}) {
        const std::vector<Sprite> sprites = drawnBy(*car);
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0].layer, Layer::Shadows);
        EXPECT_EQ(sprites[1].layer, Layer::Objects);
        // 0.7 of 255 is 178.5, which comes out as 178.
        EXPECT_EQ(sprites[1].color.a, car == &orange ? 255 : 178) << "0.7 in shallow water";
    }
    // The two variants draw different slices.
    EXPECT_NE(drawnBy(orange)[1].slice, drawnBy(white)[1].slice);
}

// ============================================================== DAMAGE AND REMOVAL

TEST_F(VehicleScene, BelowZeroEnergyItExplodesAndItsPassengersDieWithIt)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    auto [a, b] = boardPair(car);
    ASSERT_EQ(car.passengers.size(), 2u);

    car.energy.damage(2.0f);
    step();
    EXPECT_TRUE(alive(&car)) << "at 0 it still stands";
    // Half a point more brings the energy below zero, and the car explodes on the next step.
    car.energy.damage(0.5f);
    step();
    EXPECT_FALSE(alive(&car));
    EXPECT_EQ(all<Explosion>().size(), 1u);
    for (Recruit* r : {&a, &b}) {
        EXPECT_FALSE(r->isHidden());
        EXPECT_LT(r->energy.get(), 0.0f);
        // The passengers come out at the car's centre with energy below zero, and nobody is left
        // in control.
        EXPECT_EQ(r->body.getPosition(), (Vector2{500.0f, 500.0f}));
    }
    EXPECT_EQ(level.playerController.player, nullptr);
}

TEST_F(VehicleScene, ClearingTheLevelNeverTouchesPassengersDeletedBeforeTheCar)
{
    // The recruits come after the car, so the level deletes them first.
    Vehicle& car = addCar({500.0f, 500.0f});
    auto [a, b] = boardPair(car);
    ASSERT_EQ(car.passengers.size(), 2u);
    level.clear();  // the sanitizers report any touch of a deleted recruit
    EXPECT_TRUE(level.actors.empty());
    EXPECT_TRUE(level.teamList.recruits.empty());
}

TEST_F(VehicleScene, APassengerRemovedFromTheGameIsForgottenBeforeTheCarGoes)
{
    struct Case {
        const char* what;
        bool explode;  // else removed by the game
    };
    for (const Case& c : {Case{"removed", false}, Case{"exploded", true}}) {
        SCOPED_TRACE(c.what);
        level.clear();
        Vehicle& car = addCar({500.0f, 500.0f});
        auto [a, b] = boardPair(car);
        ASSERT_EQ(car.passengers.size(), 2u);

        // Removing a passenger takes it off the car's list on the next step, before the car itself
        // goes.
        level.removeActor(&a);
        step();
        ASSERT_FALSE(alive(&a));
        EXPECT_EQ(car.passengers, std::vector<Recruit*>{&b});
        if (c.explode) {
            // Setting the energy below zero makes the car explode on the next step instead of
            // being removed by the game.
            car.energy.set(-1.0f);
        } else {
            level.removeActor(&car);
        }
        step();
        EXPECT_FALSE(alive(&car));
        EXPECT_FALSE(b.isHidden()) << "the one still aboard is let out";
    }
}

TEST_F(VehicleScene, EnemiesTargetItOnceItIsDriven)
{
    Vehicle& car = addCar({500.0f, 500.0f});
    TestActor& alien = addTarget(ActorType::Alien, BodyMaterial::Creature, {500.0f, 800.0f});
    MapBlockingCheck sight(&level.map);
    const std::unique_ptr<TargetFilter> filter = MakeEnemyTargetFilter(&alien.body, &sight);
    // An empty car is not taken as an enemy target; it is taken once driven and stays one while
    // unloading.
    EXPECT_FALSE(filter->acceptTarget(car)) << "empty";
    board(car);
    EXPECT_TRUE(filter->acceptTarget(car)) << "driven";
    car.leaveVehicle();
    ASSERT_EQ(car.state, VehicleState::Unloading);
    EXPECT_TRUE(filter->acceptTarget(car)) << "unloading";
}
