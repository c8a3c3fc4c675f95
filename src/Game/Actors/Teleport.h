// A teleport pad linked to a destination pad. Whatever moves onto it under
// its own power (every actor with a blocking check) reappears beside the
// destination, and a recruit's squad follows it through one member after
// another. Pads work one way each; two pads that name each other make a
// two-way gate, and an arrival is not sent on while it stands on the pad it
// arrived on, nor within a second of arriving.
#pragma once

#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class Teleport : public Actor {
public:
    // An actor that arrived on this pad, and when (game seconds).
    struct Recent {
        Actor* actor = nullptr;
        float arrivalTime = 0.0f;
    };

    static constexpr Box padBox{-21.0f, -22.0f, 40.0f, 44.0f};  // relative to the position
    static constexpr float guardTime = 1.0f;  // seconds an arrival is immune after arriving

    Game& game;
    Body body;               // a marker with the pad's one box
    int destinationId = 0;   // LinkDestination; 0 = none
    Teleport* destination = nullptr;
    float pulsePhase = 0.0f; // 0 to 3
    std::vector<Recent> recent;

    // Draws the pulse phase.
    Teleport(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    Vector2 position() const { return body.getPosition(); }

    // The arrival time recorded for the actor; -1 when it is not recent.
    float timeSince(const Actor& actor) const;
    // Whether the pad sends the actor: not a recent arrival, and a recruit
    // only when it is controlled or on its way somewhere a pad sent it.
    bool accept(const Actor& actor) const;
    // Puts the actor beside the destination and walks it off the pad; a
    // recruit's first follower is sent onto this pad in turn. Nothing
    // happens when there is no free spot there.
    void teleport(Actor& actor, float now);

    // The destination is the actor of the destination id when it is a pad.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Teleport; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;
};
