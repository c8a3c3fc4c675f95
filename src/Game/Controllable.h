// Controllable: a unit the player can command (recruits and vehicles),
// reached through Actor::asControllable.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Variants.h"

class Body;
class Energy;
class Pickup;

// Which pickup sound a unit plays.
enum class PickupSoundType : int32_t {
    Ammo = 0,
    Money = 1,
    Hint = 2,
    Portable = 3,
    RankBoost = 4,
    TimeFast = 5,
    TimeSlow = 6,
};

class Controllable {
public:
    virtual ~Controllable() = default;
    virtual Body* getBody() = 0;
    virtual Energy* getEnergy() = 0;
    virtual void goTo(Vector2 p) = 0;
    // Stops where it stands.
    virtual void coast();
    virtual void aimAt(Vector2 p) = 0;
    virtual void startShooting() = 0;
    virtual void stopShooting() = 0;
    virtual bool isShooting() const = 0;
    virtual void throwGrenade() = 0;
    // True when the click was taken (no shot follows).
    virtual bool onClick() = 0;
    virtual std::vector<Controllable*> getControlGroup() = 0;
    virtual void requestBoarding() {}
    virtual void leaveVehicle() {}
    virtual void splitSquad() {}
    virtual bool isControlled() const = 0;
    virtual void startControlling() = 0;
    virtual void stopControlling() = 0;
    // True when the item was taken.
    virtual bool carry(Pickup*) { return false; }
    virtual bool carrying(Variant) const { return false; }
    // True when something was dropped.
    virtual bool drop(Variant, bool /*leavePickup*/) { return false; }
    virtual void playPickupSound(PickupSoundType) {}
};
