/*
 * Runs the delay triggers. Each evaluation reads the target through the step's memo and restarts
 * the clock whenever the input changes. The input reaches the output only after it has stayed
 * unchanged past the delay, and the two kinds differ only in how their constructors set it.
 */
#include "Game/Missions/TriggerDelay.h"

#include <cstdint>

#include "Common/Random.h"
#include "Game/Game.h"

TriggerDelayBase::TriggerDelayBase(Game& game_, const LevelData::Object& object)
    : TriggerProxy(game_, object), objectiveFlag(object.b(PropertyName::IsObjective))
{
    if (object.find(PropertyName::IsObjective) != nullptr) {
        objectiveText = object.s(PropertyName::ObjectiveText);
    }
}

bool TriggerDelayBase::eval()
{
    if (target == nullptr) {
        return output;
    }
    const bool input = game.evaluator.eval(target);
    const float t = game.timer.time;
    if (input != lastInput) {
        lastChange = t;
        lastInput = input;
    } else if (t > lastChange + delay) {
        output = input;
    }
    return output;
}

std::string TriggerDelayBase::text() const
{
    return objectiveFlag ? objectiveText : LinkedText(target);
}

bool TriggerDelayBase::isObjective() const
{
    return objectiveFlag || LinkedIsObjective(target);
}

TriggerDelay::TriggerDelay(Game& game_, const LevelData::Object& object) : TriggerDelayBase(game_, object)
{
    delay = object.f(PropertyName::Delay, 0.0f);
}

TriggerDelayRandom::TriggerDelayRandom(Game& game_, const LevelData::Object& object)
    : TriggerDelayBase(game_, object)
{
    const uint32_t draw = Random::xorshift128();
    // Dividing by the largest 32-bit value scales the draw to 0..1 inclusive, so MinDelay 1 and
    // MaxDelay 3 with u 0.5 give 2 s.
    const auto u = static_cast<float>(static_cast<double>(draw) / 4294967295.0);
    const float minimum = object.f(PropertyName::MinDelay, 0.0f);
    const float maximum = object.f(PropertyName::MaxDelay, 0.0f);
    delay = (maximum - minimum) * u + minimum;
}
