// A recruit scene with cars and tanks made from level objects as the
// loader makes them, and the few moves a player makes with them: board,
// hold a direction, let go.
#pragma once

#include <memory>
#include <vector>

#include "LevelObjects.h"
#include "RecruitScene.h"
#include "Game/Actors/Rocket.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"

class VehicleScene : public RecruitScene {
protected:
    // Down, the way a new vehicle faces.
    static constexpr Vector2 Down = {0.0f, 1.0f};
    static constexpr Vector2 Up = {0.0f, -1.0f};
    static constexpr Vector2 Right = {1.0f, 0.0f};

    Vehicle& addCar(Vector2 p, bool flatBattery = false, Variant variant = Variant::WhiteCar)
    {
        auto car = std::make_unique<Vehicle>(level, vehicleObject(Class::Car, p, flatBattery, variant));
        car->place();
        return *static_cast<Vehicle*>(level.addActor(std::move(car)));
    }

    Tank& addTank(Vector2 p, bool flatBattery = false)
    {
        auto tank = std::make_unique<Tank>(level, vehicleObject(Class::Tank, p, flatBattery, Variant::CarHum));
        tank->place();
        return *static_cast<Tank*>(level.addActor(std::move(tank)));
    }

    // A recruit whose own AI stays idle, standing `offset` from the vehicle
    // (by default just below it, inside its enter circle).
    Recruit& addRecruitBy(const Vehicle& vehicle, Vector2 offset = {0.0f, 40.0f})
    {
        Recruit& recruit = addRecruit(vehicle.body.getPosition() + offset);
        recruit.aiDecisionTime = 1.0e9f;
        return recruit;
    }

    // A controlled recruit beside the vehicle asks to board (E) and is in
    // after one step.
    Recruit& board(Vehicle& vehicle)
    {
        Recruit& recruit = addRecruitBy(vehicle);
        control(recruit);
        recruit.requestBoarding();
        step();
        return recruit;
    }

    // A controlled recruit and its follower beside the vehicle ask to board
    // (E); both are in after one step.
    struct Boarded {
        Recruit& leader;
        Recruit& follower;
    };
    Boarded boardPair(Vehicle& vehicle)
    {
        Recruit& leader = addRecruitBy(vehicle);
        Recruit& follower = addRecruitBy(vehicle, {25.0f, 40.0f});
        follower.setLeader(&leader, TeamColor::None);
        control(leader);
        leader.requestBoarding();
        step();
        return {leader, follower};
    }

    // Holds a direction key for n steps, as the player controls order it.
    void hold(Vehicle& vehicle, Vector2 direction, int n)
    {
        for (int i = 0; i < n; ++i) {
            vehicle.goTo(vehicle.body.getPosition() + direction * 250.0f);
            step();
        }
    }

    // Lets go of the keys and steps until the vehicle stands.
    int letGo(Vehicle& vehicle)
    {
        vehicle.coast();
        return stepUntil([&] { return vehicle.speed == 0.0f; }, 600);
    }

    // A static obstacle of the material with a w x h box centred at p.
    TestActor& addWall(Vector2 p, float w, float h, BodyMaterial material = BodyMaterial::Solid)
    {
        return addTarget(ActorType::None, material, p, w, h);
    }

    size_t countFX(FXKind kind) const
    {
        size_t n = 0;
        for (const FX& fx : level.fx.records) {
            n += fx.kind == kind ? 1 : 0;
        }
        return n;
    }

private:
    LevelData::Object vehicleObject(Class type, Vector2 p, bool flatBattery, Variant variant)
    {
        return Object(type, ++lastObjectId, p, {{PropertyName::BatteryEmpty, flatBattery ? "1" : "0"}}, variant);
    }

    int lastObjectId = 0;
};
