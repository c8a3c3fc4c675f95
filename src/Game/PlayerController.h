// The player's controller: holds the one unit under command and forwards
// the player's commands to it; every command is a no-op without a unit.
#pragma once

#include "Common/Vector2.h"

class Controllable;

class PlayerController {
public:
    Controllable* player = nullptr;  // not owned

    virtual ~PlayerController() = default;
    // Stops controlling the old unit, then starts controlling the new one;
    // null drops control.
    virtual void setPlayer(Controllable* unit);
    virtual void goTo(Vector2 p);
    virtual void coast();
    virtual void aimAt(Vector2 p);
    virtual void startShooting();
    virtual void stopShooting();
    virtual bool isShooting() const;
    virtual void throwGrenade();
};
