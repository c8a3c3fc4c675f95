#include "Playthrough/LevelPlans.h"

namespace {

Goal Take(float x, float y) { return {GoalKind::Take, {x, y}, 0.0f}; }
Goal Blast(float x, float y) { return {GoalKind::Blast, {x, y}, 0.0f}; }
Goal Shoot(float x, float y) { return {GoalKind::Shoot, {x, y}, 0.0f}; }
Goal Reach(float x, float y) { return {GoalKind::Reach, {x, y}, 0.0f}; }
Goal Wait(float seconds) { return {GoalKind::Wait, {}, seconds}; }
Goal Board(float x, float y) { return {GoalKind::Board, {x, y}}; }
Goal Drive(float x, float y) { return {GoalKind::Drive, {x, y}}; }
Goal RunOver(int count) { return {GoalKind::RunOver, {}, 0.0f, count}; }
Goal RunOverAround(float x, float y, float radius) { return {GoalKind::RunOver, {x, y}, 0.0f, 0, radius}; }
Goal Command(float x, float y) { return {GoalKind::Command, {x, y}}; }
Goal Clear(float x, float y, float radius) { return {GoalKind::Clear, {x, y}, 0.0f, 0, radius}; }
Goal Teleport(float x, float y) { return {GoalKind::Teleport, {x, y}}; }
Goal Leave() { return {GoalKind::Leave, {}}; }
Goal Detonate(float x, float y) { return {GoalKind::Detonate, {x, y}}; }
Goal Herd() { return {GoalKind::Herd, {}, 0.0f}; }
Goal Guard(float x, float y, float radius, float seconds) { return {GoalKind::Guard, {x, y}, seconds, 0, radius}; }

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
    // The car round the fences to the generator's saucer, which only its
    // blast can bring down; the brains left are hunted on foot.
    {"grass-cars-that-go-boom", 125.0f,
     {Board(645.0f, 261.0f), RunOverAround(2300.0f, 620.0f, 400.0f), RunOverAround(4450.0f, 620.0f, 300.0f),
      Drive(384.0f, 1120.0f), Leave(), Detonate(384.0f, 1120.0f)}},
    {"snow-found-my-rosebud", 300.0f, {}},
    // The three lamps lit, the strike called from the south-east corner,
    // and the car to run down what bullets cannot hurt.
    {"snow-accept-my-sacrifice", 87.0f,
     {Reach(255.0f, 472.0f), Reach(777.0f, 344.0f), Reach(1515.0f, 218.0f), Reach(1700.0f, 1900.0f),
      Board(1440.0f, 1936.0f), RunOver(0)}},
    {"snow-gunz-yo", 300.0f, {}},
    {"grass-walk-this-way", 300.0f, {}},
    {"grass-2-03", 125.0f, {}},
    {"grass-2-06", 175.0f, {}},
    {"grass-2-25", 300.0f, {}},
    {"grass-2-22", 125.0f, {}},
    {"grass-stayin'-alive", 300.0f, {Herd(), Guard(1088.0f, 1100.0f, 160.0f, 300.0f)}},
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
    {"grass-lay-my-burden-down", 105.0f, {}},
    {"grass-2-04", 300.0f, {}},
    // The crate's grenades at the saucer first, before its brains pour out.
    {"grass-batalla-grande", 85.0f, {Blast(544.0f, 211.0f)}},
    {"grass-2-07", 185.0f, {}},
    {"grass-2-10", 80.0f, {}},
    {"grass-2-11", 300.0f, {}},
    {"grass-hold-on-to-your-genre", 105.0f, {}},
    {"grass-2-12", 300.0f, {}},
    {"grass-2-13", 110.0f, {}},
    {"grass-2-08", 125.0f, {}},
    // The battery from the tongue of land to the flat car, the car to the
    // saucer, and its blast to bring the saucer down.
    {"grass-2-15", 95.0f,
     {Take(1028.0f, 517.0f), Board(1216.0f, 1920.0f), Drive(1792.0f, 176.0f), Leave(), Detonate(1792.0f, 176.0f)}},
    {"sand-we-ate-sand", 300.0f, {}},
    {"sand-it's-tricky", 300.0f, {}},
    {"sand-boom-boom", 300.0f, {}},
    // The car's blast drops the laser fence across the teleport's pen (the
    // posts' blasts take the saucer beside it); the fenced south-west, with
    // the crates and a saucer, is reached only through that teleport; the
    // fur ball last, through the gate in the long fence.
    {"sand-desert-skies", 120.0f,
     {Reach(1440.0f, 820.0f), Clear(1440.0f, 704.0f, 300.0f), Board(1440.0f, 704.0f), Drive(735.0f, 300.0f),
      Leave(), Detonate(735.0f, 300.0f), Teleport(733.0f, 99.0f), Take(528.0f, 1824.0f), Take(528.0f, 1872.0f),
      Take(528.0f, 1920.0f), Take(528.0f, 1968.0f), Blast(298.0f, 1413.0f), Teleport(392.0f, 1879.0f),
      Blast(384.0f, 240.0f), Blast(1715.0f, 180.0f), Reach(1559.0f, 1250.0f)}},
    {"sand-dead-road", 300.0f, {}},
    // Laser fences part the squad: the recruit in the north-east stands back
    // from a post, the one in the south drives the car between two posts,
    // and its blast drops every fence; then the crates' grenades at the
    // saucers, the nearest first.
    {"sand-triple-trouble", 160.0f,
     {Reach(940.0f, 2610.0f), Command(815.0f, 2882.0f), Board(600.0f, 2930.0f), Drive(959.0f, 2772.0f), Leave(),
      Detonate(959.0f, 2772.0f), Take(1312.0f, 2848.0f), Blast(340.0f, 1744.0f), Take(1392.0f, 144.0f),
      Take(1392.0f, 112.0f), Blast(364.0f, 335.0f), Blast(1715.0f, 736.0f)}},
    {"grass-2-16", 165.0f, {}},
    // Into the car beside the start among the brains; once they have wrecked
    // it the lone recruit fights on foot.
    {"grass-2-17", 150.0f, {Board(64.0f, 512.0f), RunOver(0)}},
    {"grass-new-shepherd-in-town", 330.0f, {}},
    {"grass-2-05", 165.0f, {}},
    {"grass-2-19", 175.0f, {}},
    {"grass-2-21", 300.0f, {}},
    {"grass-2-14", 300.0f, {}},
    {"grass-on-a-gravel-road", 300.0f, {}},
    {"grass-2-18", 300.0f, {}},
    {"grass-2-23", 160.0f, {}},
    {"grass-2-20", 200.0f, {}},
    // The barrel below the walled-in crate blown open: its grenades are the
    // only ones, and the fur ball takes nothing less.
    {"grass-2-09", 190.0f, {Shoot(1621.0f, 576.0f), Take(1621.0f, 503.0f)}},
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
