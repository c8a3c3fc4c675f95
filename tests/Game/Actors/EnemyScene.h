// An actor scene for the enemies: level objects made in code, enemies and
// marks made and linked as the loader makes them, and sheep as stand-in
// targets (a sheep is a target to every enemy and needs no recruit).
#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ActorScene.h"
#include "Data/LevelData.h"
#include "Game/Actors/Mark.h"

class EnemyScene : public ActorScene {
protected:
    std::unordered_map<int, Actor*> ids;

    static LevelData::Object Object(Class type, int id, Vector2 position,
                                    std::vector<LevelData::Property> properties = {})
    {
        LevelData::Object object;
        object.type = type;
        object.id = id;
        object.position = position;
        object.properties = std::move(properties);
        return object;
    }

    // An enemy of the type made from the object, placed, added and known by its id.
    template <typename T>
    T& addEnemy(const LevelData::Object& object)
    {
        auto enemy = std::make_unique<T>(level, object);
        if constexpr (requires { enemy->place(); }) {
            enemy->place();
        }
        T& made = *static_cast<T*>(level.addActor(std::move(enemy)));
        if (object.id != 0) {
            ids[object.id] = &made;
        }
        return made;
    }

    // A linked mark with the id at p, its next mark the id `next` (0 for none).
    LinkedMark& addLinkedMark(int id, Vector2 p, int next = 0)
    {
        static std::vector<std::unique_ptr<std::string>> texts;
        texts.push_back(std::make_unique<std::string>(std::to_string(next)));
        std::vector<LevelData::Property> properties;
        if (next != 0) {
            properties.push_back({PropertyName::LinkNext, *texts.back()});
        }
        return addEnemy<LinkedMark>(Object(Class::LinkedMark, id, p, properties));
    }

    // Links every actor known by id, as the loader does after loading.
    void linkAll()
    {
        for (const auto& [id, actor] : ids) {
            actor->link(ids);
        }
    }

    // A living sheep with a 20 x 20 box: a target in sight of every enemy.
    TestActor& addSheep(Vector2 p, float energy = 1.0f)
    {
        return addTarget(ActorType::Sheep, BodyMaterial::Creature, p, 20.0f, 20.0f, energy);
    }

    // The start times of the live actors of a type, for telling when shots
    // and booms were made (each lives at least the step after it was made).
    template <typename T>
    void collectStarts(std::set<float>& starts) const
    {
        for (T* t : all<T>()) {
            starts.insert(t->startTime);
        }
    }

    // The game keeps only the current step's events: a probe made after the
    // enemies (so thinking after them) collects them.
    std::vector<GameEvent> seenEvents;
    void watchEvents()
    {
        Probe& probe = Spawn<Probe>(level);
        probe.onThink = [this] { seenEvents.insert(seenEvents.end(), level.events.begin(), level.events.end()); };
    }

    size_t killEvents(EnemyType type) const
    {
        size_t n = 0;
        for (const GameEvent& event : seenEvents) {
            n += event.kind == GameEvent::Kind::EnemyKilled && event.enemy == type ? 1 : 0;
        }
        return n;
    }
};
