/*
 * Forwards each player command to the unit under control, and drops it when no unit is set.
 * setPlayer stops the old unit before starting the new one.
 */
#include "Game/PlayerController.h"

#include "Game/Controllable.h"

void PlayerController::setPlayer(Controllable* unit)
{
    if (player) {
        player->stopControlling();
    }
    player = unit;
    if (player) {
        player->startControlling();
    }
}

void PlayerController::goTo(Vector2 p)
{
    if (player) {
        player->goTo(p);
    }
}

void PlayerController::coast()
{
    if (player) {
        player->coast();
    }
}

void PlayerController::aimAt(Vector2 p)
{
    if (player) {
        player->aimAt(p);
    }
}

void PlayerController::startShooting()
{
    if (player) {
        player->startShooting();
    }
}

void PlayerController::stopShooting()
{
    if (player) {
        player->stopShooting();
    }
}

bool PlayerController::isShooting() const
{
    // False when there is no unit; the short-circuit keeps the null pointer from being called.
    return player && player->isShooting();
}

void PlayerController::throwGrenade()
{
    if (player) {
        player->throwGrenade();
    }
}
