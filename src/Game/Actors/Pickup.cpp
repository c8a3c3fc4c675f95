// Sections: BASE | KINDS | TIME RESET | FACTORY
#include "Game/Actors/Pickup.h"

#include <algorithm>

#include "Game/Actors/Recruit.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

namespace {

constexpr float DefaultBox = 32.0f;       // units, for a variant without boxes
constexpr float TimeEffectSteps = 10.0f;  // seconds at the normal scale

} // namespace

// ============================================================== BASE

Pickup::Pickup(Game& game_, const LevelData::Object& object, const Slice* slice_, float scale_)
    : game(game_), body(this, BodyMaterial::Prop), slice(slice_), scale(scale_), variant(object.variant),
      triggerId(object.i(PropertyName::LinkTrigger, 0)), persistent(object.b(PropertyName::Persistent))
{
    // Boxes come from the variant; a variant without any gets one 32 by 32 box.
    const std::vector<Box>& boxes = VariantBoxes(object.variant);
    if (boxes.empty()) {
        body.addBox(DefaultBox, DefaultBox);
    } else {
        for (const Box& box : boxes) {
            body.addBox(box);
        }
    }
    body.setPosition(object.position);
}

void Pickup::link(const std::unordered_map<int, Actor*>& ids)
{
    const auto it = ids.find(triggerId);
    // A zero id, an unknown id, a null actor or a non-trigger all leave trigger null, and the
    // pickup activates at once. Otherwise it stays inactive and out of the map until think sees
    // the trigger hold.
    trigger = triggerId != 0 && it != ids.end() && it->second ? it->second->asTrigger() : nullptr;
    if (!trigger) {
        activate(true);
    }
}

void Pickup::activate(bool /*flag*/)
{
    // A taken persistent pickup keeps its body in the map: file it once only.
    if (!inMap) {
        game.map.add(&body);
        inMap = true;
    }
    active = true;
    // Resetting collectionTime to -1 makes a taken persistent pickup drawn and collectable again.
    collectionTime = -1.0f;
}

Controllable* Pickup::getCollector()
{
    const Vector2 p = body.getPosition();
    // A controlled unit touching any box is returned at once. Otherwise the last uncontrolled unit
    // found is returned, and kinds that need a controlled unit refuse it in pickup.
    Controllable* last = nullptr;
    for (const Box& box : body.boxes) {
        for (Body* other : game.map.getTouchingBox(p + Vector2{box.x, box.y}, box.w, box.h)) {
            Controllable* unit = other->owner ? other->owner->asControllable() : nullptr;
            if (!unit) {
                continue;
            }
            if (unit->isControlled()) {
                return unit;
            }
            last = unit;
        }
    }
    return last;
}

float Pickup::think()
{
    // A taken pickup does nothing more here; activate, as called by dropAt, clears collectionTime.
    if (collectionTime != -1.0f) {
        return 0.0f;
    }
    if (active) {
        Controllable* collector = getCollector();
        // pickup decides acceptance; after a refusal the pickup stays and is tried again on the
        // next think.
        if (collector && pickup(*collector)) {
            collectionTime = game.timer.time;
            // A persistent pickup is only deactivated and its body stays in the map, so dropAt can
            // reuse it; any other pickup leaves the game.
            if (persistent) {
                active = false;
            } else {
                game.removeActor(this);
            }
        }
    } else if (!trigger || game.evaluator.eval(trigger)) {
        activate(true);
    }
    return 0.0f;
}

void Pickup::render()
{
    if (active && collectionTime == -1.0f) {
        renderer.drawStaticSprite(game.view, body.getPosition(), slice, Layer::Objects, scale, 1.0f, {0.0f, 0.0f});
    }
}

Energy* Pickup::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Pickup::actorRemoved(Actor* actor)
{
    if (trigger && actor && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
}

// ============================================================== KINDS

PickupGrenades::PickupGrenades(Game& game_, const LevelData::Object& object)
    : Pickup(game_, object, renderer.folded(&Slices::legacy::crate_frame_0), 0.9f)
{
}

bool PickupGrenades::pickup(Controllable& unit)
{
    if (!unit.isControlled()) {
        return false;
    }
    game.grenades += grenades;
    unit.playPickupSound(PickupSoundType::Ammo);
    game.events.push_back({GameEvent::Kind::GrenadesCollected, 1, EnemyType::Alien, false});
    return true;
}

PickupHint::PickupHint(Game& game_, const LevelData::Object& object)
    : Pickup(game_, object, renderer.folded(&Slices::legacy::hint_frame_0), 0.7f)
{
}

bool PickupHint::pickup(Controllable& unit)
{
    if (!unit.isControlled()) {
        return false;
    }
    unit.playPickupSound(PickupSoundType::Hint);
    return true;
}

PickupMoney::PickupMoney(Game& game_, const LevelData::Object& object)
    : Pickup(game_, object, renderer.folded(&Slices::legacy::money_frame_0), 1.0f),
      amount(object.i(PropertyName::Amount, 0))
{
}

bool PickupMoney::pickup(Controllable& unit)
{
    if (!unit.isControlled()) {
        return false;
    }
    game.money += amount;
    unit.playPickupSound(PickupSoundType::Money);
    return true;
}

PickupPortable::PickupPortable(Game& game_, const LevelData::Object& object) : Pickup(game_, object, nullptr, 1.0f)
{
}

bool PickupPortable::pickup(Controllable& unit)
{
    // Any unit may take it, controlled or not, as long as carry accepts it. Its sprite comes from
    // the variant, so it has no slice.
    if (!unit.carry(this)) {
        return false;
    }
    unit.playPickupSound(PickupSoundType::Portable);
    return true;
}

void PickupPortable::render()
{
    if (active && collectionTime == -1.0f) {
        renderer.drawVariantSprite(game.view, body.getPosition(), variant, Layer::Objects, 1.0f, 1.0f);
    }
}

Pickup& PickupPortable::dropAt(Game& game, Vector2 p, Variant v)
{
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        auto* taken = dynamic_cast<PickupPortable*>(actor.get());
        // Reuses a taken persistent copy of the same variant, moving it to the drop point. The
        // removal-queue check keeps a pickup that is about to be destroyed from being handed back.
        if (taken && taken->variant == v && taken->persistent && !taken->active && taken->collectionTime != -1.0f &&
            std::find(game.removalQueue.begin(), game.removalQueue.end(), taken) == game.removalQueue.end()) {
            taken->body.setPosition(p);
            taken->activate(true);
            return *taken;
        }
    }
    // Otherwise a new portable is built from an object with only class, position and variant set,
    // and activated at once. A later activate would not file it twice, because inMap guards the
    // map entry.
    LevelData::Object object;
    object.type = Class::PickupPortable;
    object.position = p;
    object.variant = v;
    auto made = std::make_unique<PickupPortable>(game, object);
    made->activate(true);
    return *static_cast<Pickup*>(game.addActor(std::move(made)));
}

PickupRankBoost::PickupRankBoost(Game& game_, const LevelData::Object& object)
    : Pickup(game_, object, renderer.folded(&Slices::legacy::rank_boost_frame_0), 1.0f)
{
}

bool PickupRankBoost::pickup(Controllable& unit)
{
    if (!unit.isControlled()) {
        return false;
    }
    bool boosted = false;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        auto* recruit = actor->actorType() == ActorType::Recruit ? dynamic_cast<Recruit*>(actor.get()) : nullptr;
        // Every living recruit in the game is promoted, not only the collector.
        if (!recruit || !(recruit->energy.get() > 0.0f)) {
            continue;
        }
        RecruitIdentity& identity = recruit->identity;
        const RecruitRank next = NextRank(identity.rank);
        // boosted turns true if any rank changed; when none changed, the hint reports that skills
        // are already at max.
        boosted = boosted || next != identity.rank;
        identity.rank = next;
    }
    unit.playPickupSound(PickupSoundType::RankBoost);
    game.showHint(boosted ? "All skills boosted!" : "All skills already at max!", hintSeconds);
    return true;
}

PickupTime::PickupTime(Game& game_, const LevelData::Object& object, float factor_)
    : Pickup(game_, object, renderer.folded(&Slices::legacy::pills_frame_0), 1.0f), factor(factor_)
{
}

bool PickupTime::pickup(Controllable& unit)
{
    if (!unit.isControlled()) {
        return false;
    }
    unit.playPickupSound(factor > 1.0f ? PickupSoundType::TimeFast : PickupSoundType::TimeSlow);
    // The scale is clamped to 0.1 to 100; the factors the factory passes are 3 and 0.3.
    game.timer.timeScale = std::clamp(factor, 0.1f, 100.0f);
    // Earlier resets are removed first, so only the newest time pickup decides when the scale
    // returns to 1, and an older one cannot end it early.
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        if (actor->actorType() == ActorType::PickupTimeReset) {
            game.removeActor(actor.get());
        }
    }
    // The duration in game seconds is 10 / factor: 10/3 ≈ 3.33 for fast, 10/0.3 ≈ 33.3 for slow.
    game.addActor(std::make_unique<PickupTimeReset>(game, game.timer.time, TimeEffectSteps / factor));
    return true;
}

// ============================================================== TIME RESET

float PickupTimeReset::think()
{
    if (game.timer.time > startTime + duration) {
        // Resets to 1 rather than to a saved value, so any scale set before the pickup is not
        // restored.
        game.timer.timeScale = 1.0f;
        game.removeActor(this);
        return -1.0f;
    }
    return 0.0f;
}

Energy* PickupTimeReset::getEnergy()
{
    return &EnergyInfinite::instance();
}

// ============================================================== FACTORY

std::unique_ptr<Actor> CreatePickup(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::PickupGrenades: return std::make_unique<PickupGrenades>(game, object);
    case Class::PickupHint: return std::make_unique<PickupHint>(game, object);
    case Class::PickupMoney: return std::make_unique<PickupMoney>(game, object);
    case Class::PickupPortable: return std::make_unique<PickupPortable>(game, object);
    case Class::PickupRankBoost: return std::make_unique<PickupRankBoost>(game, object);
    // Fast triples the time scale, and slow sets it to 0.3.
    case Class::PickupTimeFast: return std::make_unique<PickupTime>(game, object, 3.0f);
    case Class::PickupTimeSlow: return std::make_unique<PickupTime>(game, object, 0.3f);
    default: return nullptr;
    }
}
