/*
 * Maps a level object's class to the matching hazard actor, built through MakePlaced; any other
 * class gives no actor.
 */
#include "Game/Actors/Hazards.h"

#include "Game/Actors/Bulb.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Saucer.h"
#include "Game/LevelLoader.h"

std::unique_ptr<Actor> CreateHazard(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::Bulb:
        return MakePlaced<Bulb>(game, object);
    case Class::LaserTurret:
        return MakePlaced<LaserTurret>(game, object);
    case Class::Mine:
        return MakePlaced<Mine>(game, object);
    case Class::Saucer:
        return MakePlaced<Saucer>(game, object);
    default:
        return nullptr;
    }
}
