/*
 * Runs the level screen's per-frame camera, control and drawing steps around the game's
 * simulation. The cameras live in a CameraSwitcher whose three indices CreateCameras returns;
 * FollowWithCameras moves between them for cutscenes. EnterTestLevel works on the global game,
 * level, cameras and playerControls rather than on parameters.
 */
#include "Game/LevelView.h"

#include <memory>

#include "Common/Canvas.h"
#include "Common/Screen.h"
#include "Game/Camera.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/PlayerControls.h"
#include "Game/Renderer.h"

LevelCameraIndices CreateCameras(CameraSwitcher& switcher, Map& map, const Input& input, Vector2 viewSize)
{
    switcher.map = &map;
    LevelCameraIndices which;
    which.targetTrack = switcher.addCamera(std::make_unique<CameraTargetTrack>(input), viewSize);
    which.manual = switcher.addCamera(std::make_unique<CameraManual>(), viewSize);
    which.freeLook = switcher.addCamera(std::make_unique<CameraFreeLook>(input), viewSize);
    return which;
}

void AimCamerasAtLevel(CameraSwitcher& switcher, PlayerControls& controls, Vector2 target, float now,
                       Vector2 viewSize)
{
    controls.resetForLevel();
    switcher.setTarget(target);
    switcher.settle(now, viewSize);
}

void EnterTestLevel(float now, Vector2 viewSize)
{
    game.clear();
    testLevel = true;
    level = getTestLevelData();
    LoadCurrentLevel();
    AimCamerasAtLevel(cameras, playerControls, LevelStartTarget(level), now, viewSize);
    game.clockStarted = false;  // the time spent loading is not simulated
    game.accumulator = 0.0;
}

void RunPlayerControls(Game& game_, PlayerControls& controls, const CameraSwitcher& switcher, const Input& input,
                       float now)
{
    // The controller update runs even without a current camera; only the frame's commands need one
    // to read input against.
    controls.updateController(game_, game_.playerController);
    const Camera* camera = switcher.getCurrentCamera();
    if (camera != nullptr) {
        controls.update(game_, game_.playerController, input, *camera, now);
    }
}

namespace {

// A cutscene's camera: the manual camera becomes current and stands at the
// point at once; when the cutscene lets go, the squad's camera takes over
// from it again (another camera chosen with the debug key stays).
void FollowCameraOverride(const Game::CameraOverride& override, CameraSwitcher& switcher,
                          const LevelCameraIndices& which)
{
    // A negative current index means no camera is current, and the cutscene override is then
    // ignored.
    if (switcher.current < 0) return;
    if (override.active) {
        switcher.current = which.manual;
        switcher.cameras[static_cast<size_t>(which.manual)]->setTargetPosition(override.position, true);
    } else if (switcher.current == which.manual) {
        switcher.current = which.targetTrack;
    }
}

} // namespace

void FollowWithCameras(Game& game_, PlayerControls& controls, CameraSwitcher& switcher, const LevelCameraIndices& which,
                       Canvas& canvas, float now, Vector2 viewSize)
{
    Vector2 target;
    // When the controls give no target, the switcher keeps the previous one.
    if (controls.getCameraTarget(game_.playerController, target)) {
        switcher.setTarget(target);
    }
    FollowCameraOverride(game_.cameraOverride, switcher, which);
    // Fetched after the override, so a shake goes to the camera that is current for this frame.
    Camera* camera = switcher.getCurrentCamera();
    if (game_.shakeRequest.active && camera != nullptr) {
        camera->now = now;
        camera->shake(game_.shakeRequest.amplitude, game_.shakeRequest.frequency, game_.shakeRequest.duration);
        // Clearing the request makes each shake fire once; the camera's clock is set first so the
        // shake starts at this frame's time.
        game_.shakeRequest = {};
    }
    switcher.updateCameras(now, viewSize);
    switcher.applyToCanvas(canvas);
    if (camera != nullptr) {
        // Read after updateCameras, so the game sees the position of this frame's movement.
        game_.cameraPosition = camera->getPosition();
    }
}

void DrawLevel(Game& game_, const Renderer& renderer_, const Screen& screen, Canvas& canvas)
{
    // The view is computed before any drawing, since the tile-map draw below takes it.
    game_.view = canvas.toScreen(screen.size);
    renderer_.renderMap(game_.tilemap, game_.view, Layer::Ground);
    game_.render();
    // Effects are skipped when the renderer has no sprite renderer; the grenade count is still
    // drawn.
    if (renderer_.sprites != nullptr) {
        renderer_.renderFX(game_.fx.records, static_cast<double>(game_.timer.time), screen, canvas,
                           *renderer_.sprites);
    }
    renderer_.renderGrenadeCount(game_.grenades);
}
