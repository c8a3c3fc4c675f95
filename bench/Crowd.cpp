// A crowd of brains around the squad: the test level's field with a squad
// of four recruits at its centre and 0, 10, 50, 200 or 800 brains on rings
// 250 to 550 units around them, within their sight, loaded as a level is.
// The more brains, the more closely they pack, and each has more neighbours. Each
// repetition plays a fresh game for five seconds (300 steps), so every run
// plays the same fight; the time shown is per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Common/Random.h"
#include "Data/LevelData.h"
#include "Game/Actors/Brain.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"

namespace {

constexpr int stepsPerRun = 300;

LevelData CrowdLevel(int brains)
{
    const LevelData& field = getTestLevelData();
    LevelData level = field;
    level.objects.clear();
    const Vector2 centre = field.playableSize * 0.5f;
    int id = 1;
    for (const Vector2 offset : {Vector2{-30, -30}, Vector2{30, -30}, Vector2{-30, 30}, Vector2{30, 30}}) {
        LevelData::Object start;
        start.type = Class::PlayerStartMark;
        start.id = id++;
        start.position = centre + offset;
        level.objects.push_back(start);
    }
    for (int i = 0; i < brains; ++i) {
        const float angle = 2.39996f * static_cast<float>(i);  // the golden angle spreads them evenly
        const float radius = 250.0f + 300.0f * static_cast<float>(i % 7) / 6.0f;
        LevelData::Object brain;
        brain.type = Class::Brain;
        brain.id = id++;
        brain.position = centre + Vector2{std::cos(angle), std::sin(angle)} * radius;
        level.objects.push_back(brain);
    }
    return level;
}

struct CrowdGame {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    CampaignRoster roster;

    explicit CrowdGame(const LevelData& level)
    {
        // The generators start over, so that every run draws the same.
        Random::state96 = {};
        Random::state128 = {};
        game->tilemap.create(level.size, level.tileSize, level.tiles);
        game->clear();
        game->map.size = level.playableSize;
        LoadLevelActors(*game, level, roster);
        game->map.buildSearchNodes();
    }
};

void BM_CrowdStep(benchmark::State& state)
{
    const LevelData level = CrowdLevel(static_cast<int>(state.range(0)));
    CrowdGame crowd(level);  // made and torn down outside the timed loop
    for (auto _ : state) {
        crowd.game->updateStep();
    }
    // How the crowd stands at the end: the brains left and their mean number of neighbours.
    double brains = 0.0;
    double neighbours = 0.0;
    for (const auto& actor : crowd.game->actors) {
        if (const auto* brain = dynamic_cast<const Brain*>(actor.get())) {
            brains += 1.0;
            neighbours += static_cast<double>(brain->neighbors.size());
        }
    }
    state.counters["brains"] = brains;
    state.counters["neighbours"] = brains > 0.0 ? neighbours / brains : 0.0;
}
BENCHMARK(BM_CrowdStep)
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(stepsPerRun)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
