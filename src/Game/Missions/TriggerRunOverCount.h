// A run-over goal: once its start trigger has held, the linked vehicle must
// run creatures over RunOverCount times. Every hit the vehicle reports from
// that evaluation on counts (a creature that stays under the moving vehicle
// counts at each of its thinks); hits before the start do not. Once met the
// goal stays met, even if the vehicle is lost afterwards; a vehicle lost
// before that leaves it unmet for good.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

class TriggerRunOverCount : public TriggerBase {
public:
    int32_t vehicleId = 0;            // LinkVehicle
    Actor* vehicle = nullptr;         // any kind; null when absent or removed
    int32_t startTriggerId = 0;       // LinkTrigger
    Trigger* startTrigger = nullptr;  // null when absent, no trigger, or removed
    std::string objectiveText;
    bool objectiveFlag = false;
    int32_t requiredCount = 0;        // RunOverCount

    bool started = false;
    int32_t hitsAtStart = 0;          // the vehicle's hits when counting began
    bool met = false;

    TriggerRunOverCount(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    // Reads the start trigger at every evaluation. Without a start trigger
    // (none linked, or removed before it held) counting begins at once.
    bool eval() override;
    std::string text() const override { return objectiveText; }
    bool isObjective() const override { return objectiveFlag; }
};
