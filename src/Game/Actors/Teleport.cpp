/*
 * Each step, a linked pad looks at the bodies touching its pad box, sends on the ones it accepts,
 * and renews its list of recent arrivals. Teleport puts an actor on a free spot beside the
 * destination and walks a controllable actor off. It also calls a recruit's first follower onto
 * this pad and records the arrival in the destination's list, which keeps the destination from
 * sending it straight back. A pad without a destination returns -1 from think.
 */
#include "Game/Actors/Teleport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Uniform.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"
#include "Game/Renderer.h"

namespace {

constexpr float exitDistance = 35.0f;   // from the destination, plus up to exitSpread
constexpr float exitSpread = 10.0f;
constexpr float arrivalWidth = 40.0f;   // the spot searched around lies within this box
constexpr float arrivalHeight = 10.0f;
constexpr float walkOffWidth = 40.0f;   // an arrival walks this far sideways at most
constexpr float walkOffDepth = 30.0f;   // and this far toward +y, plus up to walkOffExtra
constexpr float walkOffExtra = 5.0f;

// Grenades, rockets and shots pass with the short sound.
bool IsMissile(const Actor* actor)
{
    const ActorType type = actor->actorType();
    return type == ActorType::Grenade || type == ActorType::Projectile;
}

} // namespace

Teleport::Teleport(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Marker), destinationId(object.i(PropertyName::LinkDestination, 0))
{
    body.setPosition(object.position);
    body.addBox(padBox);
    pulsePhase = 3.0f * Uniform();
}

void Teleport::place()
{
    game.map.add(&body);
}

void Teleport::link(const std::unordered_map<int, Actor*>& ids)
{
    destination = nullptr;
    const auto found = ids.find(destinationId);
    // Only a pad is kept, and the type check is what lets the cast follow; any other actor under
    // the id leaves the pad unlinked.
    if (found != ids.end() && found->second != nullptr && found->second->actorType() == ActorType::Teleport) {
        destination = static_cast<Teleport*>(found->second);
    }
}

float Teleport::timeSince(const Actor& actor) const
{
    // A linear scan; -1 marks absence, so callers test for 0 or more.
    for (const Recent& entry : recent) {
        if (entry.actor == &actor) {
            return entry.arrivalTime;
        }
    }
    return -1.0f;
}

bool Teleport::accept(const Actor& actor) const
{
    if (timeSince(actor) >= 0.0f) {
        return false;
    }
    // Every other kind is sent, since think already admits only actors with a blocking check.
    if (actor.actorType() != ActorType::Recruit) {
        return true;
    }
    const auto& recruit = static_cast<const Recruit&>(actor);
    // A follower that teleport called is in GoTo mode, so it is let through when it reaches this
    // pad.
    return recruit.controlled || recruit.mode == Recruit::Mode::GoTo;
}

float Teleport::think()
{
    if (destination == nullptr) {
        return -1.0f;
    }
    const float now = game.timer.time;
    const Vector2 p = position();

    // Who stands on the pad: arrivals still on it stay immune, the rest
    // that the pad accepts are sent.
    std::vector<Recent> stillHere;
    std::vector<Actor*> toSend;
    // The pad box is offset from the position: a pad at (100, 200) covers x 79 to 119 and y 178 to
    // 222.
    for (Body* touching : game.map.getTouchingBox(p + Vector2{padBox.x, padBox.y}, padBox.w, padBox.h)) {
        Actor* owner = touching->owner;
        if (owner == nullptr || owner == this || owner->getBlockingCheck() == nullptr) {
            continue;
        }
        const float arrival = timeSince(*owner);
        // An arrival keeps its original time while it stands on the pad, so its immunity lasts as
        // long as it stays there.
        if (arrival >= 0.0f) {
            stillHere.push_back({owner, arrival});
        } else if (accept(*owner)) {
            toSend.push_back(owner);
        }
    }
    // Arrivals that stepped off stay immune for a second.
    for (const Recent& entry : recent) {
        const bool listed = std::any_of(stillHere.begin(), stillHere.end(),
                                        [&entry](const Recent& r) { return r.actor == entry.actor; });
        // Example: an actor that arrived at 5.0 and stepped off is kept until now reaches 6.0, and
        // is dropped from then on.
        if (entry.arrivalTime + guardTime > now && !listed) {
            stillHere.push_back(entry);
        }
    }
    // Arrivals that left, and whose second has run out, drop out here.
    recent = std::move(stillHere);

    if (toSend.empty()) {
        return 0.0f;
    }
    // One sound plays for the whole batch, and it is the short one only when every actor sent is a
    // grenade or a projectile.
    const bool allMissiles = std::all_of(toSend.begin(), toSend.end(), IsMissile);
    PlaySound(allMissiles ? Sounds::TeleportShort() : Sounds::Teleport(), p, 1.0f);
    for (Actor* actor : toSend) {
        teleport(*actor, now);
    }
    return 0.0f;
}

void Teleport::teleport(Actor& actor, float now)
{
    Body* actorBody = actor.getBody();
    MapBlockingCheck* check = actor.getBlockingCheck();
    if (actorBody == nullptr || check == nullptr || destination == nullptr) {
        return;
    }
    // The actor exits 35 to 45 away from a centre that lies up to 20 to either side and up to 5
    // above or below the destination.
    const float d = exitDistance + exitSpread * Uniform();
    const float u1 = Uniform();
    const float u2 = Uniform();
    const Vector2 centre = destination->position() + Vector2{(u1 - 0.5f) * arrivalWidth, (u2 - 0.5f) * arrivalHeight};
    const ExitPosition exit = FindExitPosition(centre, d, *actorBody, *check);
    if (!exit.found) {
        return;  // tried again next step
    }
    actorBody->setPosition(exit.position);
    if (Controllable* unit = actor.asControllable()) {
        const float u3 = Uniform();
        const float u4 = Uniform();
        // The walk-off target lies up to 20 to either side and 30 to 35 toward +y from the exit.
        unit->goTo(exit.position + Vector2{(u3 - 0.5f) * walkOffWidth, walkOffDepth + walkOffExtra * u4});
    }
    if (actor.actorType() == ActorType::Recruit) {
        // Only the first recruit led by this one is called, and it goes to this pad's position.
        // The break leaves the rest of the squad to come in turn, each one arriving after its
        // leader has passed.
        for (Recruit* follower : game.teamList.recruits) {
            if (follower->leader == &actor) {
                follower->mode = Recruit::Mode::GoTo;
                follower->goTo(position());
                break;
            }
        }
    }
    // The arrival is recorded on the destination, not here, so the destination refuses to send it
    // back.
    destination->recent.push_back({&actor, now});
}

void Teleport::render()
{
    // With s in [-1, 1], the glow runs from 0 to 10 and the scale from 0.95 to 1.05, pulsing every
    // 2*pi/4 s, about 1.57 s.
    const float s = std::sin(4.0f * game.timer.time + pulsePhase);
    renderer.drawTeleport(game.view, position(), static_cast<int>(5.0f + 5.0f * s), 1.0f + 0.05f * s);
}

Energy* Teleport::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Teleport::actorRemoved(Actor* actor)
{
    // Dropping the destination makes think return -1. Erasing the entries leaves no pointer to the
    // removed actor in the recent list.
    if (actor == destination) {
        destination = nullptr;
    }
    std::erase_if(recent, [actor](const Recent& entry) { return entry.actor == actor; });
}
