// The trigger objects of the built-in levels, loaded as a level is loaded:
// every one becomes a trigger actor of its kind, its links resolve to the
// triggers and actors the level names, and the game finds the win and lose
// triggers.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/Scripts.h"
#include "Game/Missions/TriggerDelay.h"
#include "Game/Missions/TriggerLogical.h"
#include "Game/Missions/TriggerProxy.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "Game/Missions/TriggerTimeLimit.h"
#include "Game/Missions/Triggers.h"

namespace {

using P = PropertyName;

bool IsScriptClass(Class type)
{
    return type == Class::KillAllEnemy || type == Class::DestroyGoldenSaucer;
}

// A loaded level with the actor each trigger or script object became.
struct LoadedLevel {
    Game game;
    CampaignRoster roster;
    std::unordered_map<int, const LevelData::Object*> objects;
    std::unordered_map<int, Actor*> actors;

    explicit LoadedLevel(const LevelData& level)
    {
        game.map.size = level.playableSize;
        LoadLevelActors(game, level, roster);
        // Object actors come in object order; match each trigger or script
        // object with the next actor of its kind.
        size_t cursor = 0;
        for (const LevelData::Object& object : level.objects) {
            objects[object.id] = &object;
            const bool trigger = IsTriggerClass(object.type);
            if (!trigger && !IsScriptClass(object.type)) {
                continue;
            }
            const ActorType kind = trigger ? ActorType::Trigger : ActorType::Script;
            while (cursor < game.actors.size() && game.actors[cursor]->actorType() != kind) {
                ++cursor;
            }
            if (cursor == game.actors.size()) {
                ADD_FAILURE() << "no actor for object " << object.id << " (" << ClassName(object.type) << ")";
                return;
            }
            actors[object.id] = game.actors[cursor++].get();
        }
    }

    // The trigger the link property of the object names, when the level
    // names a trigger object there.
    Trigger* namedTrigger(const LevelData::Object& object, PropertyName key)
    {
        const int id = object.i(key, 0);
        const auto found = objects.find(id);
        if (id <= 0 || found == objects.end() || !IsTriggerClass(found->second->type)) {
            return nullptr;
        }
        return actors.at(id)->asTrigger();
    }
};

void CheckLevel(const LevelData& level)
{
    SCOPED_TRACE(level.fileName);
    LoadedLevel loaded(level);
    Trigger* firstWin = nullptr;
    Trigger* firstLose = nullptr;
    int triggers = 0;
    for (const LevelData::Object& object : level.objects) {
        if (IsScriptClass(object.type)) {
            Actor* script = loaded.actors.at(object.id);
            Trigger* start = loaded.namedTrigger(object, P::LinkTrigger);
            if (auto* all = dynamic_cast<KillAllEnemy*>(script)) {
                EXPECT_EQ(all->startTrigger, start) << object.id;
            } else if (auto* golden = dynamic_cast<DestroyGoldenSaucer*>(script)) {
                EXPECT_EQ(golden->startTrigger, start) << object.id;
            } else {
                ADD_FAILURE() << "object " << object.id << " made no script";
            }
            continue;
        }
        if (!IsTriggerClass(object.type)) {
            continue;
        }
        ++triggers;
        Trigger* trigger = loaded.actors.at(object.id)->asTrigger();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->triggerClass(), object.type) << object.id;
        if (object.type == Class::TriggerWin && firstWin == nullptr) {
            firstWin = trigger;
        }
        if (object.type == Class::TriggerLose && firstLose == nullptr) {
            firstLose = trigger;
        }
        Trigger* named = loaded.namedTrigger(object, P::LinkTrigger);
        if (auto* proxy = dynamic_cast<TriggerProxy*>(trigger)) {
            EXPECT_EQ(proxy->target, named) << object.id;
        } else if (auto* limit = dynamic_cast<TriggerTimeLimit*>(trigger)) {
            EXPECT_EQ(limit->startTrigger, named) << object.id;
        } else if (auto* runOver = dynamic_cast<TriggerRunOverCount*>(trigger)) {
            EXPECT_EQ(runOver->startTrigger, named) << object.id;
        } else if (auto* logical = dynamic_cast<TriggerLogical*>(trigger)) {
            std::vector<Trigger*> expected;
            for (const PropertyName key : TriggerLogical::childNames) {
                if (Trigger* child = loaded.namedTrigger(object, key)) {
                    expected.push_back(child);
                }
            }
            EXPECT_EQ(logical->children, expected) << object.id;
        }
        // Reading the objective texts ends, whatever the links form.
        static_cast<void>(trigger->text());
        static_cast<void>(trigger->isObjective());
    }
    EXPECT_EQ(loaded.game.winTrigger, firstWin);
    EXPECT_EQ(loaded.game.loseTrigger, firstLose);
    int triggerActors = 0;
    for (const auto& actor : loaded.game.actors) {
        triggerActors += actor->asTrigger() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(triggerActors, triggers);
}

} // namespace

TEST(LevelTriggers, EveryTriggerObjectOfEveryLevelBecomesALinkedTrigger)
{
    for (int index = 0; index < getLevelDataCount(); ++index) {
        CheckLevel(getLevelData(index));
    }
    CheckLevel(getTestLevelData());
}

TEST(LevelTriggers, MeetingAcrossTheRiverIsWonByItsEnemiesAndLostByItsSquad)
{
    const LevelData& level = getLevelData(2);
    ASSERT_EQ(level.title, "Meeting across the river");
    LoadedLevel loaded(level);
    Game& game = loaded.game;
    ASSERT_NE(game.winTrigger, nullptr);
    ASSERT_NE(game.loseTrigger, nullptr);
    // The briefing's list: win -> delay 2 s -> and(generators, enemies).
    EXPECT_EQ(game.winTrigger->text(), "Destroy all saucers\nKill all enemy");
    EXPECT_TRUE(game.winTrigger->isObjective());
    EXPECT_EQ(game.loseTrigger->text(), "Don't die");

    auto* delay = dynamic_cast<TriggerDelay*>(loaded.actors.at(370));
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->delay, 2.0f);
    EXPECT_EQ(static_cast<TriggerProxy*>(dynamic_cast<TriggerWin*>(loaded.actors.at(368)))->target,
              static_cast<Trigger*>(delay));
}

TEST(LevelTriggers, TheSheepLevelAsksForItsFlockInThePen)
{
    const LevelData& level = getLevelData(32);
    ASSERT_EQ(level.fileName, "grass-new-shepherd-in-town.xml");
    LoadedLevel loaded(level);
    EXPECT_EQ(loaded.game.winTrigger->text(), "Get sheep into pen");
    // Lose: the squad dead, the time limit (which never makes an "or"
    // true), or fewer than four sheep.
    auto* lose = dynamic_cast<TriggerLogicalOr*>(loaded.actors.at(202));
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->children.size(), 3u);
}
