#include "Playthrough/LevelPlans.h"

namespace {

Goal Take(float x, float y) { return {GoalKind::Take, {x, y}, 0.0f}; }
Goal Blast(float x, float y) { return {GoalKind::Blast, {x, y}, 0.0f}; }
Goal Reach(float x, float y) { return {GoalKind::Reach, {x, y}, 0.0f}; }
Goal Wait(float seconds) { return {GoalKind::Wait, {}, seconds}; }

const std::vector<LevelPlan> plans = {
    // The crate's grenades bring the metal hut down.
    {"grass-tutorial", 90.0f, {Take(640.0f, 160.0f), Blast(300.0f, 438.0f)}},
    // The crate by the road first, then the six aliens.
    {"grass-positive-contact", 240.0f, {Take(416.0f, 576.0f)}},
    // The saucer falls to grenades from the crates on the way.
    {"grass-join-the-army", 300.0f, {}},
    {"grass-sure-shot", 300.0f, {}},
    {"grass-2-02", 300.0f, {}},
    {"grass-first-day-in-the-mines", 300.0f, {}},
    // The four bulbs lit, then into hiding for the air strike.
    {"grass-pit-stop-boys", 300.0f,
     {Reach(64.0f, 64.0f), Reach(1024.0f, 110.0f), Reach(1280.0f, 398.0f), Reach(1760.0f, 78.0f),
      Reach(1900.0f, 980.0f), Wait(30.0f)}},
    {"grass-2-01", 300.0f, {}},
    {"snow-found-my-rosebud", 300.0f, {}},
    {"snow-if-i-should-fall-behind", 300.0f, {}},
    {"grass-2-04", 300.0f, {}},
};

} // namespace

const LevelPlan* FindPlan(std::string_view level)
{
    for (const LevelPlan& plan : plans)
        if (plan.level == level) return &plan;
    return nullptr;
}
