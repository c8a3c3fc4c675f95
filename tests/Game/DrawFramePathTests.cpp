// The ways a frame reaches the window show the same picture: drawn off
// screen and presented through the grading (the reference, every sprite
// blended), drawn straight into the window when the grading would change no
// colour, and kept in the back buffer and copied, as a paused screen is;
// the game's frames draw their leading tiled layer unblended. Both compared over the whole window, read back in one run,
// on the real atlas and comic font at the default window size, where the
// logical screen is magnified and filtering shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Data/LevelData.h"
#include "Game/Missions/MainMenu.h"
#include "LevelDrawHarness.h"

namespace {

constexpr int FramePathWidth = 1024;  // the game's default window
constexpr int FramePathHeight = 768;

// The identity table resolves each channel through 32 levels with
// interpolation, which moves a channel by at most this much.
constexpr int FramePathGradingTolerance = 2;
// The back buffer's image and the window blend in their own pixel formats,
// which may round a channel the other way; blending and the unblended
// shader round the product of colour and alpha each in their own way.
constexpr int FramePathKeptTolerance = 1;

struct FrameDifference {
    int largest = 0;  // over red, green and blue
    int pixels = 0;   // pixels with any channel off by more than the tolerance
};

FrameDifference CompareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    FrameDifference d;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.pixels;
    }
    return d;
}

// Share of the window's pixels that are not dark: the scene fills it.
double FrameLitShare(const std::vector<uint8_t>& pixels)
{
    size_t lit = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > 8 || pixels[i + 1] > 8 || pixels[i + 2] > 8) ++lit;
    return double(lit) / double(pixels.size() / 4);
}

Tilemap FramePathMap()
{
    const LevelData& level = getTestLevelData();
    Tilemap map(tileset1);
    map.create(level.size, level.tileSize, level.tiles);
    return map;
}

class DrawFramePath : public testing::Test {
protected:
    Renderer r;
    Tilemap map = FramePathMap();
    void SetUp() override { r.load(); }

    // A level-like scene: the ground at a camera between pixels, translucent
    // and rotated sprites over it, and a line of text.
    void queueScene(LevelStage& s, Vector2 camera = {-333.3f, -257.6f}, Layer ground = Layer::Ground)
    {
        Canvas canvas;
        canvas.offset = camera;
        r.renderMap(map, canvas.toScreen(s.stage.screen.size), ground);
        for (int i = 0; i < 12; ++i) {
            const Color c = {uint8_t(20 * i), uint8_t(255 - 17 * i), uint8_t(90 + 13 * i), uint8_t(60 + 16 * i)};
            const Affine2 at = Affine2().translated(30.0f + 61.0f * float(i), 80.0f + 37.0f * float(i)).rotatedRad(0.2f * float(i)).scaled(4.3f);
            s.sprites.draw(MakeSprite(r.white16, at, c, ground == Layer::Ground ? Layer::Objects : Layer::MapMarkers));
        }
        Label label;
        label.text = "Abort mission? Y / N";
        label.position = {120.5f, 500.25f};
        label.size = 40.0f;
        label.color = {250, 240, 200, 255};
        label.layer = Layer::Hud;
        s.comic.draw(label);
    }

    // An overlay as a prompt puts over the frozen level.
    void queueOverlay(LevelStage& s)
    {
        s.sprites.draw(MakeSprite(r.white16, Affine2().translated(200.0f, 220.0f).scaled(20.0f),
                                  {255, 255, 255, 230}, Layer::CaptionBoxes));
        Label label;
        label.text = "MISSION FAILED";
        label.position = {220.0f, 250.0f};
        label.size = 30.0f;
        label.color = {0, 0, 0, 255};
        label.layer = Layer::Hud;
        s.comic.draw(label);
    }
};

// The queued sprites as the game draws them, first in a cleared pass.
void DrawQueuedSprites(LevelStage& s, bool overCleared = true)
{
    s.sprites.render(s.stage.screen.size, Affine2(), 0, overCleared);
    s.comic.renderer.render(s.stage.screen.size, Affine2(), 0);
}

std::vector<uint8_t> EndFramePathWindowPass()
{
    sg_end_pass();
    std::vector<uint8_t> pixels = Platform_ReadPixels({}, 0, 0, FramePathWidth, FramePathHeight);
    sg_commit();
    return pixels;
}

// The scene drawn straight into the window, as the game does when the
// grading would show it unchanged.
std::vector<uint8_t> DrawStraightFrame(LevelStage& s, bool overCleared = true)
{
    BeginWindowPass();
    DrawQueuedSprites(s, overCleared);
    return EndFramePathWindowPass();
}

} // namespace

TEST_F(DrawFramePath, StraightIntoTheWindowShowsWhatTheGradedBackBufferShows)
{
    REQUIRE_DISPLAY();
    LevelStage s;
    bool straight = false;
    std::vector<uint8_t> graded, direct;
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] {
                       s.init(r);
                       straight = s.stage.back.showsAsDrawn({s.stage.width, s.stage.height});
                       queueScene(s);
                       graded = s.present();
                   },
                   [&] {
                       queueScene(s);
                       direct = DrawStraightFrame(s);
                       s.destroy(r);
                   }});
    EXPECT_TRUE(straight) << "the default window takes the straight path";
    ASSERT_EQ(graded.size(), direct.size());
    EXPECT_GT(FrameLitShare(graded), 0.9);
    const FrameDifference d = CompareFrames(graded, direct, FramePathGradingTolerance);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawFramePath, AFrameKeptInTheBackBufferAndCopiedIsTheFrameDrawnStraight)
{
    REQUIRE_DISPLAY();
    LevelStage s;
    std::vector<uint8_t> straight, kept, copiedAgain;
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] {
                       s.init(r);
                       queueScene(s);
                       queueOverlay(s);
                       straight = DrawStraightFrame(s);
                   },
                   [&] {
                       sg_pass pass;
                       pass.action = s.stage.back.action;
                       pass.attachments = s.stage.back.attachments;
                       pass.label = "offscreen fsq pass";
                       sg_begin_pass(pass);
                       queueScene(s);
                       queueOverlay(s);
                       DrawQueuedSprites(s);
                       sg_end_pass();
                       BeginWindowPass();
                       s.stage.back.copyIntoPass();
                       kept = EndFramePathWindowPass();
                   },
                   [&] {
                       // A later frame draws nothing but the copy.
                       BeginWindowPass();
                       s.stage.back.copyIntoPass();
                       copiedAgain = EndFramePathWindowPass();
                       s.destroy(r);
                   }});
    ASSERT_EQ(straight.size(), kept.size());
    EXPECT_GT(FrameLitShare(straight), 0.9);
    const FrameDifference d = CompareFrames(straight, kept, FramePathKeptTolerance);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    EXPECT_EQ(CompareFrames(kept, copiedAgain, 0).pixels, 0);
    EXPECT_EQ(GfxErrorsText(), "");
}

// Tiles of every colour and opacity, side by side under a translucent
// sprite: unblended over the clear they show as blended over it.
TEST_F(DrawFramePath, ALeadingTiledLayerDrawnUnblendedShowsAsBlended)
{
    REQUIRE_DISPLAY();
    LevelStage s;
    const auto queueTiles = [&] {
        constexpr float side = 48.0f;
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 16; ++column) {
                const int i = row * 16 + column;
                const Color c = {uint8_t(37 * i), uint8_t(255 - 11 * i), uint8_t(90 + 29 * i), uint8_t(255 - 5 * i)};
                const Affine2 at = Affine2().translated(float(column) * side, float(row) * side).scaled(side / 16.0f);
                s.sprites.draw(MakeSprite(r.white16, at, c, Layer::Ground));
            }
        s.sprites.draw(MakeSprite(r.white16, Affine2().translated(100.0f, 120.0f).scaled(20.0f), {200, 40, 90, 120},
                                  Layer::Objects));
    };
    std::vector<uint8_t> blended, unblended;
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] {
                       s.init(r);
                       queueTiles();
                       blended = DrawStraightFrame(s, false);
                   },
                   [&] {
                       queueTiles();
                       unblended = DrawStraightFrame(s, true);
                       s.destroy(r);
                   }});
    ASSERT_EQ(blended.size(), unblended.size());
    EXPECT_GT(FrameLitShare(blended), 0.5);
    const FrameDifference d = CompareFrames(blended, unblended, FramePathKeptTolerance);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    EXPECT_EQ(GfxErrorsText(), "");
}

// The main menu over a level under a cloud, drawn with the cheaper fills
// (the menu's opaque rows unblended, its one-colour block and the white
// pictures flat) and again with every sprite after the ground blended.
TEST_F(DrawFramePath, CheaperFillsShowWhatBlendingEverySpriteShows)
{
    REQUIRE_DISPLAY();
    LevelStage s;
    MainMenu menu;
    menu.load();
    GUI gui;
    std::array<int, 3> fills{};  // queued sprites of each SpriteFill
    const auto queueMenuScene = [&] {
        queueScene(s);
        Canvas canvas;
        canvas.offset = {-333.3f, -257.6f};
        r.drawCloud(canvas.toScreen(s.stage.screen.size), {700.0f, 500.0f}, Variant::Cloud1, 0.3f, 0.9f);
        Input input;
        input.mouse = {-10.0f, -10.0f};  // over no row
        EXPECT_EQ(menu.process(s.stage.screen.size, input, gui, s.sprites), MainMenu::None);
        fills = {};
        for (const Sprite& sprite : s.sprites.passes[0].queue) ++fills[size_t(FillOf(sprite))];
    };
    std::vector<uint8_t> blended, cheaper;
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] {
                       s.init(r);
                       SpriteRenderer::Pass& pass = s.sprites.passes[0];
                       const sg_pipeline opaque = pass.opaquePipeline, flat = pass.flatPipeline;
                       pass.opaquePipeline = pass.flatPipeline = {};
                       queueMenuScene();
                       blended = DrawStraightFrame(s);
                       pass.opaquePipeline = opaque;
                       pass.flatPipeline = flat;
                   },
                   [&] {
                       queueMenuScene();
                       cheaper = DrawStraightFrame(s);
                       s.destroy(r);
                   }});
    EXPECT_GE(fills[size_t(SpriteFill::Opaque)], 9) << "the rows' buttons and strips";
    EXPECT_GE(fills[size_t(SpriteFill::Flat)], 13) << "the lower block and the white pictures";
    ASSERT_EQ(blended.size(), cheaper.size());
    EXPECT_GT(FrameLitShare(blended), 0.9);
    const FrameDifference d = CompareFrames(blended, cheaper, FramePathKeptTolerance);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    EXPECT_EQ(GfxErrorsText(), "");
}

// A frame as the game draws it straight into the window: once the pass has
// a kept layer, the window pass is begun without its clear, here over a
// window filled with magenta, which must not show anywhere.
std::vector<uint8_t> DrawFrameAsTheGame(LevelStage& s)
{
    s.sprites.keepLayers();
    const bool copies = s.sprites.keptLayerReady(0);
    if (copies) {
        sg_pass fill;
        fill.action.colors[0].load_action = SG_LOADACTION_CLEAR;
        fill.action.colors[0].clear_value = {1.0f, 0.0f, 1.0f, 1.0f};
        fill.swapchain = sglue_swapchain();
        sg_begin_pass(fill);
        sg_end_pass();
    }
    sg_pass pass;
    pass.action.colors[0].load_action = copies ? SG_LOADACTION_DONTCARE : SG_LOADACTION_CLEAR;
    pass.action.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    pass.swapchain = sglue_swapchain();
    sg_begin_pass(pass);
    s.sprites.render(s.stage.screen.size, Affine2(), 0, true, copies);
    s.comic.renderer.render(s.stage.screen.size, Affine2(), 0);
    return EndFramePathWindowPass();
}

// A background that stays put (the tiles drawn as the campaign map's
// picture) is kept after two frames and copied in from then on; once the
// view moves, it is drawn afresh over the clear the pass skipped. The moved
// view shows the picture's edge, with black beyond it. The level's ground,
// which moves with the camera through most of play, is never kept.
TEST_F(DrawFramePath, AStillBackgroundKeptAndCopiedShowsAsDrawnUntilTheViewMoves)
{
    REQUIRE_DISPLAY();
    LevelStage s;
    const Vector2 still = {-333.3f, -257.6f};
    const Vector2 moved = {150.4f, 120.7f};
    std::vector<uint8_t> movedDrawn, drawn, copied, movedAfter;
    std::vector<bool> made;  // whether the pass had a kept image, frame by frame
    const auto frame = [&](Vector2 camera, std::vector<uint8_t>* into) {
        return [&, camera, into] {
            queueScene(s, camera, Layer::MapBackground);
            std::vector<uint8_t> pixels = DrawFrameAsTheGame(s);
            made.push_back(s.sprites.keptLayerReady(0));
            if (into != nullptr) *into = std::move(pixels);
        };
    };
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] { s.init(r); }, frame(moved, &movedDrawn), frame(still, &drawn), frame(still, nullptr),
                   frame(still, &copied), frame(moved, &movedAfter), [&] { s.destroy(r); }});
    const std::vector<bool> want = {false, false, false, true, false};
    EXPECT_EQ(made, want) << "kept from the third frame of the same ground, dropped when it moves";
    ASSERT_EQ(drawn.size(), copied.size());
    EXPECT_GT(FrameLitShare(drawn), 0.9);
    const double movedLit = FrameLitShare(movedDrawn);
    EXPECT_GT(movedLit, 0.5);
    EXPECT_LT(movedLit, 0.95) << "black beyond the ground's edge";
    const FrameDifference stillDifference = CompareFrames(drawn, copied, FramePathKeptTolerance);
    EXPECT_EQ(stillDifference.pixels, 0) << "largest difference " << stillDifference.largest;
    const FrameDifference movedDifference = CompareFrames(movedDrawn, movedAfter, FramePathKeptTolerance);
    EXPECT_EQ(movedDifference.pixels, 0) << "largest difference " << movedDifference.largest;
    EXPECT_GT(CompareFrames(drawn, movedDrawn, FramePathKeptTolerance).pixels, 10000) << "the camera moved the ground";
    EXPECT_EQ(GfxErrorsText(), "");

    std::vector<bool> groundKept;
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] { s.init(r); }, [&] {
                       for (int i = 0; i < 4; ++i) {
                           queueScene(s, still);
                           DrawFrameAsTheGame(s);
                           groundKept.push_back(s.sprites.keptLayerReady(0));
                       }
                   },
                   [&] { s.destroy(r); }});
    EXPECT_EQ(groundKept, std::vector<bool>(4, false)) << "the level's ground is drawn every frame";
}

TEST_F(DrawFramePath, AnyGradingOrAnotherSizeKeepsTheBackBuffer)
{
    REQUIRE_DISPLAY();
    struct Case {
        const char* what;
        void (*change)(BackBuffer&, const Screen&);
        bool straight;
    };
    const Case cases[] = {
        {"as set up", [](BackBuffer&, const Screen&) {}, true},
        {"brightness 0.5", [](BackBuffer& b, const Screen&) { b.brightness = 0.5f; }, false},
        {"saturation 0", [](BackBuffer& b, const Screen&) { b.saturation = 0.0f; }, false},
        {"crop 0.1", [](BackBuffer& b, const Screen&) { b.crop = 0.1f; }, false},
        {"table change waiting for upload", [](BackBuffer& b, const Screen&) { b.lut.dirty = true; }, false},
        {"pillarboxed", [](BackBuffer& b, const Screen& s) { b.resize(s.contentSize, s.scale, {0.1f, 0.0f}); }, false},
        {"smaller than the window", [](BackBuffer& b, const Screen& s) { b.resize(s.contentSize * 0.5f, s.scale, {}); },
         false},
    };
    std::vector<std::string> wrong;
    RunDrawFrames(FramePathWidth, FramePathHeight, {[&] {
        for (const Case& c : cases) {
            DrawStage stage;
            stage.init();
            c.change(stage.back, stage.screen);
            if (stage.back.showsAsDrawn({stage.width, stage.height}) != c.straight) wrong.push_back(c.what);
            stage.back.destroy();
        }
    }});
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawFramePath, TheIdentityTableCountsOnlyWhileShownAndUploaded)
{
    REQUIRE_DISPLAY();
    // One table update per frame, as the GPU layer allows: each step ends
    // its frame.
    ColorLUT lut;
    std::vector<std::string> steps;
    auto note = [&](const char* what) { steps.push_back(std::string(what) + (lut.showsIdentity() ? " yes" : " no")); };
    RunDrawFrames(FramePathWidth, FramePathHeight,
                  {[&] {
                       lut.identity();
                       note("identity");
                       sg_commit();
                   },
                   [&] {
                       lut.create({1024, 32}, 2);
                       const std::vector<Color> identity = IdentityColorTable();
                       std::copy(identity.begin(), identity.end(), lut.tables.begin());
                       std::copy(identity.begin(), identity.end(), lut.tables.begin() + std::ptrdiff_t(identity.size()));
                       lut.tables[identity.size() + 5].r ^= 0x40;  // table 1 differs in one colour
                       lut.show(0);
                       lut.upload();
                       note("table 0");
                       lut.fade(1, 1.0f);
                       sg_commit();
                   },
                   [&] {
                       lut.update(0.5f);
                       note("half way");
                       sg_commit();
                   },
                   [&] {
                       lut.update(0.5f);
                       note("table 1");
                       lut.fade(0, 0.0f);
                       note("switched, not uploaded");
                       sg_commit();
                   },
                   [&] {
                       lut.update(0.0f);
                       note("uploaded");
                       lut.destroy();
                   }});
    const std::vector<std::string> want = {"identity yes", "table 0 yes", "half way no",
                                           "table 1 no",   "switched, not uploaded no", "uploaded yes"};
    EXPECT_EQ(steps, want);
    EXPECT_EQ(GfxErrorsText(), "");
}
