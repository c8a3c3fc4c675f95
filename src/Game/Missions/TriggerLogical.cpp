/*
 * Builds the "and" and "or" triggers. The constructor keeps the child ids of 1 or more in key
 * order, and link keeps only those that resolve to a trigger. actorRemoved erases a child that
 * leaves, so evaluation no longer reads it. Children are read through the step's memo, so a child
 * shared with other triggers is computed once per step.
 */
#include "Game/Missions/TriggerLogical.h"

#include <algorithm>

#include "Game/Game.h"

TriggerLogical::TriggerLogical(Game& game_, const LevelData::Object& object) : TriggerBase(game_)
{
    for (const PropertyName name : childNames) {
        if (object.find(name) == nullptr) {
            continue;
        }
        const int32_t id = object.i(name, 0);
        // Ids of 0 or less, including the 0 of an absent key, are left out.
        if (id >= 1) {
            childIds.push_back(id);
        }
    }
}

void TriggerLogical::link(const std::unordered_map<int, Actor*>& ids)
{
    children.clear();
    for (const int32_t id : childIds) {
        if (Trigger* child = LinkedTrigger(ids, id)) {
            children.push_back(child);
        }
    }
    childIds.clear();
    linked = true;
    // Cleared so the objective flag is settled afresh from the new children at the next question.
    objectiveFlag.reset();
}

void TriggerLogical::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (const Trigger* removed = actor->asTrigger()) {
        // std::erase drops every occurrence, so a child named under two keys leaves both places.
        std::erase(children, removed);
    }
}

std::string TriggerLogical::text() const
{
    std::string joined;
    for (const Trigger* child : children) {
        if (!LinkedIsObjective(child)) {
            continue;
        }
        if (!joined.empty()) {
            joined += "\n";
        }
        joined += LinkedText(child);
    }
    return joined;
}

bool TriggerLogical::isObjective() const
{
    if (!linked) {
        return false;
    }
    if (!objectiveFlag) {
        objectiveFlag = std::any_of(children.begin(), children.end(),
                                    [](const Trigger* child) { return LinkedIsObjective(child); });
    }
    return *objectiveFlag;
}

bool TriggerLogicalAnd::eval()
{
    for (Trigger* child : children) {
        if (!game.evaluator.eval(child)) {
            return false;
        }
    }
    return true;
}

bool TriggerLogicalOr::eval()
{
    for (Trigger* child : children) {
        if (game.evaluator.eval(child)) {
            return true;
        }
    }
    return false;
}
