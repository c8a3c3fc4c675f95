// Map queries over 500 bodies: 400 static props filed in sectors and 100
// moving units in the flat list, spread over a 2304-unit field.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Common/Random.h"
#include "Game/Body.h"
#include "Game/Map.h"
#include "Game/MapBlockingCheck.h"

namespace {

constexpr float fieldSize = 2304.0f;

struct Field {
    Map map;
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<Vector2> probes;
    Random::Xorshift128 random;

    // Dividing by 4294967295, the largest 32-bit value, maps a full-range 32-bit draw onto
    // 0..range, both ends included.
    float uniform(float range) { return static_cast<float>(Random::next(random) / 4294967295.0) * range; }

    Field()
    {
        map.size = {fieldSize, fieldSize};
        for (int i = 0; i < 500; ++i) {
            // Bodies 0 to 399 are solid props and 400 to 499 are moving creatures.
            const bool moving = i >= 400;
            bodies.push_back(std::make_unique<Body>(nullptr, moving ? BodyMaterial::Creature : BodyMaterial::Solid,
                                                    std::make_unique<MotionModelLinear>(Vector2{}, 0.0f)));
            Body& body = *bodies.back();
            body.setPosition({uniform(fieldSize), uniform(fieldSize)});
            // Each box side is 10 to 60 units.
            body.addBox(10.0f + uniform(50.0f), 10.0f + uniform(50.0f));
            // Moving bodies go into the flat list and props into sectors, so every query searches
            // both.
            if (moving) {
                map.add(&body);
            } else {
                map.addStatic(&body);
            }
        }
        // 1024 is a power of two, so the benchmarks can wrap the index with & 1023; the probes are
        // drawn after the bodies from the same generator, so each run gets the same points.
        for (int i = 0; i < 1024; ++i) {
            probes.push_back({uniform(fieldSize), uniform(fieldSize)});
        }
    }
};

Field& TheField()
{
    // Built once on first use and shared by every benchmark here, so all of them query the same
    // bodies and probes and none of them times the setup.
    static Field field;
    return field;
}

void BM_GetAt(benchmark::State& state)
{
    Field& field = TheField();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.map.getAt(field.probes[i++ & 1023]));
    }
}
BENCHMARK(BM_GetAt);

void BM_GetTouchingBox(benchmark::State& state)
{
    Field& field = TheField();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.map.getTouchingBox(field.probes[i++ & 1023], 64.0f, 64.0f));
    }
}
BENCHMARK(BM_GetTouchingBox);

void BM_GetInRadius(benchmark::State& state)
{
    Field& field = TheField();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.map.getInRadius(field.probes[i++ & 1023], 50.0f));
    }
}
BENCHMARK(BM_GetInRadius);

void BM_GetOnLine(benchmark::State& state)
{
    Field& field = TheField();
    size_t i = 0;
    for (auto _ : state) {
        const Vector2 a = field.probes[i++ & 1023];
        // The segment is about 361 units long and leaves the field when a.y is under 200 or a.x is
        // over 2004.
        const Vector2 b = a + Vector2{300.0f, -200.0f};
        benchmark::DoNotOptimize(field.map.getOnLine(a, b));
    }
}
BENCHMARK(BM_GetOnLine);

void BM_IsBodyBlocked(benchmark::State& state)
{
    Field& field = TheField();
    // Both materials block, so the check counts props and units alike.
    MapBlockingCheck check(&field.map);
    for (BodyMaterial m : {BodyMaterial::Solid, BodyMaterial::Creature}) {
        check.addBlockingMaterial(m);
    }
    // The last body is index 499, a moving creature, so the mover is itself in the map's flat
    // list.
    const Body& mover = *field.bodies.back();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(check.isBodyBlocked(field.probes[i++ & 1023], mover));
    }
}
BENCHMARK(BM_IsBodyBlocked);

} // namespace
