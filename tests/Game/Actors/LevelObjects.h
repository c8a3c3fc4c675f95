// Level objects built in code for the actor tests, and the linking the
// loader does once a level's actors exist.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"

inline LevelData::Object Object(Class type, int id, Vector2 position = {},
                                std::vector<LevelData::Property> properties = {}, Variant variant = Variant::None)
{
    LevelData::Object object;
    object.type = type;
    object.id = id;
    object.position = position;
    object.variant = variant;
    object.properties = std::move(properties);
    return object;
}

// Links every actor of the id map, as the loader does.
inline void LinkAll(const std::unordered_map<int, Actor*>& ids)
{
    for (const auto& [id, actor] : ids) {
        actor->link(ids);
    }
}

// Loads a built-in level's actors into a fresh game, with fresh recruits at
// its player starts; returns what LoadLevelActors returns.
inline uint64_t LoadBuiltInLevel(Game& game, const LevelData& level)
{
    CampaignRoster roster;
    game.map.size = level.playableSize;
    return LoadLevelActors(game, level, roster);
}

// Every actor of the game that is a T, in list order.
template <typename T>
inline std::vector<T*> All(const Game& game)
{
    std::vector<T*> found;
    for (const auto& actor : game.actors) {
        if (T* t = dynamic_cast<T*>(actor.get())) {
            found.push_back(t);
        }
    }
    return found;
}

// How many objects of the level are of the class.
inline size_t CountOf(const LevelData& level, Class type)
{
    return static_cast<size_t>(std::count_if(level.objects.begin(), level.objects.end(),
                                             [type](const LevelData::Object& o) { return o.type == type; }));
}
