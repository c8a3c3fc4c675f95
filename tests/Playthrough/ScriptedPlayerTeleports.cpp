// The scripted player's routes through teleport pads: a pad sends whoever
// steps onto it out beside its destination, so for the route grid a cell
// whose unit would touch a pad leads only to the cell it comes out at. A
// plan may also send the unit through a pad it names, or grenades and
// bullets through one to strike beside its partner.
#include <algorithm>

#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Actors/Teleport.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float exitDistance = 40.0f;  // from the destination, where a walker comes out
constexpr float diagonal = 0.70710677f;
constexpr float padSearch = 48.0f;      // the pad within this of the goal's point
constexpr float throughPad = 90.0f;     // this close to the partner pad counts as through
constexpr float squadArrived = 140.0f;  // followers this close to the partner pad are through
constexpr float squadWait = 5.0f;       // game seconds the unit waits for them there
constexpr float lobReach = 200.0f;      // the target of a lob is the hostile this close to its point
constexpr float lobWatch = 3.0f;        // game seconds after a throw to see it land and go off
constexpr float lobBeyond = 15.0f;      // aimed past the point, so a short throw still crosses it
constexpr float fireReach = 16.0f;      // the target of a volley is what stands this close to its point
constexpr float padBerth = 22.0f;       // the recruit's half width and half a route cell, and a little

// Whether something of the kind with energy left stands within the reach
// of the point.
template <typename Kind>
bool StandsNear(Vector2 point, float reach, Kind kind)
{
    for (const auto& actor : game.actors) {
        const Energy* energy = actor->getEnergy();
        if (actor->getBody() == nullptr || energy == nullptr || energy->get() <= 0.0f || !kind(actor->actorType())) continue;
        if (Length(actor->getBody()->getPosition() - point) < reach) return true;
    }
    return false;
}

} // namespace

void ScriptedPlayer::findPadLinks(Recruit& unit)
{
    padLinks.clear();
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Teleport) continue;
        const auto* pad = static_cast<const Teleport*>(actor.get());
        if (pad->destination == nullptr) continue;
        // The first free spot around the destination, south first and on
        // clockwise, as the pad picks it.
        const Vector2 directions[8] = {{0, 1},  {-diagonal, diagonal},  {-1, 0}, {-diagonal, -diagonal},
                                       {0, -1}, {diagonal, -diagonal}, {1, 0},  {diagonal, diagonal}};
        for (const Vector2& direction : directions) {
            const Vector2 out = pad->destination->position() + direction * exitDistance;
            const int column = int(out.x / grid.cell);
            const int row = int(out.y / grid.cell);
            if (cellBlocked(unit, column, row)) continue;
            padLinks.push_back({pad->position(), row * grid.columns + column});
            break;
        }
    }
}

int ScriptedPlayer::padExit(Vector2 point) const
{
    // The unit's box touches the pad's box.
    const float reachX = Teleport::padBox.w * 0.5f + Recruit::boxSize * 0.5f;
    const float reachY = Teleport::padBox.h * 0.5f + Recruit::boxSize * 0.5f;
    for (const PadLink& link : padLinks) {
        const Vector2 centre = link.pad + Vector2{Teleport::padBox.x + Teleport::padBox.w * 0.5f,
                                                  Teleport::padBox.y + Teleport::padBox.h * 0.5f};
        if (std::abs(point.x - centre.x) < reachX && std::abs(point.y - centre.y) < reachY) return link.exit;
    }
    return -1;
}

bool ScriptedPlayer::goThroughPad(Recruit& unit, Vector2 at)
{
    const Teleport* pad = nullptr;
    float best = padSearch;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Teleport) continue;
        const auto* candidate = static_cast<const Teleport*>(actor.get());
        const float distance = Length(candidate->position() - at);
        if (distance < best) {
            best = distance;
            pad = candidate;
        }
    }
    if (pad == nullptr || pad->destination == nullptr) return false;
    const Vector2 position = unit.getBody()->getPosition();
    if (Length(position - pad->destination->position()) < throughPad || goalSeenActive) {
        // Through: the squad follows one by one, waited for a while.
        if (!goalSeenActive) padArrival = game.timer.time;
        goalSeenActive = true;
        stopWalking();
        for (Recruit* member : unit.getGroup())
            if (Length(member->getBody()->getPosition() - pad->destination->position()) > squadArrived)
                return game.timer.time < padArrival + squadWait;
        return false;
    }
    wantedPad = pad;
    if (!walkTo(unit, pad->position(), 2.0f)) stopWalking();
    return true;
}

bool ScriptedPlayer::lob(Recruit& unit, const Goal& goal)
{
    const auto armoured = [](ActorType type) {
        return type == ActorType::Saucer || type == ActorType::Robot || type == ActorType::LaserTurret;
    };
    if (!StandsNear(goal.target, lobReach, armoured)) return false;
    if (game.timer.time < lastThrow + lobWatch) {
        stopWalking();
        return true;
    }
    if (game.grenades <= 0) {
        if (!fetchGrenades(unit, 1e30f)) stopWalking();
        return true;
    }
    if (walkTo(unit, goal.from, 4.0f)) return true;
    const Vector2 position = unit.getBody()->getPosition();
    const Vector2 line = goal.at - position;
    aimAt(goal.at + line / std::max(Length(line), 1.0f) * lobBeyond);
    key(KeyCode::SPACE, true);  // thrown on release, in the next frame
    lastThrow = game.timer.time;
    return true;
}

bool ScriptedPlayer::fireThrough(Recruit& unit, const Goal& goal)
{
    const auto struck = [](ActorType type) { return type != ActorType::Recruit && type != ActorType::Teleport; };
    if (!StandsNear(goal.target, fireReach, struck)) return false;
    if (walkTo(unit, goal.from, 4.0f)) return true;
    aimAt(goal.at);
    button(MouseButtons::Left, true);
    goalFiring = true;
    return true;
}

bool ScriptedPlayer::onUnwantedPad(Vector2 p)
{
    // The pads that send somewhere, noted once per step.
    if (padsNotedAt != game.timer.time) {
        padsNotedAt = game.timer.time;
        pads.clear();
        for (const auto& actor : game.actors) {
            if (actor->actorType() != ActorType::Teleport) continue;
            const auto* pad = static_cast<const Teleport*>(actor.get());
            if (pad->destination != nullptr) pads.push_back(pad);
        }
    }
    for (const Actor* actor : pads) {
        if (actor == wantedPad) continue;
        const Vector2 corner = static_cast<const Teleport*>(actor)->position() + Vector2{Teleport::padBox.x, Teleport::padBox.y};
        if (p.x > corner.x - padBerth && p.x < corner.x + Teleport::padBox.w + padBerth &&
            p.y > corner.y - padBerth && p.y < corner.y + Teleport::padBox.h + padBerth)
            return true;
    }
    return false;
}
