/*
 * Evaluates the mission conditions that count living actors of one kind in the game's actor list.
 * Living means having an energy above 0. Most of these conditions recount on every eval. The
 * kill-all condition instead caches its count for half a second of game time.
 */
#include "Game/Missions/TriggerCounts.h"

#include "Game/Actors/MissionSubjects.h"
#include "Game/Game.h"

namespace {

bool IsEnemy(ActorType kind)
{
    return kind == ActorType::Alien || kind == ActorType::Brain || kind == ActorType::FurBall
        || kind == ActorType::Robot;
}

} // namespace

int CountLiving(Game& game, ActorType kind)
{
    int count = 0;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        count += actor->actorType() == kind && IsLiving(*actor) ? 1 : 0;
    }
    return count;
}

bool TriggerStayAlive::eval()
{
    return CountLiving(game, ActorType::Recruit) == 0;
}

void TriggerKillAllEnemy::countEnemies()
{
    enemyCount = 0;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        enemyCount += IsEnemy(actor->actorType()) && IsLiving(*actor) ? 1 : 0;
    }
}

bool TriggerKillAllEnemy::eval()
{
    const float t = game.timer.time;
    // A countedAt of 0 forces a count. For example, after a count at 2.0 s, an eval at 2.3 s
    // reuses enemyCount and an eval at 2.6 s recounts.
    if (countedAt == 0.0f || t > countedAt + 0.5f) {
        countEnemies();
        countedAt = t;
    }
    return enemyCount == 0;
}

bool TriggerDestroyEnemyGenerators::eval()
{
    // A nonzero game.unhandledGenerators keeps this false even when no generator actor is living.
    return game.unhandledGenerators == 0 && CountLiving(game, ActorType::EnemyGenerator) == 0;
}

bool TriggerRemoveMines::eval()
{
    return CountLiving(game, ActorType::Mine) == 0;
}

TriggerSheepAlive::TriggerSheepAlive(Game& game_, const LevelData::Object& object)
    : TriggerCounting(game_, "Protect the sheep"), minimumSheep(object.i(PropertyName::SheepCount, 0))
{
}

bool TriggerSheepAlive::eval()
{
    // Without SheepCount, minimumSheep is 0 and this condition always holds.
    return CountLiving(game, ActorType::Sheep) >= minimumSheep;
}

bool TriggerSheepInPen::eval()
{
    int penned = 0;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        if (actor->actorType() != ActorType::Sheep || !IsLiving(*actor)) {
            continue;
        }
        const PenStatus* sheep = SubjectOf<PenStatus>(actor.get(), ActorType::Sheep);
        if (sheep == nullptr || !sheep->isInPen()) {
            // A single living sheep that is outside its pen, or that has no PenStatus subject,
            // fails the whole condition.
            return false;
        }
        ++penned;
    }
    // When no sheep is living, this reads false rather than true.
    return penned > 0;
}
