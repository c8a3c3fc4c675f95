// The scripted player's routes through teleport pads: a pad sends whoever
// steps onto it out beside its destination, so for the route grid a cell
// whose unit would touch a pad leads only to the cell it comes out at.
#include <algorithm>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Teleport.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float exitDistance = 40.0f;  // from the destination, where a walker comes out
constexpr float diagonal = 0.70710677f;

} // namespace

void ScriptedPlayer::findPadLinks(Recruit& unit)
{
    padLinks.clear();
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Teleport) continue;
        const auto* pad = static_cast<const Teleport*>(actor.get());
        if (pad->destination == nullptr) continue;
        // The first free spot around the destination, south first and on
        // clockwise, as the pad picks it.
        const Vector2 directions[8] = {{0, 1},  {-diagonal, diagonal},  {-1, 0}, {-diagonal, -diagonal},
                                       {0, -1}, {diagonal, -diagonal}, {1, 0},  {diagonal, diagonal}};
        for (const Vector2& direction : directions) {
            const Vector2 out = pad->destination->position() + direction * exitDistance;
            const int column = int(out.x / grid.cell);
            const int row = int(out.y / grid.cell);
            if (cellBlocked(unit, column, row)) continue;
            padLinks.push_back({pad->position(), row * grid.columns + column});
            break;
        }
    }
}

int ScriptedPlayer::padExit(Vector2 point) const
{
    // The unit's box touches the pad's box.
    const float reachX = Teleport::padBox.w * 0.5f + Recruit::boxSize * 0.5f;
    const float reachY = Teleport::padBox.h * 0.5f + Recruit::boxSize * 0.5f;
    for (const PadLink& link : padLinks) {
        const Vector2 centre = link.pad + Vector2{Teleport::padBox.x + Teleport::padBox.w * 0.5f,
                                                  Teleport::padBox.y + Teleport::padBox.h * 0.5f};
        if (std::abs(point.x - centre.x) < reachX && std::abs(point.y - centre.y) < reachY) return link.exit;
    }
    return -1;
}
