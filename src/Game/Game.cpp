#include "Game/Game.h"

#include <algorithm>
#include <utility>

#include "Game/Body.h"
#include "Game/Controllable.h"

Game game;

Game::~Game()
{
    while (!actors.empty()) {
        actors.pop_back();
    }
}

Actor* Game::addActor(std::unique_ptr<Actor> actor)
{
    actors.push_back(std::move(actor));
    return actors.back().get();
}

void Game::removeActor(Actor* actor)
{
    if (actor) {
        removalQueue.push_back(actor);
    }
}

void Game::destroyActor(Actor* actor)
{
    map.remove(actor->getBody());
    actor->destroy();
}

void Game::forgetActor(Actor* actor)
{
    if (Controllable* unit = actor->asControllable(); unit && unit == playerController.player) {
        playerController.setPlayer(nullptr);
    }
    if (Trigger* trigger = actor->asTrigger()) {
        if (trigger == winTrigger) {
            winTrigger = nullptr;
        }
        if (trigger == loseTrigger) {
            loseTrigger = nullptr;
        }
    }
}

void Game::removeMarkedActors()
{
    while (!removalQueue.empty()) {
        std::vector<Actor*> batch = std::move(removalQueue);
        removalQueue.clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            Actor* actor = batch[i];
            const auto found = std::find_if(actors.begin(), actors.end(),
                                            [actor](const std::unique_ptr<Actor>& a) { return a.get() == actor; });
            if (found == actors.end()) {
                continue;
            }
            destroyActor(actor);
            forgetActor(actor);
            for (size_t k = 0; k < actors.size(); ++k) {
                if (actors[k].get() != actor) {
                    actors[k]->actorRemoved(actor);
                }
            }
            // The list may have grown meanwhile: find the actor afresh.
            const auto at = std::find_if(actors.begin(), actors.end(),
                                         [actor](const std::unique_ptr<Actor>& a) { return a.get() == actor; });
            std::unique_ptr<Actor> owned = std::move(*at);
            actors.erase(at);
            // Later entries naming this actor are dropped before it is
            // freed, so a new actor that happens to get its address is
            // never mistaken for it.
            batch.erase(std::remove(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(), actor), batch.end());
            removalQueue.erase(std::remove(removalQueue.begin(), removalQueue.end(), actor), removalQueue.end());
            owned.reset();
        }
    }
}
