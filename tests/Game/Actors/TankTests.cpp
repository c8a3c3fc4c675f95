// Tanks and rockets: the first rocket at once and then one per 2 s while
// fire is held, none at its own position and none once the player has left
// it; the turret follows the aim; rockets speed up over a quarter second
// and explode at the first thing within 10 that stops them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "Game/Actors/Aiming.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/Explosion.h"
#include "VehicleScene.h"

// Fixture for tank tests. launches records rockets in seen, which persists across calls, so each
// call reports only the rockets that are new since the last one.
class TankScene : public VehicleScene {
protected:
    // Steps n times and collects the launch time of every new rocket.
    std::vector<float> launches(int n)
    {
        std::vector<float> times;
        for (int i = 0; i < n; ++i) {
            step();
            for (Rocket* rocket : all<Rocket>()) {
                // insert(...).second is true only the first time a rocket is seen.
                if (seen.insert(rocket).second) {
                    times.push_back(rocket->startTime);
                }
            }
        }
        return times;
    }

    Rocket& launch(Vector2 start, Vector2 target)
    {
        // The rocket is built and placed here, then handed to the level, which owns it. The
        // returned reference points to the level's copy.
        auto rocket = std::make_unique<Rocket>(level, start, target);
        rocket->place();
        return *static_cast<Rocket*>(level.addActor(std::move(rocket)));
    }

    std::set<const Rocket*> seen;
};

TEST_F(TankScene, HeldFireLaunchesTheFirstRocketAtOnceThenOneEvery2Seconds)
{
    Tank& tank = addTank({500.0f, 500.0f});
    board(tank);
    tank.aimAt({1500.0f, 500.0f});
    tank.startShooting();
    const float pressed = level.timer.time;
    // 300 steps are 5 s. With a rocket at once and then one every 2 s, the launches come at about
    // 0, 2 and 4 s, which makes three.
    const std::vector<float> times = launches(300);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - pressed, 1.0f / 60.0f, 1.0e-4f) << "the first goes off in the next step";
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 2.0f);
        EXPECT_LT(times[i] - times[i - 1], 2.0f + 1.5f / 60.0f);
    }
    EXPECT_TRUE(played(Sounds::RocketStart()));
    EXPECT_TRUE(played(Sounds::RocketLoop()));

    tank.stopShooting();
    // Once fire is released, no rocket comes in the next 5 s.
    EXPECT_TRUE(launches(300).empty());
}

TEST_F(TankScene, ARocketLeavesTheMuzzle50OutWithAPuffOfSmoke30Further)
{
    Tank& tank = addTank({500.0f, 500.0f});
    board(tank);
    // Aiming straight up from (500, 500) puts the launch point 50 along the aim, at (500, 450).
    tank.aimAt({500.0f, 100.0f});
    tank.startShooting();
    step();
    const std::vector<Rocket*> rockets = all<Rocket>();
    ASSERT_EQ(rockets.size(), 1u);
    const Rocket& rocket = *rockets[0];
    // Launched during the tank's think: it first flies in the next step.
    const Vector2 unit = UnitOrZero(rocket.direction);
    const Vector2 origin = rocket.body.getPosition();
    EXPECT_NEAR(origin.x, 500.0f, 1.0e-3f);
    EXPECT_NEAR(origin.y, 450.0f, 1.0e-3f);
    // direction reaches from the launch point to the scattered target, so adding it to the launch
    // point recovers the target.
    const Vector2 target = origin + rocket.direction;
    EXPECT_LE(std::fabs(target.x - 500.0f), 7.5f) << "scattered within a square of 15";
    EXPECT_LE(std::fabs(target.y - 100.0f), 7.5f);

    size_t puffs = 0;
    for (const FX& fx : level.fx.records) {
        if (fx.kind == FXKind::Smoke) {
            ++puffs;
            // Each puff is 30 further along the unit direction, close to (500, 420).
            EXPECT_NEAR(fx.position.x, origin.x + 30.0f * unit.x, 1.0e-3f);
            EXPECT_NEAR(fx.position.y, origin.y + 30.0f * unit.y, 1.0e-3f);
        }
    }
    EXPECT_GE(puffs, 1u);
    EXPECT_LE(puffs, 3u);
}

TEST_F(TankScene, NoRocketAtItsOwnPositionOrOnceThePlayerHasLeft)
{
    Tank& tank = addTank({500.0f, 500.0f});
    Recruit& driver = board(tank);
    tank.aimAt(tank.body.getPosition());
    tank.startShooting();
    // Aiming at the tank's own position fires nothing.
    EXPECT_TRUE(launches(10).empty());

    tank.aimAt({900.0f, 500.0f});
    // In 121 steps the first rocket goes at once. The second would need more than 2 s after it,
    // which is past the end of these steps.
    ASSERT_EQ(launches(121).size(), 1u);
    // Fire still held while the player gets out: the empty tank goes quiet.
    tank.leaveVehicle();
    step();
    // Control has gone back to the driver recruit.
    ASSERT_EQ(level.playerController.player, static_cast<Controllable*>(&driver));
    EXPECT_FALSE(tank.isShooting());
    EXPECT_TRUE(launches(300).empty());
}

TEST_F(TankScene, TheTurretTurnsToTheAimWhileTheHullKeepsItsHeading)
{
    Tank& tank = addTank({500.0f, 500.0f});
    board(tank);
    const std::vector<Sprite> before = drawnBy(tank);
    ASSERT_EQ(before.size(), 3u) << "shadow, hull, turret";
    EXPECT_EQ(before[2].layer, Layer::Turrets);
    tank.aimAt({800.0f, 500.0f});
    const std::vector<Sprite> after = drawnBy(tank);
    // The aim is straight to the right of the tank. The turret angle becomes pi / 2, and the
    // hull's facing stays at pi.
    EXPECT_NEAR(tank.turretAngle, std::numbers::pi_v<float> / 2.0f, 1.0e-6f);
    EXPECT_EQ(tank.facing, std::numbers::pi_v<float>);
    EXPECT_EQ(after[1].slice, before[1].slice) << "the hull is drawn as before";
    EXPECT_NE(after[2].slice, before[2].slice) << "the turret faces right now";
}

TEST_F(TankScene, ARocketSpeedsUpToFullSpeedInAQuarterSecond)
{
    Rocket& rocket = launch({100.0f, 100.0f}, {1900.0f, 100.0f});
    std::vector<float> moves;
    for (int i = 0; i < 20; ++i) {
        const float x = rocket.body.getPosition().x;
        step();
        moves.push_back(rocket.body.getPosition().x - x);
    }
    const float h = 1.0f / 60.0f;
    // The test's figures fit a speed of 2080 times the rocket's age, no lower than 104 and no
    // higher than 520. The first step moves 104 × h. At 10 steps, 2080 × 10 × h gives about 347 a
    // second. From 15 steps, 0.25 s, the speed stays at 520.
    EXPECT_NEAR(moves[0], 104.0f * h, 1.0e-3f) << "a fifth of 520 at launch";
    EXPECT_NEAR(moves[2], 104.0f * h, 1.0e-3f);
    EXPECT_NEAR(moves[9], 520.0f * 4.0f * 10.0f * h * h, 1.0e-3f) << "rising with age";
    EXPECT_NEAR(moves[14], 520.0f * h, 1.0e-3f);
    EXPECT_NEAR(moves[19], 520.0f * h, 1.0e-3f);
    EXPECT_EQ(rocket.body.getPosition().y, 100.0f);
}

TEST_F(TankScene, ARocketNextToAWallExplodesOnItsFirstStep)
{
    // The wall's left face at x 90.
    addWall({100.0f, 100.0f}, 20.0f, 200.0f);
    // The rocket starts 8 short of the wall face at 90. Its first move of 104 / 60, about 1.73,
    // brings it to 83.73, within 10 of the wall, so it explodes there.
    Rocket& rocket = launch({82.0f, 100.0f}, {600.0f, 100.0f});
    EXPECT_TRUE(played(Sounds::RocketLoop()));
    step();
    EXPECT_FALSE(alive(&rocket));
    const std::vector<Explosion*> explosions = all<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0]->body.getPosition().x, 82.0f + 104.0f / 60.0f, 1.0e-3f);
    EXPECT_EQ(all<Decal>().size(), 1u) << "a scorch mark";
    EXPECT_FALSE(played(Sounds::RocketLoop())) << "its flight sound stops";
}

TEST_F(TankScene, RocketsFlyPastRecruitsAndStopAtCreaturesVehiclesAndTheBorder)
{
    struct Case {
        const char* what;
        ActorType type;
        BodyMaterial material;
        bool stops;
    };
    const Case cases[] = {
        {"recruit", ActorType::Recruit, BodyMaterial::Recruit, false},
        {"alien", ActorType::Alien, BodyMaterial::Creature, true},
        {"vehicle", ActorType::Vehicle, BodyMaterial::Vehicle, true},
        {"border", ActorType::None, BodyMaterial::Border, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty level. The target's left face is at 1490.
        level.clear();
        addTarget(c.type, c.material, {1500.0f, 100.0f}, 20.0f, 20.0f, 100.0f);
        Rocket& rocket = launch({100.0f, 100.0f}, {200.0f, 100.0f});
        steps(200);  // 1400 units and more: no range limit
        EXPECT_EQ(alive(&rocket), !c.stops);
        if (c.stops) {
            ASSERT_EQ(all<Explosion>().size(), 1u);
            // The explosion comes before x 1480 plus one full-speed step, 520 / 60, because the
            // rocket stops within 10 of what it hits.
            EXPECT_LT(all<Explosion>()[0]->body.getPosition().x, 1490.0f - 10.0f + 520.0f / 60.0f);
        }
    }
}
