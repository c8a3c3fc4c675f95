#include "Game/Actors/Hazards.h"

#include "Game/Actors/Bulb.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Saucer.h"

namespace {

template <typename T>
std::unique_ptr<Actor> Placed(Game& game, const LevelData::Object& object)
{
    auto actor = std::make_unique<T>(game, object);
    actor->place();
    return actor;
}

} // namespace

std::unique_ptr<Actor> CreateHazard(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::Bulb:
        return Placed<Bulb>(game, object);
    case Class::LaserTurret:
        return Placed<LaserTurret>(game, object);
    case Class::Mine:
        return Placed<Mine>(game, object);
    case Class::Saucer:
        return Placed<Saucer>(game, object);
    default:
        return nullptr;
    }
}
