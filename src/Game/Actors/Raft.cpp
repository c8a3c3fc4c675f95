/*
 * Moves a raft each think from three inputs: its velocity over the last step, the summed recoils
 * that passengers pushed since then, and the stream of every linked river. The sum becomes a speed
 * and a far goal for a sliding path agent, which moves the body and slides it along land and
 * obstacles. The distance actually moved is then added to every passenger's position and motion
 * tracker. Passengers come and go through SwitchRaft and LeaveRaft, and actorRemoved drops removed
 * passengers and rivers.
 */
#include "Game/Actors/Raft.h"

#include <algorithm>

#include "Game/Actors/River.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/MotionModel.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

Raft::Raft(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Raft, std::make_unique<MotionModelLinear>(object.position, maxSpeed)),
      blockingCheck(&game_.map)
{
    body.addBox(-45.0f, -12.0f, 95.0f, 85.0f);
    // Only these materials stop the raft; recruits and every other material do not.
    for (BodyMaterial m : {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building,
                           BodyMaterial::LaserTurret, BodyMaterial::Saucer, BodyMaterial::Border, BodyMaterial::Land}) {
        blockingCheck.addBlockingMaterial(m);
    }
    motionTracker.body = &body;
    // Previous and current both start at the placed point, so the first think sees no velocity.
    motionTracker.previous = object.position;
    motionTracker.current = object.position;
    pathAgent = std::make_unique<PathFindingAgentSliding>(&body, &blockingCheck);
    // With the goal on its own spot and the agent stopped, the raft stays put until think sets a
    // goal.
    pathAgent->setGoal(object.position);
    pathAgent->stop();
}

void Raft::place()
{
    game.map.add(&body);
}

void Raft::addPassenger(Actor* actor)
{
    if (std::find(passengers.begin(), passengers.end(), actor) == passengers.end()) {
        passengers.push_back(actor);
    }
}

void Raft::removePassenger(Actor* actor)
{
    const auto found = std::find(passengers.begin(), passengers.end(), actor);
    if (found != passengers.end()) {
        passengers.erase(found);
    }
}

void SwitchRaft(Raft*& riding, Raft* standingOn, Actor* passenger)
{
    // Standing on the raft already ridden does nothing, so a passenger is not re-added each step;
    // a null standingOn just leaves.
    if (standingOn == riding) {
        return;
    }
    LeaveRaft(riding, passenger);
    riding = standingOn;
    if (riding) {
        riding->addPassenger(passenger);
    }
}

void LeaveRaft(Raft*& riding, Actor* passenger)
{
    if (riding) {
        riding->removePassenger(passenger);
        riding = nullptr;
    }
}

void Raft::link(const std::unordered_map<int, Actor*>& ids)
{
    rivers.clear();
    for (const auto& [id, actor] : ids) {
        // Rebuilt from scratch on each link, holding every river among the ids.
        if (actor->actorType() == ActorType::River) {
            rivers.push_back(static_cast<River*>(actor));
        }
    }
}

float Raft::think()
{
    const float dt = game.timer.stepLength();
    const Vector2 p = body.getPosition();
    motionTracker.current = p;

    Vector2 recoil{0.0f, 0.0f};
    for (Vector2 r : recoils) {
        recoil = recoil + r;
    }
    recoil = recoil * streamShare;
    Vector2 stream{0.0f, 0.0f};
    for (const River* river : rivers) {
        stream = stream + river->getStreamVector(p);
    }

    // Example: a move of 1 unit in a 1/60 s step gives 60 units/s. Recoils add an eighth of their
    // sum, and the stream adds an eighth of itself times dt.
    const Vector2 v = (p - motionTracker.previous) / dt + recoil + stream * (streamShare * dt);
    const float speed = Length(v);
    // The speed is capped at 75 and then divided by 1.008, so it shrinks each step unless
    // something pushes the raft again.
    body.motion->setSpeed(std::min(maxSpeed, speed) / slowdown);
    // The goal lies 1000 units along the unit velocity; at zero speed v stays zero and the goal is
    // the raft's own point.
    pathAgent->setGoal(p + (speed > 0.0f ? v / speed : v) * goalDistance);
    // Cleared before moving, so each recoil acts in one step only.
    recoils.clear();
    pathAgent->move(dt);

    // Previous is set to this step's start before carrying, so passengers move by exactly what the
    // agent moved the raft.
    motionTracker.previous = motionTracker.current;
    motionTracker.carried = {0.0f, 0.0f};
    carryPassengers(body.getPosition() - motionTracker.previous);
    return 0.0f;
}

void Raft::carryPassengers(Vector2 delta)
{
    for (Actor* passenger : passengers) {
        // Only the position rides along: a walking unit still heads for the
        // same point of the world.
        if (Body* b = passenger->getBody()) {
            b->setPosition(b->getPosition() + delta);
        }
        if (MotionTracker* tracker = passenger->getMotionTracker()) {
            tracker->carried = tracker->carried + delta;
        }
    }
}

void Raft::render()
{
    renderer.drawStaticSprite(game.view, body.getPosition(), renderer.folded(&Slices::legacy::raft_frame_0),
                              Layer::Rafts, 1.0f, 1.0f, {0.0f, 0.0f});
}

Energy* Raft::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Raft::actorRemoved(Actor* actor)
{
    // Drops the removed actor from both lists, so think never reaches it again and a removed river
    // no longer adds its stream.
    std::erase(passengers, actor);
    std::erase_if(rivers, [actor](const River* river) { return static_cast<const Actor*>(river) == actor; });
}
