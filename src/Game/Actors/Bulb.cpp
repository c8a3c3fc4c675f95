/*
 * Places a lamp body in the map and, in each think, copies its linked trigger's result into lit,
 * which render uses to choose the bulb picture. link resolves the LinkTrigger id and leaves
 * trigger null when the id is missing or maps to null.
 */
#include "Game/Actors/Bulb.h"

#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Bulb::Bulb(Game& game_, const LevelData::Object& object)
    : game(game_),
      body(this, BodyMaterial::Prop),
      triggerId(object.i(PropertyName::LinkTrigger, 0)),
      lit(object.b(PropertyName::Lit))
{
    body.setPosition(object.position);
}

void Bulb::place()
{
    game.map.add(&body);
}

void Bulb::link(const std::unordered_map<int, Actor*>& ids)
{
    trigger = nullptr;
    const auto found = ids.find(triggerId);
    if (found != ids.end() && found->second != nullptr) {
        trigger = found->second->asTrigger();
    }
}

float Bulb::think()
{
    if (trigger != nullptr) {
        lit = game.evaluator.eval(trigger);
    }
    return 0.0f;
}

void Bulb::render()
{
    // Picture 0 is drawn when dark and picture 1 when lit.
    renderer.drawStaticSprite(game.view, position(), renderer.bulbs[lit ? 1 : 0], Layer::Objects, 1.0f, 1.0f, {});
}

Energy* Bulb::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Bulb::actorRemoved(Actor* actor)
{
    if (actor != nullptr && trigger != nullptr && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
}
