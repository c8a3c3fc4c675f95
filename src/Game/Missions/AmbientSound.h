// AmbientSound: an invisible actor that plays one named ambience sound (wind,
// crickets, rain, a saucer's hum) at a place in the level or on an actor it
// follows, once or in a loop, from the moment its trigger holds.
#pragma once

#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Missions/Sounds.h"

struct Game;

// Sounds that follow a host (ambient sounds, sound scapes) sound at its body
// while it has one, else at the stored position.
Vector2 HostedSoundPosition(Actor* host, Vector2 position);
// A removed host leaves its last place as the stored position; a removed
// trigger is let go.
void ForgetRemovedSource(Actor* removed, Actor*& host, Vector2& position, Trigger*& trigger);

class AmbientSound : public Actor {
public:
    Game* game = nullptr;
    int sound = -1;             // SoundNamed of SoundName; -1 plays nothing
    bool loop = false;          // Loop "true" or "1"
    Vector2 position;           // PositionX, PositionY; the host's last place once it left
    int triggerId = 0;          // LinkTrigger
    int hostId = 0;             // LinkHost
    Trigger* trigger = nullptr;
    Actor* host = nullptr;
    SoundHandle handle;
    bool started = false;

    AmbientSound(Game& game_, const LevelData::Object& object);
    // Stops the sound: an ambient sound never outlives its actor.
    ~AmbientSound() override;

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Waits for the trigger, then plays; a looping sound without a voice
    // tries again every step. Leaves the game once the sound is over, or
    // stops it when the host it follows has died.
    float think() override;
    // Keeps the sound at the source, heard from the listener.
    void render() override;
    void destroy() override;
    ActorType actorType() const override { return ActorType::AmbientSound; }
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;

    // The host's position while it has a body, else the stored position.
    Vector2 sourcePosition() const;
};
