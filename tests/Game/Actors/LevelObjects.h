// Level objects built in code for the actor tests, and the linking the
// loader does once a level's actors exist.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actor.h"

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
