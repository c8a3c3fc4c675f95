// Text drawn on the GPU with both distance-field fonts: the ink lands where
// the label's alignment puts it, in the label's colours.
#include "Common/TextureFont.h"
#include "Generated/Fonts.h"

#include "Platform/AppHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The window size is also passed as the screen size to render, so one layout unit is one pixel.
constexpr int W = 400; // window and logical screen, so one unit is one pixel
constexpr int H = 300;
constexpr Vector2 Origin = {200.0f, 150.0f};
constexpr float TextSize = 60.0f;

struct InkBox {
    // The box starts inverted so the first inked pixel sets all four edges; x1 stays -1 only when
    // nothing was inked.
    int x0 = W, y0 = H, x1 = -1, y1 = -1; // inclusive, rows from the top
    bool empty() const { return x1 < 0; }
};

// On the black clear colour, any channel above 100 counts as ink, so green and red text both
// register while faint edge pixels do not.
bool IsInk(const Rgba& p) { return std::max({p.r, p.g, p.b}) > 100; }

// The bounding box of every inked pixel of a window read-back.
InkBox FindInk(const std::vector<uint8_t>& pixels) {
    InkBox box;
    for (int row = 0; row < H; ++row) {
        for (int x = 0; x < W; ++x) {
            if (!IsInk(PixelAt(pixels, W, x, row))) continue;
            // The read-back's row 0 is taken as the bottom and flipped, so y grows downward as in
            // label positions.
            const int y = H - 1 - row;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

sg_pass ClearedWindowPass() {
    sg_pass pass;
    // Each frame clears to opaque black so no ink survives from the previous label.
    pass.action.colors[0].load_action = SG_LOADACTION_CLEAR;
    pass.action.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    pass.swapchain = sglue_swapchain();
    pass.label = "text test pass";
    return pass;
}

struct FontCase {
    const char* name;
    const ImageFont* font;
    const char* file;
};

// Lets gtest print a font case by its name.
void PrintTo(const FontCase& fontCase, std::ostream* out) { *out << fontCase.name; }

// Opens a window with the font and draws each label in a frame of its own;
// returns the read-back of each frame.
std::vector<std::vector<uint8_t>> DrawLabels(const FontCase& fontCase, const std::vector<Label>& labels) {
    // Cleared first so GfxErrorsText reports only this run's messages.
    GfxMessages().clear();
    std::vector<std::vector<uint8_t>> results;
    TextureFont font;
    AppScript script;
    script.width = W;
    script.height = H;
    script.init = [&] {
        sg_desc desc;
        desc.logger.func = RecordGfxMessage;
        desc.environment = sglue_environment();
        sg_setup(&desc);
        // The renderer gets room for 2000 sprites, far more than these labels need.
        font = CreateTextureFont(*fontCase.font, std::string(MORLICET_BIN_DIR) + "/" + fontCase.file);
        font.renderer.init(sdf_shader_desc(sg_query_backend()), {2000});
    };
    int frames = 0;
    script.frame = [&] {
        // Let the window settle at its final size first.
        if (++frames < 3) return;
        const size_t index = results.size();
        if (index < labels.size()) {
            sg_begin_pass(ClearedWindowPass());
            font.draw(labels[index]);
            font.renderer.render({float(W), float(H)}, Affine2{}, 0);
            sg_end_pass();
            sg_commit();
            // Read back after sg_commit so the frame holds this label only.
            results.push_back(Platform_ReadPixels({}, 0, 0, W, H));
        }
        if (results.size() == labels.size()) sapp_request_quit();
    };
    script.cleanup = [&] {
        font.destroy();
        sg_shutdown();
    };
    // Callers check the frame count because a run that ends early returns fewer read-backs.
    EXPECT_EQ(RunScript(script), 0);
    return results;
}

class TextRender : public testing::TestWithParam<FontCase> {};

TEST_P(TextRender, InkFollowsTheAnchor) {
    REQUIRE_DISPLAY();
    const TextureFont metrics = CopyImageFont(*GetParam().font);
    Label base;
    base.text = "HIT";
    base.position = Origin;
    base.size = TextSize;
    const float w = metrics.width(base);
    // w and l are the layout's width and line height at size 60, used to predict each anchor's
    // shift.
    const float l = metrics.height(TextSize);

    struct Case {
        Anchor anchor;
        float dx, dy;
    };
    const std::vector<Case> cases = {
        {Anchor::None, 0.0f, 0.0f},
        {Anchor::Right, -w, 0.0f},
        {Anchor::CenterX, -w / 2, 0.0f},
        {Anchor::CenterX | Anchor::Right, -w / 2, 0.0f},
        {Anchor::Bottom, 0.0f, -l},
        {Anchor::CenterY, 0.0f, -l / 2},
        {Anchor::Bottom | Anchor::CenterY, 0.0f, -1.5f * l},
        {Anchor::Left | Anchor::Top, 0.0f, 0.0f},
        {Anchor::CenterX | Anchor::CenterY, -w / 2, -l / 2},
    };
    std::vector<Label> labels;
    for (const Case& c : cases) {
        labels.push_back(base);
        labels.back().anchor = c.anchor;
    }
    const auto frames = DrawLabels(GetParam(), labels);
    ASSERT_EQ(frames.size(), cases.size());
    EXPECT_EQ(GfxErrorsText(), "");

    // Unanchored, the ink lies in the line's box from the pen start.
    const InkBox plain = FindInk(frames[0]);
    ASSERT_FALSE(plain.empty());
    // A tenth of a line of slack allows for ink that reaches slightly beyond the advance box.
    const float margin = 0.1f * l;
    EXPECT_GE(plain.x0, Origin.x - margin);
    EXPECT_LE(plain.x1, Origin.x + w + margin);
    EXPECT_GE(plain.y0, Origin.y - margin);
    EXPECT_LE(plain.y1, Origin.y + l + margin);
    // Ink spanning more than half the width shows all three letters were drawn, not just a
    // fragment.
    EXPECT_GT(plain.x1 - plain.x0, w / 2);

    for (size_t i = 1; i < cases.size(); ++i) {
        SCOPED_TRACE(int(cases[i].anchor));
        const InkBox box = FindInk(frames[i]);
        ASSERT_FALSE(box.empty());
        // Each anchor must move the whole ink box by the same dx, dy as the layout, within one
        // pixel.
        EXPECT_NEAR(box.x0, plain.x0 + cases[i].dx, 1.0f);
        EXPECT_NEAR(box.x1, plain.x1 + cases[i].dx, 1.0f);
        EXPECT_NEAR(box.y0, plain.y0 + cases[i].dy, 1.0f);
        EXPECT_NEAR(box.y1, plain.y1 + cases[i].dy, 1.0f);
    }
}

TEST_P(TextRender, GlyphsTakeTheirRangesColour) {
    REQUIRE_DISPLAY();
    const TextureFont metrics = CopyImageFont(*GetParam().font);
    Label label;
    label.text = "HHH";
    label.position = Origin;
    label.size = TextSize;
    label.anchor = Anchor::CenterX | Anchor::CenterY;
    label.color = {0, 255, 0, 255};
    label.ranges = {{1, 1, {255, 0, 0, 255}}};
    const auto frames = DrawLabels(GetParam(), {label});
    ASSERT_EQ(frames.size(), 1u);

    // Each third of the advance box holds one glyph: count its ink by colour.
    const float advance = metrics.advance('H', TextSize, 0.0f);
    // Three equal advances centred on Origin start 1.5 advances to its left.
    const float left = Origin.x - 1.5f * advance;
    int green[3] = {}, red[3] = {}, full = 0;
    for (int row = 0; row < H; ++row) {
        for (int x = 0; x < W; ++x) {
            const Rgba p = PixelAt(frames[0], W, x, row);
            if (!IsInk(p)) continue;
            // Each pixel is put in the third of the advance box it falls in; clamp folds ink just
            // outside into the end thirds.
            const int third = std::clamp(int((float(x) - left) / advance), 0, 2);
            (p.g > p.r ? green : red)[third]++;
            // A channel at 253 or above counts a fully opaque pixel, not a blended edge.
            if (p.r >= 253 || p.g >= 253) ++full;
        }
    }
    EXPECT_GT(green[0], 50);
    EXPECT_EQ(red[0], 0);
    EXPECT_GT(red[1], 50);
    EXPECT_EQ(green[1], 0);
    EXPECT_GT(green[2], 50);
    EXPECT_EQ(red[2], 0);
    // The inside of a glyph is opaque: the distance field gives a hard edge.
    EXPECT_GT(full, 100);
}

// Each case pairs the font's tables with its texture file, loaded from the build's binary
// directory.
INSTANTIATE_TEST_SUITE_P(Fonts, TextRender,
                         testing::Values(FontCase{"din", &font_din50, "font_din.lz4"},
                                         FontCase{"comic", &font_comic50, "font_comic.lz4"}),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

} // namespace
