// The triggers that combine up to ten linked triggers: "and" and "or".
// Their objective list is the texts of the objective children, in child
// order, one per line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

class TriggerLogical : public TriggerBase {
public:
    // The keys of the child links, read in this order.
    static constexpr std::array<PropertyName, 10> childNames = {
        PropertyName::LinkChild0, PropertyName::LinkChild1, PropertyName::LinkChild2, PropertyName::LinkChild3,
        PropertyName::LinkChild4, PropertyName::LinkChild5, PropertyName::LinkChild6, PropertyName::LinkChild7,
        PropertyName::LinkChild8, PropertyName::LinkChild9,
    };

    // The linked children in key order; a trigger named twice stands twice.
    std::vector<Trigger*> children;
    // The child ids of 1 or more, until link resolves them.
    std::vector<int32_t> childIds;

    TriggerLogical(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    std::string text() const override;
    // Whether some child was an objective once the level's links were all
    // resolved. Settled at the first question after linking and kept, so it
    // does not depend on the order in which the level's actors link.
    bool isObjective() const override;

private:
    bool linked = false;
    mutable std::optional<bool> objectiveFlag;
};

// True when no child is false (so with no children); stops reading at the
// first false child.
class TriggerLogicalAnd : public TriggerLogical {
public:
    using TriggerLogical::TriggerLogical;

    bool eval() override;
};

// True when some child is true; stops reading at the first true child.
class TriggerLogicalOr : public TriggerLogical {
public:
    using TriggerLogical::TriggerLogical;

    bool eval() override;
};
