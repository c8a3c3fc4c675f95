#include "Playthrough/LevelPlans.h"

namespace {

Goal Take(float x, float y) { return {GoalKind::Take, {x, y}, 0.0f}; }
Goal Blast(float x, float y) { return {GoalKind::Blast, {x, y}, 0.0f}; }
Goal Shoot(float x, float y) { return {GoalKind::Shoot, {x, y}, 0.0f}; }
Goal Reach(float x, float y) { return {GoalKind::Reach, {x, y}, 0.0f}; }
Goal Wait(float seconds) { return {GoalKind::Wait, {}, seconds}; }
Goal Board(float x, float y) { return {GoalKind::Board, {x, y}}; }
Goal Drive(float x, float y) { return {GoalKind::Drive, {x, y}}; }
Goal Pass(float x, float y) { return {GoalKind::Pass, {x, y}}; }
Goal RunOver(int count) { return {GoalKind::RunOver, {}, 0.0f, count}; }
Goal RunOverAround(float x, float y, float radius) { return {GoalKind::RunOver, {x, y}, 0.0f, 0, radius}; }
Goal Command(float x, float y) { return {GoalKind::Command, {x, y}}; }
Goal Clear(float x, float y, float radius) { return {GoalKind::Clear, {x, y}, 0.0f, 0, radius}; }
Goal Teleport(float x, float y) { return {GoalKind::Teleport, {x, y}}; }
Goal Leave() { return {GoalKind::Leave, {}}; }
Goal Detonate(float x, float y) { return {GoalKind::Detonate, {x, y}}; }
Goal Ride(float x, float y) { return {GoalKind::Ride, {x, y}}; }
Goal Herd() { return {GoalKind::Herd, {}, 0.0f}; }
Goal Guard(float x, float y, float radius, float seconds) { return {GoalKind::Guard, {x, y}, seconds, 0, radius}; }
Goal Pad(float x, float y) { return {GoalKind::Pad, {x, y}}; }
Goal Lob(Vector2 at, Vector2 from, Vector2 target) { return {GoalKind::Lob, at, 0.0f, 0, 0.0f, from, target}; }
Goal Fire(Vector2 at, Vector2 from, Vector2 target) { return {GoalKind::Fire, at, 0.0f, 0, 0.0f, from, target}; }
Goal Area(float x, float y, float radius) { return {GoalKind::Area, {x, y}, 0.0f, 0, radius}; }

// Into the vehicle at the point, to the start, then through the points in
// order at speed, the given number of times.
std::vector<Goal> Laps(Vector2 board, Vector2 start, std::vector<Vector2> loop, int laps)
{
    std::vector<Goal> goals = {Board(board.x, board.y), Drive(start.x, start.y)};
    for (int lap = 0; lap < laps; ++lap)
        for (const Vector2 p : loop) goals.push_back(Pass(p.x, p.y));
    goals.push_back(Leave());
    return goals;
}

const std::vector<LevelPlan> plans = {
    // The crate's grenades bring the metal hut down.
    {"grass-tutorial", 20.0f, {Take(640.0f, 160.0f), Blast(300.0f, 438.0f)}},
    // The crate by the road first, then the six aliens.
    {"grass-positive-contact", 25.0f, {Take(416.0f, 576.0f)}},
    // The saucer falls to grenades from the crates on the way.
    {"grass-join-the-army", 65.0f, {}},
    {"grass-sure-shot", 75.0f, {}},
    {"grass-2-02", 85.0f, {}},
    {"grass-first-day-in-the-mines", 60.0f, {}},
    {"grass-one-more-mission", 75.0f, {}},
    // The four bulbs lit, then into hiding for the air strike.
    {"grass-pit-stop-boys", 105.0f,
     {Reach(64.0f, 64.0f), Reach(1024.0f, 110.0f), Reach(1280.0f, 398.0f), Reach(1760.0f, 78.0f),
      Reach(1900.0f, 980.0f), Wait(30.0f)}},
    {"grass-2-01", 80.0f, {}},
    // The car round the fences to the generator's saucer, which only its
    // blast can bring down; the brains left are hunted on foot.
    {"grass-cars-that-go-boom", 125.0f,
     {Board(645.0f, 261.0f), RunOverAround(2300.0f, 620.0f, 400.0f), RunOverAround(4450.0f, 620.0f, 300.0f),
      Drive(384.0f, 1120.0f), Leave(), Detonate(384.0f, 1120.0f)}},
    {"snow-found-my-rosebud", 80.0f, {}},
    // The three lamps lit, the strike called from the south-east corner,
    // and the car to run down what bullets cannot hurt.
    {"snow-accept-my-sacrifice", 87.0f,
     {Reach(255.0f, 472.0f), Reach(777.0f, 344.0f), Reach(1515.0f, 218.0f), Reach(1700.0f, 1900.0f),
      Board(1440.0f, 1936.0f), RunOver(0)}},
    // The crates' grenades at the middle saucer before its brains come out,
    // then at the north one.
    {"snow-gunz-yo", 105.0f,
     {Take(960.0f, 1616.0f), Take(928.0f, 1616.0f), Take(960.0f, 1520.0f), Take(928.0f, 1520.0f),
      Blast(944.0f, 1024.0f), Blast(672.0f, 192.0f)}},
    {"grass-walk-this-way", 85.0f, {}},
    {"grass-2-03", 125.0f, {}},
    {"grass-2-06", 175.0f, {}},
    {"grass-2-25", 145.0f, {Board(233.0f, 384.0f), Blast(1434.0f, 70.0f), Blast(1824.0f, 128.0f)}},
    {"grass-2-22", 125.0f, {}},
    {"grass-stayin'-alive", 300.0f, {Herd(), Guard(1088.0f, 1100.0f, 160.0f, 300.0f)}},
    // The island is fenced all round: the three crates, then grenades over
    // the fence at the barrels beside the saucers, then at the aliens.
    {"grass-2-24", 200.0f,
     {Take(2000.0f, 1904.0f), Take(2000.0f, 1936.0f), Take(2000.0f, 1968.0f), Blast(1373.0f, 1136.0f),
      Blast(1028.0f, 1387.0f)}},
    {"snow-if-i-should-fall-behind", 110.0f, {}},
    // Past the fur ball to the crates, a grenade in its path, then the saucer.
    {"snow-little-creatures", 90.0f, {Blast(1808.0f, 192.0f)}},
    // Six grenades for five robots, the laser fence round the start, the
    // corridor's fence and the saucer: each lob timed for a robot on the
    // patrol below the fence (the first takes the post beside it too), the
    // squad stepping back out of laser range between throws; then the lone
    // robot, the corridor's post, and the saucer from the west.
    {"snow-against-robots", 135.0f,
     {Take(1264.0f, 704.0f), Take(1280.0f, 736.0f), Reach(560.0f, 715.0f), Wait(31.0f),
      Lob({560.0f, 533.0f}, {560.0f, 715.0f}, {660.0f, 600.0f}), Reach(950.0f, 770.0f), Wait(1.6f),
      Lob({560.0f, 533.0f}, {560.0f, 715.0f}, {575.0f, 600.0f}), Reach(950.0f, 770.0f), Wait(1.3f),
      Lob({560.0f, 533.0f}, {560.0f, 715.0f}, {575.0f, 600.0f}),
      Lob({1263.0f, 230.0f}, {1150.0f, 260.0f}, {1263.0f, 230.0f}),
      Lob({1568.0f, 16.0f}, {1450.0f, 150.0f}, {1568.0f, 16.0f}),
      Lob({1808.0f, 624.0f}, {1605.0f, 679.0f}, {1808.0f, 624.0f})}},
    // Out of the south through the teleport, to the crates and back.
    {"grass-lay-my-burden-down", 105.0f, {}},
    {"grass-2-04", 180.0f, {}},
    // The crate's grenades at the saucer first, before its brains pour out.
    {"grass-batalla-grande", 85.0f, {Blast(544.0f, 211.0f)}},
    {"grass-2-07", 185.0f, {}},
    {"grass-2-10", 80.0f, {}},
    {"grass-2-11", 165.0f, {}},
    {"grass-hold-on-to-your-genre", 105.0f, {}},
    // Across the lake on the raft, then from the west the barrel beside
    // the saucer, whose blast brings the saucer down.
    {"grass-2-12", 80.0f, {Ride(1560.0f, 1560.0f), Reach(1530.0f, 1700.0f), Shoot(1665.0f, 1700.0f)}},
    {"grass-2-13", 110.0f, {}},
    {"grass-2-08", 125.0f, {}},
    // The battery from the tongue of land to the flat car, the car to the
    // saucer, and its blast to bring the saucer down.
    {"grass-2-15", 95.0f,
     {Take(1028.0f, 517.0f), Board(1216.0f, 1920.0f), Drive(1792.0f, 176.0f), Leave(), Detonate(1792.0f, 176.0f)}},
    // Fences close the start, and the pocket beyond its pad opens only on
    // the corner that wakes the saucers; from there by the east pad into
    // the fenced grenade cache and out again.
    {"sand-we-ate-sand", 100.0f,
     {Wait(1.0f), Pad(666.8f, 53.0f), Pad(560.3f, 508.6f), Pad(736.0f, 1280.0f), Take(672.0f, 848.0f), Take(704.0f, 832.0f),
      Take(704.0f, 864.0f), Take(736.0f, 848.0f), Pad(616.0f, 710.0f)}},
    // The saucer stands behind a closed fence; the pad in the fenced corner
    // by the start sends a grenade thrown onto it out beside the saucer.
    {"sand-it's-tricky", 105.0f,
     {Take(3184.0f, 528.0f), Take(3152.0f, 512.0f), Lob({112.0f, 64.0f}, {112.0f, 184.0f}, {3935.3f, 183.7f})}},
    // The start corridor opens only by the pad into the minefield, beside a
    // mine its arrivals set off: bullets sent through the pad set the field
    // off first. Then by the pads to the east saucer, its crate and its
    // robots, along the north to the west crates and saucer, and back by
    // the west pad to the robots of the middle.
    {"sand-boom-boom", 165.0f,
     {Wait(1.0f), Fire({1216.1f, 1809.3f}, {1100.0f, 1809.0f}, {1511.3f, 1763.8f}), Wait(3.0f), Pad(1216.1f, 1809.3f),
      Pad(985.7f, 331.2f), Take(1968.0f, 608.0f), Area(1570.0f, 340.0f, 480.0f), Take(192.0f, 960.0f),
      Take(224.0f, 976.0f), Take(256.0f, 992.0f), Area(430.0f, 520.0f, 425.0f), Pad(304.0f, 736.0f)}},
    // The car's blast drops the laser fence across the teleport's pen (the
    // posts' blasts take the saucer beside it); the fenced south-west, with
    // the crates and a saucer, is reached only through that teleport; the
    // fur ball last, through the gate in the long fence.
    {"sand-desert-skies", 120.0f,
     {Reach(1440.0f, 820.0f), Clear(1440.0f, 704.0f, 300.0f), Board(1440.0f, 704.0f), Drive(735.0f, 300.0f),
      Leave(), Detonate(735.0f, 300.0f), Teleport(733.0f, 99.0f), Take(528.0f, 1824.0f), Take(528.0f, 1872.0f),
      Take(528.0f, 1920.0f), Take(528.0f, 1968.0f), Blast(298.0f, 1413.0f), Teleport(392.0f, 1879.0f),
      Blast(384.0f, 240.0f), Blast(1715.0f, 180.0f), Reach(1559.0f, 1250.0f)}},
    // The grenades lie in a fenced corner that only a chain of pads
    // reaches: from the west end into the mine pen, through it to the north
    // pen, into the corner; then back the same way to the saucer. The
    // squad waits at the start until the recruit at its tail has joined,
    // and on the way no fur ball is run from: fled, it drives the unit back
    // east, away from every pad.
    {"sand-dead-road", 110.0f,
     {Wait(1.6f), Pad(123.9f, 493.0f), Pad(3984.0f, 512.0f), Pad(3452.7f, 57.1f), Take(3872.0f, 128.0f),
      Take(3904.0f, 144.0f), Take(3936.0f, 160.0f), Pad(4000.0f, 64.0f), Pad(3185.0f, 45.0f), Pad(3168.0f, 464.0f)},
     false},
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
    {"grass-2-21", 105.0f, {}},
    // The aliens on foot, then the tank for the robots before anyone
    // crosses the river and wakes the saucers; across by the ford below
    // the barrels, the saucers from the east bank.
    {"grass-2-14", 190.0f,
     {Clear(1024.0f, 1024.0f, 3000.0f), Board(525.0f, 1189.0f), Blast(220.0f, 1700.0f), Blast(220.0f, 1700.0f), Reach(1520.0f, 1300.0f),
      Blast(1808.0f, 1632.0f), Reach(1600.0f, 900.0f), Blast(1792.0f, 224.0f)}},
    // The car round and round the open field the brains come down to, at
    // speed, through the middle where they gather; then out to finish the rest.
    {"grass-on-a-gravel-road", 320.0f,
     Laps({373.0f, 1523.0f}, {383.0f, 1400.0f},
          {{800.0f, 1420.0f}, {1450.0f, 1420.0f}, {1600.0f, 1250.0f}, {1500.0f, 1020.0f}, {1050.0f, 1250.0f},
           {600.0f, 1100.0f}, {490.0f, 1250.0f}, {620.0f, 1400.0f}},
          29)},
    {"grass-2-18", 85.0f, {}},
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
