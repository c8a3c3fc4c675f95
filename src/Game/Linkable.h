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
