// ScriptedPlayer's areas: the hunt kept to a circle, for a part of a level
// that the way on leaves behind.
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

bool ScriptedPlayer::inHuntArea(Vector2 p) const
{
    return !huntArea || Length(p - huntArea->first) <= huntArea->second;
}

bool ScriptedPlayer::clearArea(Recruit& unit, const Goal& goal)
{
    huntArea = std::pair{goal.at, goal.radius};
    bool left = false;
    for (const auto& actor : game.actors) {
        const ActorType type = actor->actorType();
        const bool hostile = type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
                             type == ActorType::Robot || type == ActorType::Saucer;
        const Energy* energy = actor->getEnergy();
        if (!hostile || energy == nullptr || energy->get() <= 0.0f || actor->getBody() == nullptr) continue;
        left = left || inHuntArea(actor->getBody()->getPosition());
    }
    if (left) hunt(unit);
    huntArea.reset();
    return left;
}
