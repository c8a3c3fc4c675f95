// The level actor loader: turns a level record into the actors of a Game.
// One actor per level object that some kind of actor stands for, static
// water bodies from the tiles, four border bodies along the edges of the
// playable area and one recruit per player start; then every object actor
// resolves its links, the game finds its win and lose triggers and the
// level-start event is pushed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Missions/RecruitIdentity.h"

struct CampaignRoster;
struct Game;

// A recruit a player start calls for.
struct PlayerStart {
    Vector2 position;
    int cutsceneId = 0;  // RecruitCutsceneId as a decimal number; 0 when absent or no number
    bool blue = false;   // Blue is exactly "true" or "1"
    RecruitIdentity identity;
};

// The level's player starts in record order, the k-th with the k-th
// identity of one CampaignRoster::assign for all of them (also for none).
std::vector<PlayerStart> PlayerStarts(const LevelData& level, CampaignRoster& roster);

// The actor of a level object: the first one the factories make, else the
// one its class stands for; null when no kind of actor takes the object.
// Actors whose body belongs in the map are placed there already.
std::unique_ptr<Actor> CreateLevelActor(Game& game, const LevelData::Object& object);

// An actor that takes the game and its level object, its body entered in
// the map right after construction: what the factories make for the
// classes whose actors are placed.
template <typename T>
std::unique_ptr<Actor> MakePlaced(Game& game, const LevelData::Object& object)
{
    auto actor = std::make_unique<T>(game, object);
    actor->place();
    return actor;
}

// Fills a cleared game, whose map already has the level's playable size,
// with the level's actors. The result holds the number of actors created in
// its low 32 bits and the number of objects no actor was made for in its
// high 32 bits.
uint64_t LoadLevelActors(Game& game, const LevelData& level, CampaignRoster& roster);

constexpr uint32_t CreatedActors(uint64_t loaded) { return static_cast<uint32_t>(loaded); }
constexpr uint32_t UnhandledObjects(uint64_t loaded) { return static_cast<uint32_t>(loaded >> 32); }
