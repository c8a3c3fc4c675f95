// Building and sorting a full pass of the main sprite renderer: 10,000
// sprites queued, sorted by layer and y and turned into vertices. No GPU.
#include <benchmark/benchmark.h>

#include <vector>

#include "Common/SpriteRenderer.h"

namespace {

constexpr uint16_t PassSize = 10000;

// Sprites spread over the game's layers and the screen, with a few dozen
// pictures of an atlas, rotated and scaled like units and effects.
std::vector<Sprite> Scene(bool oneLayer)
{
    static std::vector<Slice> slices;
    if (slices.empty())
        for (int i = 0; i < 64; ++i)
            slices.push_back({32 + i % 7, 24 + i % 5, i % 3, i % 4, (i * 37) % 2000, (i * 53) % 2000, 28, 20, i % 4});
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    std::vector<Sprite> sprites;
    for (int i = 0; i < PassSize; ++i) {
        Sprite s;
        s.transform.setToTrnRotScl(float(next() % 800), float(next() % 600), float(next() % 628) / 100.0f, 1.0f, 1.0f);
        s.slice = &slices[next() % slices.size()];
        s.color = {255, 255, 255, 255};
        s.layer = oneLayer ? Layer::Ground : Layer(1 + next() % 35);
        s.anchor = Anchor::Left | Anchor::Top;
        sprites.push_back(s);
    }
    return sprites;
}

void BuildAndSort(benchmark::State& state, bool oneLayer)
{
    const std::vector<Sprite> scene = Scene(oneLayer);
    SpriteRenderer renderer;
    renderer.passes.resize(1);
    renderer.passes[0].reserve(PassSize);
    for (auto _ : state) {
        for (const Sprite& s : scene)
            renderer.draw(s);
        benchmark::DoNotOptimize(renderer.passes[0].prepare());
        benchmark::DoNotOptimize(renderer.passes[0].vertices.data());
        renderer.passes[0].queue.clear();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * PassSize);
}

void BM_SpritePassManyLayers(benchmark::State& state) { BuildAndSort(state, false); }
void BM_SpritePassOneLayer(benchmark::State& state) { BuildAndSort(state, true); }

} // namespace

BENCHMARK(BM_SpritePassManyLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritePassOneLayer)->Unit(benchmark::kMicrosecond);
