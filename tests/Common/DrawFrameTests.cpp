// Whole frames under a real window: sprites drawn into the back buffer,
// presented through the grading pass, read back from the window.
#include <gtest/gtest.h>

#include <numbers>

#include "Common/BoxRenderer.h"
#include "Common/CanvasBackground.h"
#include "DrawHarness.h"

namespace {

const Rgba Black{0, 0, 0, 255};
const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};
const Rgba Blue{0, 0, 255, 255};
const Rgba White{255, 255, 255, 255};

// A 32 x 32 array of two layers. Layer 1 holds an 8 x 8 picture at (8, 4)
// in four quadrants: red, green (top), blue, white (bottom); layer 0 holds a
// white 8 x 8 square at (8, 4) and is transparent elsewhere.
TexelArray QuadrantTexture()
{
    // fill takes layer, x, y, width, height and colour, as the layout described above shows.
    TexelArray t(32, 32, 2);
    t.fill(0, 8, 4, 8, 8, {255, 255, 255, 255});
    t.fill(1, 8, 4, 4, 4, {255, 0, 0, 255});
    t.fill(1, 12, 4, 4, 4, {0, 255, 0, 255});
    t.fill(1, 8, 8, 4, 4, {0, 0, 255, 255});
    t.fill(1, 12, 8, 4, 4, {255, 255, 255, 255});
    return t;
}

// The quadrant picture: untrimmed 20 x 16, its trimmed part at (3, 5).
constexpr Slice Quadrants = {20, 16, 3, 5, 8, 4, 8, 8, 1};
// The white square of layer 0, untrimmed.
constexpr Slice Square = {8, 8, 0, 0, 8, 4, 8, 8, 0};

} // namespace

// ---------------------------------------------------------------- placement

TEST(DrawFrame, SpriteLandsWhereSliceAnchorAndTransformSay)
{
    REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        Affine2 transform;
        Anchor anchor;
        PixelRect rect;          // where the trimmed picture must land
        Vector2 redQuadrant;     // a point inside the red quadrant
        Vector2 whiteQuadrant;   // a point inside the white quadrant
        int tolerance;
    };
    // Translate, then scale by 2: trimmed corners (3, 5) and (11, 13) land at (106, 310) and (122,
    // 326).
    Affine2 doubled = Translation(100, 300);
    doubled.scale(2.0f);
    Affine2 turned = Translation(300, 300);
    // Local x from 3 to 11 and y from 5 to 13 map to x 300 − 13 to 300 − 5 and y 303 to 311, which
    // gives the "turned" rectangle.
    turned.rotateRad(std::numbers::pi_v<float> / 2); // local (x, y) lands at (-y, x)
    // Rectangles have exclusive right and bottom edges: 103 to 111 is 8 pixels. Without an anchor
    // the untrimmed 20 × 16 box ends at the origin, so x0 = 300 − 20 + 3 = 283 and y0 = 100 − 16 +
    // 5 = 89; centred gives 500 − 10 + 3 = 493 and 100 − 8 + 5 = 97.
    const Case cases[] = {
        {"left top", Translation(100, 100), Anchor::Left | Anchor::Top, {103, 105, 111, 113}, {105, 107}, {109, 111}, 0},
        {"no anchor", Translation(300, 100), Anchor::None, {283, 89, 291, 97}, {285, 91}, {289, 95}, 0},
        {"centred", Translation(500, 100), Anchor::CenterX | Anchor::CenterY, {493, 97, 501, 105}, {495, 99}, {499, 103}, 0},
        {"doubled", doubled, Anchor::Left | Anchor::Top, {106, 310, 122, 326}, {110, 314}, {118, 322}, 0},
        {"turned", turned, Anchor::Left | Anchor::Top, {287, 303, 295, 311}, {293, 305}, {289, 309}, 1},
    };
    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        const TexelArray tex = QuadrantTexture();
        SpriteRenderer sprites;
        InitSprites(sprites, CreateTextureArrayFromData({32, 32}, tex.texels.data(), 2), {32, 32}, 2);
        for (const Case& c : cases)
            sprites.draw(MakeSprite(&Quadrants, c.transform, {255, 255, 255, 255}, Layer(1), c.anchor));
        pixels = stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); });
        sprites.destroy();
        stage.back.destroy();
    }});
    ASSERT_EQ(stage.width, 800);
    // Four bytes per pixel, read back for the whole 800 × 600 window.
    ASSERT_EQ(pixels.size(), size_t(800 * 600 * 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 20-pixel margin around the expected rectangle, so InkBounds sees only this case's
        // sprite.
        const PixelRect search{c.rect.x0 - 20, c.rect.y0 - 20, c.rect.x1 + 20, c.rect.y1 + 20};
        const PixelRect got = InkBounds(stage, pixels, search);
        EXPECT_NEAR(got.x0, c.rect.x0, c.tolerance) << got;
        EXPECT_NEAR(got.y0, c.rect.y0, c.tolerance) << got;
        EXPECT_NEAR(got.x1, c.rect.x1, c.tolerance) << got;
        EXPECT_NEAR(got.y1, c.rect.y1, c.tolerance) << got;
        EXPECT_TRUE(NearRgb(stage.at(pixels, int(c.redQuadrant.x), int(c.redQuadrant.y)), Red, 3));
        EXPECT_TRUE(NearRgb(stage.at(pixels, int(c.whiteQuadrant.x), int(c.whiteQuadrant.y)), White, 3));
    }
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- order

TEST(DrawFrame, LayersAndYDecideWhatCovers)
{
    REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        Vector2 first;  // queued first, red
        Layer firstLayer;
        Vector2 second; // queued second, green
        Layer secondLayer;
        Vector2 probe;  // a pixel both cover
        Rgba winner;
    };
    // Each pair is offset by 4 units, so the probe pixel lies inside both 8 × 8 squares.
    const Case cases[] = {
        // A lower layer draws first whatever the y.
        {"higher layer queued first", {100, 104}, Layer(5), {100, 100}, Layer(4), {104, 106}, Red},
        {"higher layer queued second", {300, 100}, Layer(4), {300, 104}, Layer(5), {304, 106}, Green},
        // One layer: the larger y draws last.
        {"larger y queued first", {500, 104}, Layer(3), {500, 100}, Layer(3), {504, 106}, Red},
        {"larger y queued second", {100, 300}, Layer(3), {100, 304}, Layer(3), {104, 306}, Green},
        // Equal layer and y: queue order.
        {"equal keys", {300, 300}, Layer(3), {300, 300}, Layer(3), {304, 304}, Green},
    };
    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        const TexelArray tex = QuadrantTexture();
        SpriteRenderer sprites;
        InitSprites(sprites, CreateTextureArrayFromData({32, 32}, tex.texels.data(), 2), {32, 32}, 2);
        for (const Case& c : cases) {
            // Square's texels are white, so the test expects the probe to show the tint of
            // whichever square covers it.
            sprites.draw(MakeSprite(&Square, Translation(c.first.x, c.first.y), {255, 0, 0, 255}, c.firstLayer));
            sprites.draw(MakeSprite(&Square, Translation(c.second.x, c.second.y), {0, 255, 0, 255}, c.secondLayer));
        }
        pixels = stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); });
        sprites.destroy();
        stage.back.destroy();
    }});
    for (const Case& c : cases)
        EXPECT_TRUE(NearRgb(stage.at(pixels, int(c.probe.x), int(c.probe.y)), c.winner, 3)) << c.name;
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- bars

TEST(DrawFrame, ContentSitsBetweenTheBarsOfTheScreenFit)
{
    REQUIRE_DISPLAY();
    struct Case {
        int width, height;
        PixelRect content; // where the 800 x 600 logical screen must appear
    } const cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1000, 600, {100, 0, 900, 600}},  // wider: pillarbox bars left and right
        {800, 800, {0, 100, 800, 700}},   // taller: letterbox bars top and bottom
        {400, 500, {0, 100, 400, 400}},   // smaller and taller: scaled by one half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::vector<uint8_t> pixels;
        DrawStage stage;
        RunDrawFrames(c.width, c.height, {[&] {
            stage.init();
            TexelArray tex(4, 4, 1);
            tex.fill(0, 0, 0, 4, 4, {255, 255, 255, 255});
            const Slice whole = {4, 4, 0, 0, 0, 0, 4, 4, 0};
            SpriteRenderer sprites;
            InitSprites(sprites, CreateTextureArrayFromData({4, 4}, tex.texels.data(), 1), {4, 4}, 1);
            Affine2 screenFill;
            // 4 texels × 200 = 800 and 4 × 150 = 600 logical units.
            screenFill.setToScaling(200, 150); // 4 x 4 texels over 800 x 600 units
            // Layer 1 sits under the red marker on layer 2, so the marker covers the blue where
            // they overlap.
            sprites.draw(MakeSprite(&whole, screenFill, {0, 0, 255, 255}, Layer(1)));
            Affine2 marker;
            marker.setToScaling(20, 20); // 80 x 80 units at the logical top-left corner
            sprites.draw(MakeSprite(&whole, marker, {255, 0, 0, 255}, Layer(2)));
            pixels = stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); });
            sprites.destroy();
            stage.back.destroy();
        }});
        ASSERT_EQ(stage.width, c.width);
        ASSERT_EQ(stage.height, c.height);
        EXPECT_EQ(InkBounds(stage, pixels, {0, 0, c.width, c.height}), c.content);
        const int k = (c.content.x1 - c.content.x0); // pixels per 800 units
        // For the 400-pixel-wide case, k = 400 and the 80-unit marker spans 80 × 400 / 800 = 40
        // pixels.
        const int marker = 80 * k / 800;
        EXPECT_TRUE(NearRgb(stage.at(pixels, c.content.x0 + 1, c.content.y0 + 1), Red, 3));
        // The probes sit two pixels inside and outside the marker's far corner, which keeps them
        // clear of edge rounding.
        EXPECT_TRUE(NearRgb(stage.at(pixels, c.content.x0 + marker - 2, c.content.y0 + marker - 2), Red, 3));
        EXPECT_TRUE(NearRgb(stage.at(pixels, c.content.x0 + marker + 2, c.content.y0 + marker + 2), Blue, 3));
        EXPECT_TRUE(NearRgb(stage.at(pixels, c.content.x1 - 1, c.content.y1 - 1), Blue, 3));
        if (c.content.x0 > 0) {
            // Tolerance 0: the bars must be exactly the black clear colour.
            EXPECT_TRUE(NearRgb(stage.at(pixels, c.content.x0 - 1, c.height / 2), Black, 0));
        }
        if (c.content.y0 > 0) {
            EXPECT_TRUE(NearRgb(stage.at(pixels, c.width / 2, c.content.y0 - 1), Black, 0));
        }
        EXPECT_EQ(GfxErrorsText(), "");
    }
}

// ---------------------------------------------------------------- grading

TEST(DrawFrame, GradingAppliesBrightnessSaturationCropAndTable)
{
    REQUIRE_DISPLAY();
    // The colour table that turns every channel c into 255 - c.
    std::vector<Color> inverse = IdentityColorTable();
    for (Color& c : inverse)
        c = {uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), 255};
    ScratchFolder folder;
    // Written raw, with no header: 1024 × 32 colours of four bytes each.
    WriteBytes(folder / "inverse.raw",
               std::string(reinterpret_cast<const char*>(inverse.data()), inverse.size() * sizeof(Color)));

    struct Case {
        const char* name;
        float brightness, saturation, crop;
        bool inverseTable;
        Rgba middle; // the picture's colour (200, 100, 50) after grading
        Rgba top;    // the top row
    } const cases[] = {
        {"pass-through", 1, 1, 0, false, {200, 100, 50, 255}, {200, 100, 50, 255}},
        // 0.3086 x 200 + 0.6094 x 100 + 0.082 x 50 = 126.76
        {"grey", 1, 0, 0, false, {127, 127, 127, 255}, {127, 127, 127, 255}},
        {"half bright", 0.5f, 1, 0, false, {100, 50, 25, 255}, {100, 50, 25, 255}},
        {"cropped", 1, 1, 0.1f, false, {200, 100, 50, 255}, Black},
        {"inverse table", 1, 1, 0, true, {55, 155, 205, 255}, {55, 155, 205, 255}},
    };
    std::vector<std::vector<uint8_t>> shots;
    DrawStage stage;
    SpriteRenderer sprites;
    const Slice whole = {4, 4, 0, 0, 0, 0, 4, 4, 0};
    std::vector<std::function<void()>> frames;
    // The lambdas capture `c` by reference to its element in `cases`, which outlives
    // RunDrawFrames, so each frame sees its own case.
    for (const Case& c : cases)
        frames.push_back([&] {
            // The stage and sprites are set up in the first frame only and kept for every later
            // frame.
            if (shots.empty()) {
                stage.init();
                TexelArray tex(4, 4, 1);
                tex.fill(0, 0, 0, 4, 4, {255, 255, 255, 255});
                InitSprites(sprites, CreateTextureArrayFromData({4, 4}, tex.texels.data(), 1), {4, 4}, 1);
            }
            // Brightness, saturation and crop are assigned in every frame, so each case sets all
            // three.
            stage.back.brightness = c.brightness;
            stage.back.saturation = c.saturation;
            stage.back.crop = c.crop;
            // Only the last case loads the inverse table, so it cannot affect any earlier shot.
            if (c.inverseTable)
                stage.back.loadColorLUT(folder / "inverse.raw", {1024, 32}, 1, 0);
            Affine2 fill;
            fill.setToScaling(200, 150);
            // The white texture tinted (200, 100, 50) fills the whole 800 × 600 logical screen.
            sprites.draw(MakeSprite(&whole, fill, {200, 100, 50, 255}));
            shots.push_back(stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); }));
            // Released only after the last shot has been taken.
            if (shots.size() == std::size(cases)) {
                sprites.destroy();
                stage.back.destroy();
            }
        });
    RunDrawFrames(800, 600, frames);
    ASSERT_EQ(shots.size(), std::size(cases));
    for (size_t i = 0; i < shots.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(NearRgb(stage.at(shots[i], 400, 300), c.middle, 3));
        EXPECT_TRUE(NearRgb(stage.at(shots[i], 400, 0), c.top, 3));
        EXPECT_TRUE(NearRgb(stage.at(shots[i], 10, 599), c.top, 3));
        // With crop 0.1 the blacked-out band ends at the tenth of the height.
        EXPECT_TRUE(NearRgb(stage.at(shots[i], 400, 62), c.middle, 3));
        if (c.crop > 0) {
            EXPECT_TRUE(NearRgb(stage.at(shots[i], 400, 58), Black, 0));
            // Row 541 lies in the bottom band (600 − 60 = 540 onward), so the crop blacks out the
            // top and the bottom.
            EXPECT_TRUE(NearRgb(stage.at(shots[i], 400, 541), Black, 0));
        }
    }
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- boxes

TEST(DrawFrame, BoxesShowFillBorderRoundedCornersAndGlow)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        BoxRenderer boxes;
        boxes.init(box_shader_desc(sg_query_backend()));
        // Corner radius and border width 5: both act as 10.
        boxes.draw({{100, 100}, {200, 100}, 5, 5, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0}});
        // Glow {10, 1} spreads from the outline out to 10 units, with no border and square
        // corners.
        boxes.draw({{400, 100}, {100, 100}, 0, 0, {255, 0, 0, 255}, {0, 255, 0, 255}, {10, 1}});
        pixels = stage.present([&] { boxes.render(stage.screen); });
        boxes.destroy();
        stage.back.destroy();
    }});
    struct Probe {
        const char* what;
        int x, y;
        Rgba want;
        int tolerance;
    } const probes[] = {
        {"fill", 200, 150, Red, 3},
        {"fill inside the border band", 115, 150, Red, 3},
        {"border band", 104, 150, Green, 3},
        {"border band at the bottom", 200, 195, Green, 3},
        {"outside the outline", 97, 150, Black, 0},
        {"rounded corner", 100, 100, Black, 0},
        // The glow box: green fading from the outline to nothing 10 units out.
        {"glow 1.5 out", 398, 150, {0, 197, 0, 255}, 4},  // (1 - 0.15)^1.6
        {"glow 5.5 out", 394, 150, {0, 71, 0, 255}, 4},   // (1 - 0.55)^1.6
        {"glow 9.5 out", 390, 150, {0, 2, 0, 255}, 3},
        {"beyond the glow", 388, 150, Black, 0},
        {"glow box fill", 450, 150, Red, 3},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(NearRgb(stage.at(pixels, p.x, p.y), p.want, p.tolerance)) << p.what;
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- checkerboard

namespace {

// The x positions along row y where the colour changes.
std::vector<int> Edges(const DrawStage& stage, const std::vector<uint8_t>& pixels, int y)
{
    std::vector<int> edges;
    // An edge is recorded at x when pixel x differs from pixel x − 1 by more than 4 in any
    // channel.
    for (int x = 1; x < stage.width; ++x)
        if (!NearRgb(stage.at(pixels, x, y), stage.at(pixels, x - 1, y), 4))
            edges.push_back(x);
    return edges;
}

} // namespace

TEST(DrawFrame, CheckerboardCellsFollowTheCanvasZoomAndOffset)
{
    REQUIRE_DISPLAY();
    struct Case {
        float zoom;
        float offsetX;
    } const cases[] = {{1, 0.1f}, {2, 0.1f}, {1, 10.1f}};
    std::vector<std::vector<uint8_t>> shots;
    DrawStage stage;
    CanvasBackground background;
    std::vector<std::function<void()>> frames;
    for (const Case& c : cases)
        frames.push_back([&] {
            if (shots.empty()) {
                stage.init();
                background.init(canvas_shader_desc(sg_query_backend()));
            }
            Canvas canvas;
            canvas.zoom = c.zoom;
            canvas.offset = {c.offsetX, 0};
            shots.push_back(stage.present([&] { background.render(stage.screen, canvas); }));
            if (shots.size() == std::size(cases)) {
                background.destroy();
                stage.back.destroy();
            }
        });
    RunDrawFrames(800, 600, frames);
    ASSERT_EQ(shots.size(), std::size(cases));
    std::vector<std::vector<int>> edges;
    for (size_t i = 0; i < shots.size(); ++i) {
        edges.push_back(Edges(stage, shots[i], 300));
        const std::vector<int>& e = edges.back();
        // At least five edges give four spacings to check at each zoom.
        ASSERT_GE(e.size(), 5u) << "zoom " << cases[i].zoom;
        for (size_t k = 1; k < e.size(); ++k)
            EXPECT_EQ(e[k] - e[k - 1], int(32 * cases[i].zoom)) << "zoom " << cases[i].zoom;
    }
    // An offset of 10 world units moves the cells 10 units right.
    EXPECT_EQ(edges[2][0], edges[0][0] + 10);
    // The two tones: the backdrop colour, and half of it at half alpha,
    // which over the black clear colour leaves a quarter.
    const Rgba full{58, 68, 77, 255};
    // A quarter of (58, 68, 77) is 14.5, 17 and 19.25, shown as (15, 17, 19).
    const Rgba half{15, 17, 19, 255};
    // Four pixels past two neighbouring edges lands in two adjacent cells; either may hold either
    // tone, so both orders are accepted.
    const Rgba a = stage.at(shots[0], edges[0][1] + 4, 300);
    const Rgba b = stage.at(shots[0], edges[0][2] + 4, 300);
    EXPECT_TRUE((NearRgb(a, full, 3) && NearRgb(b, half, 3)) || (NearRgb(a, half, 3) && NearRgb(b, full, 3)))
        << NearRgb(a, full, 0) << " / " << NearRgb(b, half, 0);
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- shutdown

TEST(DrawFrame, DestroyReleasesEveryObjectIncludingPerPassShaders)
{
    REQUIRE_DISPLAY();
    std::vector<sg_shader> shaders;
    std::vector<sg_pipeline> pipelines;
    std::vector<sg_buffer> buffers;
    std::vector<sg_image> images;
    bool allValidBefore = true;
    RunDrawFrames(64, 64, {[&] {
        TexelArray tex(4, 4, 1);
        SpriteRenderer sprites;
        // The image is assigned before init, and is among the handles expected to be invalid after
        // destroy.
        sprites.image = CreateTextureArrayFromData({4, 4}, tex.texels.data(), 1);
        sprites.texsize = {4, 4};
        sprites.layers = 1;
        sprites.init(sprite_shader_desc(sg_query_backend()), {100, 10, 10});
        BoxRenderer boxes;
        boxes.init(box_shader_desc(sg_query_backend()));
        CanvasBackground background;
        background.init(canvas_shader_desc(sg_query_backend()));
        BackBuffer back;
        back.init();
        back.resize({64, 64}, 1, {0, 0});
        // Each sprite pass has its own shader, pipeline and buffers, and all are collected.
        for (const SpriteRenderer::Pass& p : sprites.passes) {
            shaders.push_back(p.shader);
            pipelines.push_back(p.pipeline);
            buffers.push_back(p.bindings.vertex_buffers[0]);
            buffers.push_back(p.bindings.index_buffer);
        }
        shaders.insert(shaders.end(), {boxes.shader, background.shader, back.shader});
        pipelines.insert(pipelines.end(), {boxes.pipeline, background.pipeline, back.pipeline});
        buffers.insert(buffers.end(), {boxes.bindings.vertex_buffers[0], background.bindings.index_buffer,
                                       back.bindings.vertex_buffers[0], back.bindings.vertex_buffers[1]});
        images.insert(images.end(), {sprites.image, back.image, back.lut.image});
        // Every handle must be valid before destroy, so the invalid states after it come from
        // destroy alone.
        for (sg_shader s : shaders)
            allValidBefore = allValidBefore && sg_query_shader_state(s) == SG_RESOURCESTATE_VALID;
        for (sg_pipeline p : pipelines)
            allValidBefore = allValidBefore && sg_query_pipeline_state(p) == SG_RESOURCESTATE_VALID;
        sprites.destroy();
        boxes.destroy();
        background.destroy();
        back.destroy();
        // Once a destroyed handle no longer refers to a live object, sokol_gfx reports
        // SG_RESOURCESTATE_INVALID for it.
        for (sg_shader s : shaders)
            EXPECT_EQ(sg_query_shader_state(s), SG_RESOURCESTATE_INVALID);
        for (sg_pipeline p : pipelines)
            EXPECT_EQ(sg_query_pipeline_state(p), SG_RESOURCESTATE_INVALID);
        for (sg_buffer b : buffers)
            EXPECT_EQ(sg_query_buffer_state(b), SG_RESOURCESTATE_INVALID);
        for (sg_image i : images)
            EXPECT_EQ(sg_query_image_state(i), SG_RESOURCESTATE_INVALID);
    }});
    // Checked after the frame, so a failure prints the graphics errors it recorded.
    EXPECT_TRUE(allValidBefore) << GfxErrorsText();
    // Six shaders: boxes, background and back buffer account for three, so the sprite renderer
    // made three passes.
    EXPECT_EQ(shaders.size(), 6u);
    EXPECT_EQ(GfxErrorsText(), "");
}
