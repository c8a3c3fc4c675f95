#include "Playthrough/LevelPlans.h"

namespace {

Goal Take(float x, float y) { return {GoalKind::Take, {x, y}, 0.0f}; }
Goal Blast(float x, float y) { return {GoalKind::Blast, {x, y}, 0.0f}; }
Goal Reach(float x, float y) { return {GoalKind::Reach, {x, y}, 0.0f}; }
Goal Wait(float seconds) { return {GoalKind::Wait, {}, seconds}; }
Goal Board(float x, float y) { return {GoalKind::Board, {x, y}, 0.0f}; }
Goal Clear() { return {GoalKind::Clear, {}, 0.0f}; }
Goal Ride(float x, float y) { return {GoalKind::Ride, {x, y}, 0.0f}; }
Goal Shoot(float x, float y) { return {GoalKind::Shoot, {x, y}, 0.0f}; }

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
    {"grass-one-more-mission", 300.0f, {}},
    // The four bulbs lit, then into hiding for the air strike.
    {"grass-pit-stop-boys", 300.0f,
     {Reach(64.0f, 64.0f), Reach(1024.0f, 110.0f), Reach(1280.0f, 398.0f), Reach(1760.0f, 78.0f),
      Reach(1900.0f, 980.0f), Wait(30.0f)}},
    {"grass-2-01", 300.0f, {}},
    {"grass-cars-that-go-boom", 300.0f, {}},
    {"snow-found-my-rosebud", 300.0f, {}},
    {"snow-accept-my-sacrifice", 300.0f, {}},
    {"snow-gunz-yo", 300.0f, {}},
    {"grass-walk-this-way", 300.0f, {}},
    {"grass-2-03", 300.0f, {}},
    {"grass-2-06", 300.0f, {}},
    {"grass-2-25", 32.0f, {Board(233.0f, 384.0f)}},
    {"grass-2-22", 300.0f, {}},
    {"grass-stayin'-alive", 300.0f, {}},
    // The island is fenced all round: the three crates, then grenades over
    // the fence at the barrels beside the saucers, then at the aliens.
    {"grass-2-24", 200.0f,
     {Take(2000.0f, 1904.0f), Take(2000.0f, 1936.0f), Take(2000.0f, 1968.0f), Blast(1373.0f, 1136.0f),
      Blast(1028.0f, 1387.0f)}},
    {"snow-if-i-should-fall-behind", 300.0f, {}},
    // Past the fur ball to the crates, a grenade in its path, then the saucer.
    {"snow-little-creatures", 90.0f, {Blast(1808.0f, 192.0f)}},
    {"snow-against-robots", 300.0f, {}},
    // Out of the south through the teleport, to the crates and back.
    {"grass-lay-my-burden-down", 110.0f, {}},
    {"grass-2-04", 300.0f, {}},
    // The crate's grenades at the saucer first, before its brains pour out.
    {"grass-batalla-grande", 85.0f, {Blast(544.0f, 211.0f)}},
    {"grass-2-07", 300.0f, {}},
    {"grass-2-10", 300.0f, {}},
    {"grass-2-11", 190.0f, {}},
    {"grass-hold-on-to-your-genre", 300.0f, {}},
    // Across the lake on the raft, then from the west the barrel beside
    // the saucer, whose blast brings the saucer down.
    {"grass-2-12", 65.0f, {Ride(1560.0f, 1560.0f), Reach(1530.0f, 1700.0f), Shoot(1665.0f, 1700.0f)}},
    {"grass-2-13", 300.0f, {}},
    {"grass-2-08", 180.0f, {}},
    {"grass-2-15", 300.0f, {}},
    {"sand-we-ate-sand", 300.0f, {}},
    {"sand-it's-tricky", 300.0f, {}},
    {"sand-boom-boom", 300.0f, {}},
    {"sand-desert-skies", 300.0f, {}},
    {"sand-dead-road", 300.0f, {}},
    {"sand-triple-trouble", 300.0f, {}},
    {"grass-2-16", 300.0f, {}},
    {"grass-2-17", 300.0f, {}},
    {"grass-new-shepherd-in-town", 300.0f, {}},
    {"grass-2-05", 180.0f, {}},
    {"grass-2-19", 300.0f, {}},
    {"grass-2-21", 125.0f, {}},
    // The aliens on foot, then the tank for the robots before anyone
    // crosses the river and wakes the saucers; across by the ford below
    // the barrels, the saucers from the east bank.
    {"grass-2-14", 180.0f,
     {Clear(), Board(525.0f, 1189.0f), Blast(220.0f, 1700.0f), Blast(220.0f, 1700.0f), Reach(1520.0f, 1300.0f),
      Blast(1808.0f, 1632.0f), Reach(1600.0f, 900.0f), Blast(1792.0f, 224.0f)}},
    {"grass-on-a-gravel-road", 300.0f, {}},
    {"grass-2-18", 85.0f, {}},
    {"grass-2-23", 300.0f, {}},
    {"grass-2-20", 300.0f, {}},
    {"grass-2-09", 300.0f, {}},
    // Across the line before the golden saucer: the finale does the rest.
    {"grass-take-me-to-your-leader-", 70.0f, {Reach(2150.0f, 250.0f)}},
};

} // namespace

const LevelPlan* FindPlan(std::string_view level)
{
    for (const LevelPlan& plan : plans)
        if (plan.level == level) return &plan;
    return nullptr;
}
