// The test level as "--test" shows it, run through the same calls as the
// program's frame (controls, fixed steps, cameras, drawing) in real frames:
// the HUD is drawn, and holding a movement key walks a unit and carries the
// view with it. No unit of the game can be steered yet, so a stand-in that
// walks where it is told plays the controlled recruit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/LevelView.h"
#include "Game/MotionModel.h"
#include "Game/PlayerControls.h"
#include "LevelDrawHarness.h"

namespace {

constexpr Vector2 TestView = {800, 600};

bool Inside(Vector2 p, Vector2 centre, float radius) { return std::fabs(p.x - centre.x) < radius && std::fabs(p.y - centre.y) < radius; }

struct Shot {
    std::vector<uint8_t> pixels;
    Vector2 camera;
    Vector2 unit;  // world
};

// Pixels of the box that differ from the bare ground under the camera.
int NotGround(const DrawStage& stage, const Shot& shot, const Tilemap& map, PixelRect box)
{
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Vector2 world = Vector2{float(x) + 0.5f, float(y) + 0.5f} + shot.camera;
            if (!NearRgb(stage.at(shot.pixels, x, y), GroundAt(map, world), 6)) ++count;
        }
    return count;
}

} // namespace

TEST(TestLevelView, HeldMovementKeyWalksTheUnitAndTheViewFollows)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    renderer.load();
    renderer.foldAnimations();
    Input input;
    Screen screen;
    screen.update(TestView, 1.0f, {});
    Canvas canvas;
    LevelStage s;
    Recruit* unit = nullptr;
    float now = 0.0f;
    std::vector<Shot> shots;

    auto frame = [&] {
        now += 1.0f / 30.0f;
        RunPlayerControls(game, playerControls, cameras, input, now);
        game.updateStep();
        game.updateStep();
        FollowWithCameras(game, playerControls, cameras, canvas, now, TestView);
        DrawLevel(game, renderer, screen, canvas);
        shots.push_back({s.present(), cameras.getCurrentCamera()->getPosition(), unit->body.getPosition()});
    };
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        s.init(renderer);
        cameras = CameraSwitcher{};
        CreateCameras(cameras, game.map, input, TestView);
        EnterTestLevel(now, TestView);
        // The test level's one recruit, standing at its start.
        for (const auto& actor : game.actors) {
            unit = unit ? unit : dynamic_cast<Recruit*>(actor.get());
        }
        ASSERT_NE(unit, nullptr);
        frame();  // the unit is chosen, the view settles on it
    });
    script.push_back(frame);
    script.push_back([&] {
        input.keys[size_t(KeyCode::D)] = true;
        frame();
    });
    for (int i = 0; i < 40; ++i)
        script.push_back(frame);
    script.push_back([&] {
        s.destroy(renderer);
    });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(shots.size(), 43u);
    ASSERT_EQ(game.playerController.player, static_cast<Controllable*>(unit));

    const Shot& before = shots[1];
    const Shot& after = shots.back();
    const Tilemap& map = game.tilemap;
    // The unit walked right at its speed; the view went with it.
    EXPECT_EQ(before.unit, LevelStartTarget(level));
    EXPECT_GT(after.unit.x - before.unit.x, 150.0f);
    EXPECT_FLOAT_EQ(after.unit.y, before.unit.y);
    EXPECT_GT(after.camera.x - before.camera.x, 100.0f);
    EXPECT_NEAR(after.camera.y, before.camera.y, 0.5f);

    for (const Shot* shot : {&before, &after}) {
        SCOPED_TRACE(shot == &before ? "before" : "after");
        // The ground where this frame's camera puts it, away from the unit and the HUD.
        const Vector2 unitOnScreen = shot->unit - shot->camera;
        int compared = 0, wrong = 0;
        for (int y = 7; y < 600; y += 41)
            for (int x = 5; x < 800; x += 47) {
                const Vector2 p = {float(x), float(y)};
                const Vector2 world = p + Vector2{0.5f, 0.5f} + shot->camera;
                if (Inside(p, unitOnScreen, 80.0f) || (x < 140 && y < 80) || !AwayFromTileEdges(map, world)) continue;
                ++compared;
                if (!NearRgb(s.stage.at(shot->pixels, x, y), GroundAt(map, world), 4)) ++wrong;
            }
        EXPECT_GT(compared, 100);
        EXPECT_EQ(wrong, 0);
        // The unit is drawn where it stands, the grenade count in the corner.
        const int ux = int(unitOnScreen.x), uy = int(unitOnScreen.y);
        EXPECT_GT(NotGround(s.stage, *shot, map, {ux - 20, uy - 30, ux + 20, uy + 10}), 200);
        EXPECT_GT(NotGround(s.stage, *shot, map, {16, 16, 60, 54}), 400);
    }
    EXPECT_EQ(GfxErrorsText(), "");
}
