// CutscenePlaybackActor: the actor that plays a cutscene inside a level.
// Placed in a level it waits for its trigger; made for a campaign scene it
// plays at once. A modal cutscene takes the controls away and holds the
// game in the cutscene state; its removal, at its end or when skipped, sets
// the state that ends the scene or returns to play.
#pragma once

#include <unordered_map>

#include "Data/Cutscenes.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Missions/CutscenePlayer.h"

struct Game;

class CutscenePlaybackActor : public Actor {
public:
    Game* game = nullptr;
    const Cutscene* cutscene = nullptr;  // null when the name was not found
    CutscenePlayer player;
    int triggerId = 0;                   // LinkTrigger; 0 for none
    Trigger* trigger = nullptr;
    bool started = false;

    // A level object's cutscene (CutsceneName), started by its LinkTrigger.
    CutscenePlaybackActor(Game& game_, const LevelData::Object& object);
    // A campaign scene's cutscene, started at the first think.
    CutscenePlaybackActor(Game& game_, const Cutscene* cutscene_);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Waits for the trigger, starts (a modal cutscene taking the controls),
    // plays a step at a time and leaves the game once finished. Without a
    // cutscene it leaves at once.
    float think() override;
    void render() override {}
    // Finishes the player; a modal cutscene sets the game's end state.
    void destroy() override;
    ActorType actorType() const override { return ActorType::CutscenePlaybackActor; }
    Energy* getEnergy() override;
    Body* getBody() override { return nullptr; }
    void actorRemoved(Actor* actor) override;
};
