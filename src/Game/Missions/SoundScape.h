// Sound scapes: small scripts of sound commands attached to a place or to an
// actor. A script starts sounds and loops on numbered channels, stops them,
// waits for a time or for a channel to fall silent, and starts over:
//
//   "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, goto 1"
//
// ParseSoundScape turns the text into instructions once; a SoundScapePlayer
// runs them, one instruction per step; the SoundScapePlaybackActor of a level
// object runs its player once its trigger holds, at its host's position.
//
// Sections: INSTRUCTIONS | PLAYER | PLAYBACK ACTOR
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Missions/Sounds.h"

struct Game;

// ============================================================== INSTRUCTIONS

enum class SoundScapeKind : uint8_t {
    Play = 0,       // "play" file channel: the sound once on the channel
    Loop = 1,       // "loop" file channel: the sound looping on the channel
    Stop = 2,       // "stop" channel
    StopAll = 3,    // "stopall"
    Delay = 4,      // "delay" seconds
    Goto = 5,       // "goto" n: starts over from the first instruction
    Keepalive = 6,  // "keepalive": the script may end once it has run out
    Wait = 7,       // "wait" channel: until the channel's sound has ended
};

// Fields a kind does not use hold sound -1, channel 0 and seconds 0.
struct SoundScapeInstruction {
    SoundScapeKind kind = SoundScapeKind::Play;
    int sound = -1;        // Assets::Sound identifier; -1 for none
    int channel = 0;
    float seconds = 0.0f;

    bool operator==(const SoundScapeInstruction&) const = default;
};

// The instructions of a script. Words are runs of characters other than
// space and comma; words that are no command are passed over; an argument
// missing at the end reads as the empty word (sound -1, channel 0, 0 s).
// Every read stays inside the text, whatever it holds.
std::vector<SoundScapeInstruction> ParseSoundScape(std::string_view script);

// ============================================================== PLAYER

class SoundScapePlayer {
public:
    struct Channel {
        int key = 0;  // the channel number of the script
        SoundHandle handle;
    };

    std::vector<SoundScapeInstruction> instructions;
    std::vector<Channel> channels;  // made on first use, never removed
    int pc = 0;                     // the next instruction
    float delayEnd = 0.0f;          // game time a delay lasts until; 0 for none
    int waitChannel = -1;           // the channel waited for; -1 for none
    bool keepalive = false;

    SoundScapePlayer() = default;
    explicit SoundScapePlayer(std::vector<SoundScapeInstruction> instructions_)
        : instructions(std::move(instructions_)) {}

    Channel* find(int key);
    // Starts the sound on the channel, stopping what played there before;
    // nothing for sound -1.
    void play(int sound, int key, bool loop, Vector2 position);
    void stop(int key);
    void stopAll();
    // Re-places every channel's sound.
    void move(Vector2 position);

    // Runs the instruction at pc; true when pc was already past the end.
    bool step(float now, Vector2 position);
    // One step of the running script, pausing for delays and waits; true
    // when the script is done, which only a script that ran keepalive is.
    bool update(float now, Vector2 position);
};

// ============================================================== PLAYBACK ACTOR

class SoundScapePlaybackActor : public Actor {
public:
    Game* game = nullptr;
    SoundScapePlayer player;
    Vector2 position;         // PositionX, PositionY; the host's last place once it left
    int triggerId = 0;        // LinkTrigger
    int hostId = 0;           // LinkHost
    Trigger* trigger = nullptr;
    Actor* host = nullptr;
    bool started = false;

    SoundScapePlaybackActor(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Waits for the trigger, then runs the script a step at a time; leaves
    // the game when the script is done or its host has died. Leaving stops
    // no sound: a loop it started plays on until the level is cleared.
    float think() override;
    // Keeps the channels' sounds at the source.
    void render() override;
    ActorType actorType() const override { return ActorType::SoundScapePlaybackActor; }
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;

    // The host's position while it has a body, else the stored position.
    Vector2 sourcePosition() const;
};
