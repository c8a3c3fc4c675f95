// The running level: the world index, the tile map, the effects, the game
// clock, the actors it owns and their deferred removal, the team list and
// the player's controller. The level's loading and its fixed-step loop join
// it with the running-level work.
#pragma once

#include <memory>
#include <vector>

#include "Data/Tileset.h"
#include "Game/Actor.h"
#include "Game/FXList.h"
#include "Game/GameTimer.h"
#include "Game/Map.h"
#include "Game/PlayerController.h"
#include "Game/TeamList.h"
#include "Game/Tilemap.h"

struct Game {
    Map map;
    Tilemap tilemap{tileset1};
    FXList fx;
    GameTimer timer;
    // Every actor in creation order: the think, render and notification order.
    std::vector<std::unique_ptr<Actor>> actors;
    // Actors queued by removeActor, removed after the step's think pass.
    std::vector<Actor*> removalQueue;
    TeamList teamList;
    PlayerController playerController;
    Trigger* winTrigger = nullptr;
    Trigger* loseTrigger = nullptr;
    // Real seconds are scaled by this before they feed the fixed steps: the
    // single-precision 1.35, widened, unless "--speed" gives another.
    double speed = static_cast<double>(1.35f);

    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Deletes the actors from the last to the first.
    ~Game();

    // Appends the actor; its pointer stays valid until its removal is processed.
    Actor* addActor(std::unique_ptr<Actor> actor);
    // Queues the actor for removal; queueing it twice is harmless.
    void removeActor(Actor* actor);
    // Removes the queued actors (and those queued meanwhile): each leaves the
    // map, runs destroy, is let go by the controller and the triggers, is
    // reported to every other actor, and is deleted.
    void removeMarkedActors();
    // The body leaves the map, then destroy runs.
    void destroyActor(Actor* actor);
    // The controller and the win and lose triggers let go of the actor.
    void forgetActor(Actor* actor);
};

extern Game game;
