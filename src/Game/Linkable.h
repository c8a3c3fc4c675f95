// The root of every actor: resolution of level-object ids into actors,
// run once after all actors of a level exist.
#pragma once

#include <unordered_map>

class Actor;

class Linkable {
public:
    virtual ~Linkable() = default;

    // Looks up the actors this one refers to by level-object id.
    virtual void link(const std::unordered_map<int, Actor*>& /*ids*/) {}
};

// The actor of the id, or null.
inline Actor* Linked(const std::unordered_map<int, Actor*>& ids, int id)
{
    const auto found = ids.find(id);
    return found == ids.end() ? nullptr : found->second;
}
