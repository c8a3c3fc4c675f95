// Cars and tanks in the built-in levels: every car and tank object makes
// its vehicle, parked and empty, with the battery its level gives it, and
// the run-over goal finds the vehicle it names.
#include <gtest/gtest.h>

#include <numbers>

#include "Data/LevelData.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "Game/Renderer.h"

#include "LevelObjects.h"

TEST(VehicleLevels, EveryCarAndTankOfEveryLevelIsMadeParkedAndEmpty)
{
    HeadlessRenderer headless(renderer);
    size_t cars = 0;
    size_t tanks = 0;
    size_t flat = 0;
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        SCOPED_TRACE(level.fileName);
        Game game;
        LoadBuiltInLevel(game, level);

        const std::vector<Vehicle*> vehicles = All<Vehicle>(game);
        ASSERT_EQ(vehicles.size(), CountOf(level, Class::Car) + CountOf(level, Class::Tank));
        EXPECT_EQ(All<Tank>(game).size(), CountOf(level, Class::Tank));
        size_t next = 0;
        for (const LevelData::Object& object : level.objects) {
            if (object.type != Class::Car && object.type != Class::Tank) {
                continue;
            }
            const Vehicle& vehicle = *vehicles[next++];
            EXPECT_EQ(vehicle.body.getPosition(), object.position);
            EXPECT_FALSE(vehicle.body.boxes.empty()) << "the variant gives it a body";
            EXPECT_EQ(vehicle.state, VehicleState::Empty);
            EXPECT_EQ(vehicle.facing, std::numbers::pi_v<float>);
            EXPECT_EQ(vehicle.batteryEmpty, object.b(PropertyName::BatteryEmpty));
            EXPECT_EQ(vehicle.parameters.maxSpeed, object.type == Class::Tank ? 250.0f : 400.0f);
            cars += object.type == Class::Car ? 1 : 0;
            tanks += object.type == Class::Tank ? 1 : 0;
            flat += vehicle.batteryEmpty ? 1 : 0;
        }

        // A run-over goal counts the hits of the vehicle it names.
        for (const auto* goal : All<TriggerRunOverCount>(game)) {
            const Vehicle* named = dynamic_cast<const Vehicle*>(goal->vehicle);
            ASSERT_NE(named, nullptr) << "LinkVehicle " << goal->vehicleId;
        }
    }
    // What the levels hold today: nine cars (one with a flat battery) and
    // three tanks.
    EXPECT_EQ(cars, 9u);
    EXPECT_EQ(tanks, 3u);
    EXPECT_EQ(flat, 1u);
}
