#include "Game/Missions/TriggerEvaluator.h"

#include "Game/Missions/Trigger.h"

bool TriggerEvaluator::eval(Trigger* trigger)
{
    if (trigger == nullptr) {
        return false;
    }
    for (const Result& result : results) {
        if (result.subject == trigger) {
            return result.holds;
        }
    }
    // Recorded as false before evaluating, so a cycle closes on false. The
    // vector may grow while the trigger reads its inputs: keep the index.
    const size_t index = results.size();
    results.push_back({trigger, false});
    const bool holds = trigger->eval();
    results[index].holds = holds;
    return holds;
}
