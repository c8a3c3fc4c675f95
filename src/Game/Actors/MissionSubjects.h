// What the mission triggers and scripts read of some kinds of actor beyond
// the Actor interface: a checkpoint mark's place in its chain, a pickup's
// collection, a saucer's golden flag, a recruit's squad, a vehicle's
// run-over hits and a sheep's arrival in its pen. Each kind of actor
// implements its interface;
// readers recognise the kind by actorType() first and then reach the
// interface through SubjectOf. An actor of the kind that lacks the
// interface reads as having none of it.
#pragma once

#include <cstdint>

#include "Game/Actor.h"
#include "Game/TeamList.h"

// A checkpoint mark (ActorType::CheckpointMark).
class CheckpointMarkLink {
public:
    virtual ~CheckpointMarkLink() = default;

    // The mark its LinkNext names when that is a checkpoint mark still in
    // the game; null otherwise.
    virtual Actor* nextMark() const = 0;
    // The controlled unit has come within reach of it.
    virtual bool isReached() const = 0;
    // A waiting mark is neither shown nor reachable.
    virtual void setWaiting(bool waiting) = 0;
};

// A pickup (ActorType::Pickup).
class CollectableRecord {
public:
    virtual ~CollectableRecord() = default;

    // -1 until the pickup is taken, then the game time it was taken.
    virtual float timeCollected() const = 0;
};

// A saucer (ActorType::Saucer).
class SaucerKind {
public:
    virtual ~SaucerKind() = default;

    // The level's golden saucer (its Golden property).
    virtual bool isGolden() const = 0;
};

// A car or tank (ActorType::Vehicle).
class RunOverRecord {
public:
    virtual ~RunOverRecord() = default;

    // Grows by one for every creature damaged by being run over, at each of
    // the vehicle's thinks in which it lies under the moving vehicle.
    virtual int32_t runOverHitCount() const = 0;
};

// A sheep (ActorType::Sheep).
class PenStatus {
public:
    virtual ~PenStatus() = default;

    // The sheep has run into its pen and arrived at its pen mark; it stays
    // there from then on.
    virtual bool isInPen() const = 0;
};

// A recruit (ActorType::Recruit).
class SquadMember {
public:
    virtual ~SquadMember() = default;

    // The colour of the squad it walks in; cutscenes pick a speaker's
    // partners from its own squad.
    virtual TeamColor squadColor() const = 0;
};

// The interface of an actor of the kind, or null when the actor is null,
// of another kind or does not offer it.
template <typename Subject>
Subject* SubjectOf(Actor* actor, ActorType kind)
{
    if (actor == nullptr || actor->actorType() != kind) {
        return nullptr;
    }
    return dynamic_cast<Subject*>(actor);
}
