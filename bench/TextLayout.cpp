// Text layout cost: a screen of 40 lines of 80 characters, measured, laid
// out into glyph sprites, and queued into a font's pass (CPU side only).
#include "Common/TextureFont.h"
#include "Generated/Fonts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Lines and Columns also fix the reported item count, 40 x 80 = 3200 characters per iteration in
// every benchmark here.
constexpr int Lines = 40;
constexpr int Columns = 80;

std::vector<std::string> ScreenOfText() {
    const std::string sample =
        "Destroy all saucers. Protect the sheep! Get sheep into pen: 12/40 {ok} [#7] ~ "
        "The quick brown fox jumps over the lazy dog 0123456789 @$%^&*()_+-=;'`\\\",./<>?|";
    std::vector<std::string> lines;
    for (int i = 0; i < Lines; ++i) {
        std::string line;
        // Each line is an 80-character window of the sample that starts 7 characters further on
        // than the previous line's, wrapping modulo the sample's length, so lines differ but share
        // glyphs.
        for (int c = 0; c < Columns; ++c) line.push_back(sample[size_t(i * 7 + c) % sample.size()]);
        lines.push_back(line);
    }
    return lines;
}

Label LineLabel(const std::string& text, int row) {
    Label label;
    label.text = text;
    label.position = {400.0f, 15.0f * float(row)};
    label.size = 15.0f;
    label.anchor = Anchor::CenterX;
    // Every label carries two range entries, so each measured call runs with non-empty ranges.
    label.ranges = {{0, 10, {255, 200, 0, 255}}, {40, 5, {0, 128, 255, 255}}};
    return label;
}

// Argument 0 selects font_din50 and any other value font_comic50. The registrations below pass 0
// and 1.
const ImageFont& FontArg(const benchmark::State& state) { return state.range(0) == 0 ? font_din50 : font_comic50; }

void BM_WidthScreen(benchmark::State& state) {
    // The font is copied and the labels are built before the timed loop, so neither cost is
    // measured.
    const TextureFont font = CopyImageFont(FontArg(state));
    const std::vector<std::string> lines = ScreenOfText();
    std::vector<Label> labels;
    for (int i = 0; i < Lines; ++i) labels.push_back(LineLabel(lines[size_t(i)], i));
    for (auto _ : state) {
        float total = 0.0f;
        // Summing the widths into a value passed to DoNotOptimize keeps the calls from being
        // discarded.
        for (const Label& label : labels) total += font.width(label);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Lines * Columns);
}

void BM_LayoutScreen(benchmark::State& state) {
    const TextureFont font = CopyImageFont(FontArg(state));
    const std::vector<std::string> lines = ScreenOfText();
    std::vector<Label> labels;
    for (int i = 0; i < Lines; ++i) labels.push_back(LineLabel(lines[size_t(i)], i));
    // Declared once outside the timed loop and passed to every layout call.
    std::vector<Sprite> sprites;
    for (auto _ : state) {
        for (const Label& label : labels) {
            benchmark::DoNotOptimize(font.layout(label, sprites));
            benchmark::DoNotOptimize(sprites.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * Lines * Columns);
}

// Layout plus queueing into the renderer's pass, as a frame does.
void BM_DrawScreen(benchmark::State& state) {
    TextureFont font = CopyImageFont(FontArg(state));
    // Pass 0 is created for the draw calls to queue into, and reserve runs once before timing
    // starts.
    font.renderer.passes.resize(1);
    font.renderer.passes[0].reserve(SpriteRenderer::MaxCapacity);
    const std::vector<std::string> lines = ScreenOfText();
    std::vector<Label> labels;
    for (int i = 0; i < Lines; ++i) labels.push_back(LineLabel(lines[size_t(i)], i));
    for (auto _ : state) {
        for (const Label& label : labels) font.draw(label);
        benchmark::DoNotOptimize(font.renderer.passes[0].queue.data());
        // Clearing after each iteration makes every iteration start from an empty queue holding at
        // most one screen.
        font.renderer.passes[0].queue.clear();
    }
    state.SetItemsProcessed(state.iterations() * Lines * Columns);
}

} // namespace

// Each benchmark runs once per font.
BENCHMARK(BM_WidthScreen)->Arg(0)->Arg(1);
BENCHMARK(BM_LayoutScreen)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1);
