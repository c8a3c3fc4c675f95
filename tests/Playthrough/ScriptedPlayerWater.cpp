// The scripted player in deep water: a swimming recruit cannot fire, so
// with a target in reach it swims to the nearest dry ground first.
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/WaterCheck.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr int landRings = 24;         // cells around the unit searched for dry ground
constexpr float landRefresh = 0.5f;   // game seconds the found spot is kept
constexpr float dryRadius = 10.0f;    // the unit's half width

} // namespace

bool ScriptedPlayer::headForLand(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    if (game.timer.time > landingTime + landRefresh) {
        landingTime = game.timer.time;
        landing = position;
        const int column = int(position.x / grid.cell);
        const int row = int(position.y / grid.cell);
        float nearest = 1e30f;
        for (int dr = -landRings; dr <= landRings; ++dr) {
            for (int dc = -landRings; dc <= landRings; ++dc) {
                const Vector2 centre = {(float(column + dc) + 0.5f) * grid.cell, (float(row + dr) + 0.5f) * grid.cell};
                const float distance = Length(centre - position);
                if (distance >= nearest || cellBlocked(unit, column + dc, row + dr)) continue;
                if (WaterCheck::inRadius(game.map, centre, dryRadius) != WaterCheck::Result::Dry) continue;
                nearest = distance;
                landing = centre;
            }
        }
    }
    if (Length(landing - position) < 1.0f) return false;
    if (!walkTo(unit, landing, 2.0f)) stopWalking();
    return true;
}
