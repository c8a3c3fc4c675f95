// ScriptedPlayer's fur balls: they crush what they roll over and chase
// faster than the squad's followers walk, so routes keep wide of them.
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float rollerBerth = 150.0f;  // its reach, its chase in the time a route is kept, and more

} // namespace

bool ScriptedPlayer::nearRoller(Vector2 p)
{
    if (rollersNotedAt != game.timer.time) {
        rollersNotedAt = game.timer.time;
        rollers.clear();
        for (const auto& actor : game.actors) {
            const Energy* energy = actor->getEnergy();
            if (actor->actorType() == ActorType::FurBall && energy != nullptr && energy->get() > 0.0f &&
                actor->getBody() != nullptr)
                rollers.push_back(actor->getBody()->getPosition());
        }
    }
    for (const Vector2& roller : rollers)
        if (Length(roller - p) < rollerBerth) return true;
    return false;
}
