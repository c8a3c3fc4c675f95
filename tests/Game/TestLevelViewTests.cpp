// The test level as "--test" shows it, run through the same calls as the
// program's frame (controls, fixed steps, cameras, drawing) in real frames:
// the HUD is drawn, and holding a movement key walks a unit and carries the
// view with it. In the same window, a level with a car and one with a tank
// are played as "--level" plays them: the squad boards on E, the keys drive,
// the view follows, E lets the squad out one by one and the tank fires
// while the left button is held.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/Rocket.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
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

// The first vehicle of the game, with its squad standing round it.
template <typename Kind>
Kind* VehicleWithSquadBeside(Game& g)
{
    Kind* vehicle = nullptr;
    for (const auto& actor : g.actors) {
        vehicle = vehicle ? vehicle : dynamic_cast<Kind*>(actor.get());
    }
    if (vehicle == nullptr) return nullptr;
    const Vector2 p = vehicle->body.getPosition();
    const Vector2 spots[] = {{0, 40}, {-25, 40}, {25, 40}, {-40, 0}, {40, 0}, {0, -40}};
    size_t next = 0;
    for (Recruit* recruit : g.teamList.recruits) {
        recruit->body.setPosition(p + spots[next++ % std::size(spots)]);
    }
    return vehicle;
}

// A frame as LevelStage::present draws it, without reading the window back.
void DrawOnly(LevelStage& s)
{
    sg_pass pass;
    pass.action = s.stage.back.action;
    pass.attachments = s.stage.back.attachments;
    pass.label = "offscreen fsq pass";
    sg_begin_pass(pass);
    s.sprites.render(s.stage.screen.size, Affine2(), 0);
    s.comic.renderer.render(s.stage.screen.size, Affine2(), 0);
    sg_end_pass();
    sg_pass swap;
    swap.action.colors[0].load_action = SG_LOADACTION_CLEAR;
    swap.swapchain = sglue_swapchain();
    swap.label = "swapchain pass";
    sg_begin_pass(swap);
    s.stage.back.render();
    sg_end_pass();
    sg_commit();
}

bool Alive(const Game& g, const void* actor)
{
    for (const auto& a : g.actors)
        if (a.get() == actor) return true;
    return false;
}

// What a vehicle's part of the session saw.
struct VehicleRun {
    bool boarded = false;       // the controller commanded the vehicle
    int passengers = 0;         // aboard when it set off
    Vector2 start, driven;      // the vehicle where it set off and where it stood again
    Vector2 cameraStart, cameraDriven;
    std::vector<uint8_t> pixels;  // a frame while it drove
    Vector2 pixelsCamera, pixelsVehicle;
    int rockets = 0;            // launched while the button was held
    bool unloaded = false;      // empty again, a recruit in command
    GameState state = GameState::Playing;
};

} // namespace

TEST(TestLevelView, HeldKeysWalkTheUnitThenBoardDriveAndLeaveACarAndATank)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    renderer.load();
    renderer.foldAnimations();
    Input input;
    // The program's cameras are made over this input below: they go with it,
    // or a later test in this process would read it through them.
    struct CamerasReset {
        ~CamerasReset() { cameras = CameraSwitcher{}; }
    } camerasReset;
    Screen screen;
    screen.update(TestView, 1.0f, {});
    Canvas canvas;
    LevelCameraIndices which;
    LevelStage s;
    Recruit* unit = nullptr;
    float now = 0.0f;
    std::vector<Shot> shots;
    std::vector<Vector2> parkedVehicles;  // in the test level
    Vehicle* vehicle = nullptr;  // in the vehicle levels
    bool walking = true;         // in the test level
    bool wantPixels = false;     // read this frame back (always while walking)
    Shot last;

    auto frame = [&] {
        now += 1.0f / 30.0f;
        RunPlayerControls(game, playerControls, cameras, input, now);
        game.updateStep();
        game.updateStep();
        FollowWithCameras(game, playerControls, cameras, which, canvas, now, TestView);
        DrawLevel(game, renderer, screen, canvas);
        input.events.clear();
        if (vehicle != nullptr && !Alive(game, vehicle)) {
            ADD_FAILURE() << "the vehicle was lost at " << now;
            vehicle = nullptr;
        }
        std::vector<uint8_t> pixels;
        if (walking || wantPixels) {
            pixels = s.present();
        } else {
            DrawOnly(s);  // reading the window back is the slow part
        }
        last = {std::move(pixels), cameras.getCurrentCamera()->getPosition(),
                vehicle ? vehicle->body.getPosition() : Vector2{}};
        if (walking) {
            shots.push_back({last.pixels, last.camera, unit->body.getPosition()});
        }
    };
    // The same without drawing, for the waits: many fit into one frame.
    auto simulate = [&] {
        now += 1.0f / 30.0f;
        RunPlayerControls(game, playerControls, cameras, input, now);
        game.updateStep();
        game.updateStep();
        FollowWithCameras(game, playerControls, cameras, which, canvas, now, TestView);
        input.events.clear();
        last.camera = cameras.getCurrentCamera()->getPosition();
        if (vehicle != nullptr && !Alive(game, vehicle)) {
            ADD_FAILURE() << "the vehicle was lost at " << now;
            vehicle = nullptr;
        }
    };
    auto press = [&](KeyCode key) {
        Event event;
        event.type = EventType::KeyDown;
        event.key = key;
        input.events.push_back(event);
    };

    // A vehicle level as "--level" enters it: the squad put round the
    // vehicle boards on E, S drives it on (down, its heading), and once it
    // stands E lets the squad out. `fire` holds the left button on a point
    // to the right meanwhile.
    auto playVehicleLevel = [&](std::vector<std::function<void()>>& steps, const char* name, bool tank,
                                KeyCode drive, int driveFrames, VehicleRun* run) {
        steps.push_back([&, name, tank] {
            game.clear();
            testLevel = false;
            levelIndex = FindLevel(name);
            ASSERT_GE(levelIndex, 0) << name;
            level = getLevelData(levelIndex);
            LoadCurrentLevel();
            AimCamerasAtLevel(cameras, playerControls, LevelStartTarget(level), now, TestView);
            vehicle = tank ? VehicleWithSquadBeside<Tank>(game) : VehicleWithSquadBeside<Vehicle>(game);
            ASSERT_NE(vehicle, nullptr);
            frame();  // a recruit is chosen
        });
        steps.push_back([&] {
            press(KeyCode::E);
            frame();
        });
        steps.push_back([&] {  // the squad gets in
            for (int i = 0; i < 9; ++i) simulate();
            frame();
        });
        steps.push_back([&, run, drive] {
            if (vehicle == nullptr) return;
            run->boarded = game.playerController.player == static_cast<Controllable*>(vehicle);
            run->passengers = int(vehicle->passengers.size());
            run->start = vehicle->body.getPosition();
            run->cameraStart = last.camera;
            input.keys[size_t(drive)] = true;
            frame();
        });
        // Drawn every fifth frame: nothing but the last is read back.
        for (int i = 1; i < driveFrames; i += 5)
            steps.push_back([&] {
                for (int k = 0; k < 4; ++k) simulate();
                frame();
            });
        steps.push_back([&] {
            wantPixels = true;
            frame();
            wantPixels = false;
        });
        steps.push_back([&, run, drive] {
            run->pixels = last.pixels;
            run->pixelsCamera = last.camera;
            run->pixelsVehicle = last.unit;
            input.keys[size_t(drive)] = false;
            frame();
        });
        steps.push_back([&] {  // it coasts to a stop
            for (int i = 0; i < 45 && vehicle != nullptr && vehicle->speed > 0.0f; ++i) simulate();
            frame();
        });
        if (tank) {
            auto seen = std::make_shared<std::set<const Rocket*>>();
            auto countRockets = [run, seen] {
                for (const auto& actor : game.actors)
                    if (auto* rocket = dynamic_cast<const Rocket*>(actor.get()); rocket && seen->insert(rocket).second)
                        ++run->rockets;
            };
            steps.push_back([&, countRockets] {
                input.mouse = TestView * 0.5f + Vector2{300, 0};
                input.mouseButtons = MouseButtons::Left;
                frame();
                countRockets();
            });
            for (int i = 0; i < 70; i += 5)
                steps.push_back([&, countRockets] {
                    for (int k = 0; k < 4; ++k) {
                        simulate();
                        countRockets();
                    }
                    frame();
                    countRockets();
                });
            steps.push_back([&, countRockets] {
                input.mouseButtons = MouseButtons::None;
                frame();
                countRockets();
            });
        }
        steps.push_back([&, run] {
            if (vehicle == nullptr) return;
            run->driven = vehicle->body.getPosition();
            run->cameraDriven = last.camera;
            press(KeyCode::E);
            frame();
        });
        steps.push_back([&] {  // one out every 2 s
            for (int i = 0; i < 200 && vehicle != nullptr && vehicle->state != VehicleState::Empty; ++i) simulate();
            frame();
        });
        steps.push_back([&, run] {
            run->unloaded = vehicle != nullptr && vehicle->state == VehicleState::Empty &&
                            vehicle->passengers.empty() &&
                            dynamic_cast<Recruit*>(game.playerController.player) != nullptr;
            run->state = game.state;
            vehicle = nullptr;
            game.clear();
        });
    };
    VehicleRun car, tank;
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        s.init(renderer);
        cameras = CameraSwitcher{};
        which = CreateCameras(cameras, game.map, input, TestView);
        EnterTestLevel(now, TestView);
        // The test level's one recruit, standing at its start, and its
        // parked car and tank.
        for (const auto& actor : game.actors) {
            unit = unit ? unit : dynamic_cast<Recruit*>(actor.get());
            if (const auto* parked = dynamic_cast<const Vehicle*>(actor.get())) parkedVehicles.push_back(parked->body.getPosition());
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
    bool stillControlled = false;
    script.push_back([&] {
        stillControlled = game.playerController.player == static_cast<Controllable*>(unit);
        walking = false;
        input.keys[size_t(KeyCode::D)] = false;
    });
    // The car drives on down its heading; the tank, in a level one screen
    // high, turns on the spot and drives off to the right.
    playVehicleLevel(script, "grass-on-a-gravel-road", false, KeyCode::S, 40, &car);
    playVehicleLevel(script, "grass-2-25", true, KeyCode::D, 70, &tank);
    script.push_back([&] {
        s.destroy(renderer);
        cameras = CameraSwitcher{};  // its cameras read this test's input, gone after it
    });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(shots.size(), 43u);
    EXPECT_TRUE(stillControlled);

    const Shot& before = shots[1];
    const Shot& after = shots.back();
    Tilemap map(tileset1);
    const LevelData& testLevelData = getTestLevelData();
    map.create(testLevelData.size, testLevelData.tileSize, testLevelData.tiles);
    EXPECT_EQ(parkedVehicles.size(), 2u);
    // The unit walked right at its speed; the view went with it.
    EXPECT_EQ(before.unit, LevelStartTarget(testLevelData));
    EXPECT_GT(after.unit.x - before.unit.x, 150.0f);
    EXPECT_FLOAT_EQ(after.unit.y, before.unit.y);
    EXPECT_GT(after.camera.x - before.camera.x, 100.0f);
    EXPECT_NEAR(after.camera.y, before.camera.y, 0.5f);

    for (const Shot* shot : {&before, &after}) {
        SCOPED_TRACE(shot == &before ? "before" : "after");
        // The ground where this frame's camera puts it, away from the unit,
        // the parked vehicles and the HUD.
        const Vector2 unitOnScreen = shot->unit - shot->camera;
        auto nearVehicle = [&](Vector2 p) {
            for (const Vector2 v : parkedVehicles)
                if (Inside(p, v - shot->camera, 80.0f)) return true;
            return false;
        };
        int compared = 0, wrong = 0;
        for (int y = 7; y < 600; y += 41)
            for (int x = 5; x < 800; x += 47) {
                const Vector2 p = {float(x), float(y)};
                const Vector2 world = p + Vector2{0.5f, 0.5f} + shot->camera;
                if (Inside(p, unitOnScreen, 80.0f) || nearVehicle(p) || (x < 140 && y < 80) ||
                    !AwayFromTileEdges(map, world))
                    continue;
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

    for (const VehicleRun* run : {&car, &tank}) {
        SCOPED_TRACE(run == &car ? "car level" : "tank level");
        EXPECT_TRUE(run->boarded) << "E put the squad in and the vehicle in command";
        EXPECT_GE(run->passengers, 1);
        // The key drove it; the view went with it.
        if (run == &car) {
            EXPECT_GT(run->driven.y - run->start.y, 300.0f);
            EXPECT_GT(run->cameraDriven.y - run->cameraStart.y, 200.0f);
        } else {
            EXPECT_GT(run->driven.x - run->start.x, 300.0f);
            EXPECT_GT(run->cameraDriven.x - run->cameraStart.x, 150.0f);
        }
        // It is drawn where it drove: the picture differs from the bare
        // ground around it. (The level's ground is not the test level's;
        // compare with a patch of the same frame far from the vehicle.)
        Shot shot{run->pixels, run->pixelsCamera, run->pixelsVehicle};
        const Vector2 v = shot.unit - shot.camera;
        EXPECT_GT(v.x, 40.0f);
        EXPECT_LT(v.x, 760.0f);
        EXPECT_GT(v.y, 40.0f);
        EXPECT_LT(v.y, 560.0f);
        const int vx = int(v.x), vy = int(v.y);
        Tilemap ground(tileset1);
        const LevelData& levelData = getLevelData(FindLevel(run == &car ? "grass-on-a-gravel-road" : "grass-2-25"));
        ground.create(levelData.size, levelData.tileSize, levelData.tiles);
        EXPECT_GT(NotGround(s.stage, shot, ground, {vx - 20, vy - 20, vx + 20, vy + 20}), 800);
        EXPECT_TRUE(run->unloaded) << "E let the squad out and a recruit took command";
        EXPECT_EQ(run->state, GameState::Playing);
    }
    EXPECT_GE(tank.rockets, 2) << "held fire: one at once, the next 2 s later";
    EXPECT_LE(tank.rockets, 2);
    EXPECT_EQ(GfxErrorsText(), "");
}
