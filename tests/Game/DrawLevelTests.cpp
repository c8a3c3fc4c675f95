// The level drawn into real frames and read back: the tiled ground where a
// camera says, sprites in layer and y order, an effect over its life, and
// the cameras clamped at the level's edges and shaking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Data/LevelData.h"
#include "Game/Camera.h"
#include "Game/FXList.h"
#include "Game/Map.h"
#include "LevelDrawHarness.h"
#include "Support/KeepGlobal.h"

namespace {

constexpr Vector2 DrawView = {800, 600};

Tilemap TestLevelMap()
{
    const LevelData& level = getTestLevelData();
    Tilemap map(tileset1);
    map.create(level.size, level.tileSize, level.tiles);
    return map;
}

// Screen points spread over the view (pixel corners, y down).
std::vector<Vector2> SamplePoints()
{
    std::vector<Vector2> points;
    for (int y = 7; y < 600; y += 53)
        for (int x = 5; x < 800; x += 67)
            points.push_back({float(x), float(y)});
    points.push_back({0, 0});
    points.push_back({799, 599});
    return points;
}

struct GroundCheck {
    int compared = 0;
    int wrong = 0;
    std::string first;
};

// Compares every sample point away from tile edges with the ground the map
// shows there for a camera at `camera`.
GroundCheck CheckGround(const LevelStage& s, const std::vector<uint8_t>& pixels, const Tilemap& map, Vector2 camera)
{
    GroundCheck check;
    for (const Vector2 p : SamplePoints()) {
        const Vector2 world = p + Vector2{0.5f, 0.5f} + camera;
        if (!AwayFromTileEdges(map, world)) continue;
        ++check.compared;
        const Rgba got = s.stage.at(pixels, int(p.x), int(p.y));
        const Rgba want = GroundAt(map, world);
        if (!NearRgb(got, want, 4)) {
            if (check.wrong++ == 0)
                check.first = "at " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ": " +
                              std::to_string(got.r) + " " + std::to_string(got.g) + " " + std::to_string(got.b) +
                              " for " + std::to_string(want.r) + " " + std::to_string(want.g) + " " +
                              std::to_string(want.b);
        }
    }
    return check;
}

// Draws the map through a camera's view into a frame.
std::vector<uint8_t> DrawGround(LevelStage& s, Renderer& r, const Tilemap& map, const Camera& camera)
{
    Canvas canvas;
    canvas.offset = camera.getPosition() * -1.0f;
    r.renderMap(map, canvas.toScreen(DrawView), Layer::Ground);
    return s.present();
}

class DrawLevel : public testing::Test {
protected:
    Renderer r;
    Tilemap map = TestLevelMap();
    void SetUp() override { r.load(); }
};

} // namespace

TEST_F(DrawLevel, TestLevelGroundLiesWhereTheCameraSays)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    LevelStage s;
    std::vector<uint8_t> pixels;
    const Vector2 camera = {517, 389};
    RunDrawFrames(800, 600, {[&] {
        s.init(r);
        Canvas canvas;
        canvas.offset = camera * -1.0f;
        r.renderMap(map, canvas.toScreen(DrawView), Layer::Ground);
        pixels = s.present();
        s.destroy(r);
    }});
    const GroundCheck check = CheckGround(s, pixels, map, camera);
    EXPECT_GT(check.compared, 60);
    EXPECT_EQ(check.wrong, 0) << check.first;
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawLevel, LayersThenYDecideWhatCovers)
{
    REQUIRE_DISPLAY();
    // Squares overlapping in a diagonal chain, queued in reverse draw order:
    // each covers the one before it only because of its layer.
    const Layer layers[] = {Layer::Ground, Layer::Decals, Layer::BulletHoles, Layer::Shadows, Layer::Objects,
                            Layer::Air, Layer::Smoke, Layer::Explosions, Layer::Weather, Layer::ScreenFlash,
                            Layer::Debug, Layer::CaptionBoxes, Layer::Hud};
    constexpr int n = int(std::size(layers));
    auto colour = [](int i) { return Color{uint8_t(40 + 15 * i), uint8_t(250 - 15 * i), uint8_t(i % 2 ? 60 : 200), 255}; };
    LevelStage s;
    std::vector<uint8_t> pixels;
    RunDrawFrames(800, 600, {[&] {
        s.init(r);
        for (int i = n - 1; i >= 0; --i) {
            Sprite sq = MakeSprite(r.white16, Affine2().translated(40.0f + 30.0f * float(i), 40.0f).scaled(3.0f),
                                   colour(i), layers[i]);
            s.sprites.draw(sq);
        }
        // One layer, two y: the lower one on screen covers, whatever the queue order.
        r.drawDebugBox(Affine2(), {400, 330}, {0, 0, 60, 60}, {255, 0, 0, 255});  // lower: drawn last
        r.drawDebugBox(Affine2(), {430, 300}, {0, 0, 60, 60}, {0, 0, 255, 255});
        pixels = s.present();
        s.destroy(r);
    }});
    for (int i = 0; i + 1 < n; ++i) {
        // x where square i and i + 1 overlap: i + 1 on top.
        const int x = 40 + 30 * (i + 1) + 10;
        const Color want = colour(i + 1);
        EXPECT_TRUE(NearRgb(s.stage.at(pixels, x, 60), {want.r, want.g, want.b, 255})) << "layer " << int(layers[i + 1]);
    }
    EXPECT_TRUE(NearRgb(s.stage.at(pixels, 445, 345), {255, 0, 0, 255}));
    EXPECT_TRUE(NearRgb(s.stage.at(pixels, 470, 310), {0, 0, 255, 255}));
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawLevel, EffectsAtTheStartMiddleAndEndOfTheirLives)
{
    REQUIRE_DISPLAY();
    FXList list;
    list.flash(10.0);
    list.smoke(10.0, {1000, 800});
    const double ages[] = {0.0, 0.2, 2.0, 4.0};
    LevelStage s;
    std::vector<std::vector<uint8_t>> frames;
    Screen screen;
    screen.update(DrawView, 1.0f, {});
    Canvas canvas;
    canvas.offset = {-600, -500};  // the smoke's point at (400, 300)
    std::vector<std::function<void()>> script;
    for (const double age : ages)
        script.push_back([&, age] {
            if (frames.empty()) s.init(r);
            r.renderFX(list.records, 10.0 + age, screen, canvas, s.sprites);
            frames.push_back(s.present());
            if (frames.size() == std::size(ages)) s.destroy(r);
        });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(frames.size(), 4u);

    // The flash alone in a corner far from the smoke: 0.4 of white at first,
    // 0.05 half way through its 0.4 s, nothing after.
    EXPECT_TRUE(NearRgb(s.stage.at(frames[0], 20, 20), {102, 102, 102, 255}, 3));
    EXPECT_TRUE(NearRgb(s.stage.at(frames[1], 20, 20), {13, 13, 13, 255}, 3));
    EXPECT_TRUE(IsDark(s.stage.at(frames[2], 20, 20), 1));

    // The smoke: invisible as it starts, risen 65 units and grown at 2 s,
    // gone at 4 s.
    const PixelRect around = {250, 100, 550, 450};
    const PixelRect middle = InkBounds(s.stage, frames[2], around);
    const PixelRect end = InkBounds(s.stage, frames[3], around);
    EXPECT_TRUE(NearRgb(s.stage.at(frames[0], 400, 300), {102, 102, 102, 255}, 3)) << "only the flash at the start";
    ASSERT_LT(middle.x0, middle.x1) << "no smoke half way through";
    EXPECT_NEAR((middle.y0 + middle.y1) / 2.0, 300.0 - 65.0, 12.0);
    EXPECT_NEAR((middle.x0 + middle.x1) / 2.0, 400.0, 12.0);
    EXPECT_GE(end.x0, end.x1) << "smoke left at the end: " << end;
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawLevel, CamerasClampAtEveryEdgeOfTheLevel)
{
    REQUIRE_DISPLAY();
    // No mouse move yet in the run, as the pointer here never moves: the
    // tracking camera centres its target.
    const KeepGlobal noMouseMoveYet(CameraTargetTrack::mouseMoveSeen, false);
    Input input;
    Map world;
    world.size = map.size;
    CameraSwitcher switcher;
    switcher.map = &world;
    Camera& camera = *switcher.cameras[size_t(switcher.addCamera(std::make_unique<CameraTargetTrack>(input), DrawView))];
    struct Case {
        const char* name;
        Vector2 target;
        Vector2 shown;
    } const cases[] = {
        {"left", {-300, 1100}, {0, 800}},       {"top", {1100, -300}, {700, 0}},
        {"right", {2700, 1100}, {1504, 800}},   {"bottom", {1100, 2700}, {700, 1704}},
    };
    LevelStage s;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<Vector2> shown;
    std::vector<std::function<void()>> script;
    for (const Case& c : cases)
        script.push_back([&, c] {
            if (frames.empty()) s.init(r);
            switcher.setTarget(c.target);
            switcher.settle(0.0f, DrawView);
            shown.push_back(camera.getPosition());
            frames.push_back(DrawGround(s, r, map, camera));
            if (frames.size() == std::size(cases)) s.destroy(r);
        });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(frames.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(shown[i].x, cases[i].shown.x, 0.5f);
        EXPECT_NEAR(shown[i].y, cases[i].shown.y, 0.5f);
        const Vector2 at = {std::round(shown[i].x), std::round(shown[i].y)};
        const GroundCheck check = CheckGround(s, frames[i], map, at);
        EXPECT_GT(check.compared, 60);
        EXPECT_EQ(check.wrong, 0) << check.first;
    }
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(DrawLevel, ShakeMovesTheGroundByThePartsAmounts)
{
    REQUIRE_DISPLAY();
    Map world;
    world.size = map.size;
    CameraSwitcher switcher;
    switcher.map = &world;
    auto owned = std::make_unique<CameraManual>();
    CameraManual& camera = *owned;
    switcher.addCamera(std::move(owned), DrawView);
    camera.target = {1000, 1000};
    camera.position = {600, 700};  // at rest on its target
    const float times[] = {1.0f, 1.02f, 1.3f, 1.6f};  // start, strong, fading, over
    LevelStage s;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<Vector2> shown;
    std::vector<std::function<void()>> script;
    for (const float now : times)
        script.push_back([&, now] {
            if (frames.empty()) {
                s.init(r);
                camera.now = 1.0f;
                camera.shake(2.0f, 40.0f, 0.5f);
            }
            switcher.updateCameras(now, DrawView);
            shown.push_back(camera.getPosition());
            frames.push_back(DrawGround(s, r, map, camera));
            if (frames.size() == std::size(times)) s.destroy(r);
        });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(frames.size(), std::size(times));
    int movedFrames = 0;
    for (size_t i = 0; i < std::size(times); ++i) {
        const float e = times[i] - 1.0f;
        const float offset = e < 0.5f ? std::sin(times[i] * 40.0f) * 2.0f * 10.0f * std::cos(e / 0.5f * 1.5707964f) : 0.0f;
        SCOPED_TRACE(times[i]);
        EXPECT_NEAR(shown[i].x, 600.0f + offset, 1e-3f);
        EXPECT_NEAR(shown[i].y, 700.0f + offset, 1e-3f);
        if (std::fabs(offset) > 2.0f) ++movedFrames;
        const GroundCheck check = CheckGround(s, frames[i], map, shown[i]);
        EXPECT_GT(check.compared, 60);
        EXPECT_EQ(check.wrong, 0) << check.first;
    }
    EXPECT_GE(movedFrames, 2) << "the chosen times must shake the view visibly";
    EXPECT_EQ(GfxErrorsText(), "");
}
