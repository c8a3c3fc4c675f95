#include "Game/Missions/TriggerBase.h"

#include <algorithm>
#include <vector>

#include "Game/Energy.h"

Actor* LinkedActor(const std::unordered_map<int, Actor*>& ids, int id)
{
    if (id <= 0) {
        return nullptr;
    }
    const auto found = ids.find(id);
    return found == ids.end() ? nullptr : found->second;
}

Trigger* LinkedTrigger(const std::unordered_map<int, Actor*>& ids, int id)
{
    Actor* actor = LinkedActor(ids, id);
    return actor ? actor->asTrigger() : nullptr;
}

namespace {

// The triggers whose text or flag is being gathered right now, innermost
// last. Triggers live on the main thread only.
std::vector<const Trigger*> walking;

// Marks a trigger as being walked for the lifetime of the guard.
class WalkGuard {
public:
    explicit WalkGuard(const Trigger* trigger) { walking.push_back(trigger); }
    ~WalkGuard() { walking.pop_back(); }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
};

bool IsWalking(const Trigger* trigger)
{
    return std::find(walking.begin(), walking.end(), trigger) != walking.end();
}

} // namespace

std::string LinkedText(const Trigger* target)
{
    if (target == nullptr || IsWalking(target)) {
        return {};
    }
    const WalkGuard guard(target);
    return target->text();
}

bool LinkedIsObjective(const Trigger* target)
{
    if (target == nullptr || IsWalking(target)) {
        return false;
    }
    const WalkGuard guard(target);
    return target->isObjective();
}

bool IsLiving(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    return energy != nullptr && energy->get() > 0.0f;
}
