/*
 * Maps a level object's class to its scenery actor: barrels, barriers and buildings come through
 * MakePlaced, a decal through a plain make_unique, and any other class gives null.
 */
#include "Game/Actors/StaticActors.h"

#include "Game/Actors/Barrel.h"
#include "Game/Actors/Building.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/StaticProp.h"
#include "Game/LevelLoader.h"

std::unique_ptr<Actor> CreateStaticActor(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::Barrel:
        return MakePlaced<Barrel>(game, object);
    case Class::Barrier:
        return MakePlaced<Barrier>(game, object);
    case Class::Building:
        return MakePlaced<Building>(game, object);
    case Class::Decal:
        return std::make_unique<Decal>(game, object);
    default:
        return nullptr;
    }
}
