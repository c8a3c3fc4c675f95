#include "Game/Actors/StaticActors.h"

#include "Game/Actors/Barrel.h"
#include "Game/Actors/Building.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/StaticProp.h"

namespace {

template <typename T>
std::unique_ptr<Actor> Placed(Game& game, const LevelData::Object& object)
{
    auto prop = std::make_unique<T>(game, object);
    prop->place();
    return prop;
}

} // namespace

std::unique_ptr<Actor> CreateStaticActor(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::Barrel:
        return Placed<Barrel>(game, object);
    case Class::Barrier:
        return Placed<Barrier>(game, object);
    case Class::Building:
        return Placed<Building>(game, object);
    case Class::Decal:
        return std::make_unique<Decal>(game, object);
    default:
        return nullptr;
    }
}
