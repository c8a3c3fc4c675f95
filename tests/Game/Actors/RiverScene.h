// A recruit scene with rivers: marks, river areas, rivers, rafts and
// floating objects made from level objects the way the loader makes them,
// and linked through one id map as the loader links a level.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Actors/FloatingObject.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Raft.h"
#include "Game/Actors/River.h"
#include "RecruitScene.h"

class RiverScene : public RecruitScene {
protected:
    std::unordered_map<int, Actor*> ids;
    int nextId = 100;

    static LevelData::Object Object(Class type, Vector2 p, std::vector<LevelData::Property> properties = {})
    {
        LevelData::Object object;
        object.type = type;
        object.position = p;
        object.properties = std::move(properties);
        return object;
    }

    template <typename T>
    T& add(std::unique_ptr<Actor> actor)
    {
        T* made = static_cast<T*>(level.addActor(std::move(actor)));
        ids[nextId++] = made;
        return *made;
    }

    // A course of river marks through the points; closed makes the last
    // one link back to the first. Returns the id of the first mark.
    int addCourse(const std::vector<Vector2>& points, bool closed = false)
    {
        const int first = nextId;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool last = i + 1 == points.size();
            const int next = last ? (closed ? first : 0) : first + static_cast<int>(i) + 1;
            texts.push_back(std::to_string(next));
            add<Mark>(CreateMark(level, Object(Class::RiverMark, points[i], {{PropertyName::LinkNext, texts.back()}})));
        }
        return first;
    }

    RiverArea& addArea(Vector2 p, float w, float h)
    {
        texts.push_back(std::to_string(w));
        const std::string& width = texts.back();
        texts.push_back(std::to_string(h));
        const std::string& height = texts.back();
        return add<RiverArea>(std::make_unique<RiverArea>(
            level, Object(Class::RiverArea, p, {{PropertyName::Width, width}, {PropertyName::Height, height}})));
    }

    River& addRiver(int firstMark, int scrapArea = 0, int respawnArea = 0)
    {
        std::vector<LevelData::Property> properties;
        for (const auto& [name, id] : {std::pair{PropertyName::LinkRiverStart, firstMark},
                                       std::pair{PropertyName::LinkScrapArea, scrapArea},
                                       std::pair{PropertyName::LinkRespawnArea, respawnArea}}) {
            if (id != 0) {
                texts.push_back(std::to_string(id));
                properties.push_back({name, texts.back()});
            }
        }
        return add<River>(std::make_unique<River>(level, Object(Class::River, {}, properties)));
    }

    Raft& addRaft(Vector2 p)
    {
        auto raft = std::make_unique<Raft>(level, Object(Class::Raft, p));
        raft->place();
        return add<Raft>(std::move(raft));
    }

    FloatingObject& addFloating(Vector2 p, bool persistent = false)
    {
        LevelData::Object object =
            Object(Class::FloatingObject, p, {{PropertyName::Persistent, persistent ? "true" : "false"}});
        object.variant = Variant::WaterFloatingObject01;
        auto floating = std::make_unique<FloatingObject>(level, object);
        floating->place();
        return add<FloatingObject>(std::move(floating));
    }

    // Links every actor made here, as the loader does after making them.
    void linkAll()
    {
        for (const auto& [id, actor] : ids) {
            actor->link(ids);
        }
    }

    // Property texts must outlive the objects' views of them.
    std::deque<std::string> texts;
};
