// The cameras: following, easing, clamping to the world, shaking, and the
// switcher that hands the current view to the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Camera.h"
#include "Game/Map.h"

namespace {

// The view size used throughout. With the 2304 world, the furthest camera position is 1504 on x
// and 1704 on y.
constexpr Vector2 View = {800, 600};

// mouseMoveSeen is static and shared by every tracking camera. It is reset before and after each
// test so that one test's mouse move does not change another test.
class Cameras : public testing::Test {
protected:
    Input input;
    Map map;
    CameraSwitcher switcher;

    void SetUp() override
    {
        CameraTargetTrack::mouseMoveSeen = false;
        map.size = {2304, 2304};
        switcher.map = &map;
    }
    void TearDown() override { CameraTargetTrack::mouseMoveSeen = false; }

    // addCamera returns the new camera's index in the switcher's list, and the returned reference
    // is to the camera the switcher now owns.
    Camera& add(std::unique_ptr<Camera> camera) { return *switcher.cameras[size_t(switcher.addCamera(std::move(camera), View))]; }
};

} // namespace

TEST_F(Cameras, TrackingCentresTheTargetBeforeTheMouseMoves)
{
    Camera& camera = add(std::make_unique<CameraTargetTrack>(input));
    input.mouse = {10, 10};  // not seen: no mouse move yet
    switcher.setTarget({1000, 900});
    switcher.settle(0.0f, View);
    // Before any mouse move, the target is centred: 1000 - 400 = 600 and 900 - 300 = 600.
    EXPECT_NEAR(camera.getPosition().x, 600.0f, 0.1f);
    EXPECT_NEAR(camera.getPosition().y, 600.0f, 0.1f);
}

TEST_F(Cameras, TrackingEasesAThirdOfTheWayAndLeansTowardTheMouse)
{
    Camera& camera = add(std::make_unique<CameraTargetTrack>(input));
    camera.position = camera.projectedPosition = {500, 500};
    switcher.setTarget({1000, 900});
    switcher.updateCameras(0.0f, View);
    // target on screen (500, 400); focus = (2.4 s + centre) / 3.4; a third of its distance from the centre.
    const float fx = (500.0f * 2.4f + 400.0f) / 3.4f;
    const float fy = (400.0f * 2.4f + 300.0f) / 3.4f;
    EXPECT_NEAR(camera.position.x, 500.0f + (fx - 400.0f) / 3.0f, 1e-3f);
    EXPECT_NEAR(camera.position.y, 500.0f + (fy - 300.0f) / 3.0f, 1e-3f);

    // Once a mouse move has been seen, the pointer takes the centre's place.
    Event move;
    move.type = EventType::MouseMove;
    // Only a MouseMove event in the input sets the shared flag; changing the mouse position alone
    // does not.
    input.events.push_back(move);
    input.mouse = {800, 600};
    const Vector2 before = camera.position;
    switcher.updateCameras(0.0f, View);
    EXPECT_TRUE(CameraTargetTrack::mouseMoveSeen);
    // With the pointer at the bottom-right corner, the focus shifts right, so the camera moves
    // further right than it did before.
    EXPECT_GT(camera.position.x - before.x, 0.0f);
}

TEST_F(Cameras, EveryCameraStaysInsideTheWorldAtEachEdge)
{
    Camera& track = add(std::make_unique<CameraTargetTrack>(input));
    Camera& manual = add(std::make_unique<CameraManual>());
    struct Case {
        Vector2 target;
        Vector2 shown;
    } const cases[] = {
        {{-500, 1000}, {0, 700}},      // left
        {{3000, 1000}, {1504, 700}},   // right: world - view
        {{1000, -500}, {600, 0}},      // top
        {{1000, 3000}, {600, 1704}},   // bottom
        {{-100, -100}, {0, 0}},
        {{5000, 5000}, {1504, 1704}},
    };
    for (const Case& c : cases) {
        switcher.setTarget(c.target);
        switcher.settle(0.0f, View);
        for (Camera* camera : {&track, &manual}) {
            EXPECT_NEAR(camera->getPosition().x, c.shown.x, 0.5f) << c.target.x << ", " << c.target.y;
            EXPECT_NEAR(camera->getPosition().y, c.shown.y, 0.5f) << c.target.x << ", " << c.target.y;
        }
    }
}

TEST_F(Cameras, AWorldSmallerThanTheViewShowsItsOrigin)
{
    map.size = {500, 400};
    Camera& camera = add(std::make_unique<CameraManual>());
    switcher.setTarget({250, 200});
    switcher.settle(0.0f, View);
    // The far-edge rule wins: world - view is negative.
    EXPECT_FLOAT_EQ(camera.getPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(camera.getPosition().y, -200.0f);
}

TEST_F(Cameras, ShakeMovesAlongTheDiagonalAndFadesOut)
{
    Camera& camera = add(std::make_unique<CameraManual>());
    switcher.setTarget({1000, 1000});
    switcher.settle(0.0f, View);
    // Setting the position to the exact rest point leaves the shake as the only thing that moves
    // the camera.
    camera.position = {600, 700};  // exactly at rest, so that only the shake moves it
    const Vector2 rest = camera.position;
    camera.now = 1.0f;
    camera.shake(1.0f, 30.0f, 0.5f);
    struct Case {
        float now;
    } const cases[] = {{1.0f}, {1.05f}, {1.25f}, {1.45f}, {1.5f}, {2.0f}};
    for (const Case& c : cases) {
        switcher.updateCameras(c.now, View);
        const float e = c.now - 1.0f;
        // Both axes get the same offset, sin(now * 30) * 10, scaled by a cosine that falls to 0 at
        // the end of the 0.5 duration. For example, at 1.25 the factor is cos(pi / 4), about
        // 0.707, and from 1.5 on the offset is 0.
        const float want = e < 0.5f ? std::sin(c.now * 30.0f) * 10.0f * std::cos(e / 0.5f * 1.5707964f) : 0.0f;
        EXPECT_NEAR(camera.getPosition().x - rest.x, want, 1e-3f) << c.now;
        EXPECT_NEAR(camera.getPosition().y - rest.y, want, 1e-3f) << c.now;
    }
    camera.shake(1.0f, 30.0f, 0.0f);  // no duration: nothing moves
    switcher.updateCameras(2.0f, View);
    EXPECT_EQ(camera.getPosition(), rest);
}

TEST_F(Cameras, ManualJumpsOrEasesToItsClampedTarget)
{
    auto owned = std::make_unique<CameraManual>();
    CameraManual* manual = owned.get();
    add(std::move(owned));
    manual->setTargetPosition({100, 2300}, true);
    // The target is clamped to the centres the view can reach: 100 rises to 400, and 2300 falls to
    // 2304 - 300 = 2004. A jump then places the corner at the target minus half the view.
    EXPECT_EQ(manual->target, Vector2(400, 2004));
    EXPECT_EQ(manual->position, Vector2(0, 1704));
    manual->setTargetPosition({1000, 1000}, false);
    manual->updatePosition();
    // Easing moves a third of the way from 0 toward the corner for the centre 1000, which is 600.
    EXPECT_NEAR(manual->position.x, 0.0f + (600.0f - 0.0f) / 3.0f, 1e-3f);
}

TEST_F(Cameras, FreeLookMapsThePointerOverTheWorld)
{
    Camera& camera = add(std::make_unique<CameraFreeLook>(input));
    input.mouse = {800, 600};
    switcher.settle(0.0f, View);
    // The pointer at the view's far corner maps to the world's far corner, and the pointer at (0,
    // 0) maps to the origin.
    EXPECT_NEAR(camera.getPosition().x, 1504.0f, 0.1f);
    EXPECT_NEAR(camera.getPosition().y, 1704.0f, 0.1f);
    input.mouse = {0, 0};
    switcher.settle(0.0f, View);
    EXPECT_NEAR(camera.getPosition().x, 0.0f, 0.1f);
}

TEST_F(Cameras, SwitcherCyclesAndAppliesTheCurrentCamera)
{
    EXPECT_EQ(switcher.getCurrentCamera(), nullptr);
    switcher.next();  // nothing current: nothing happens
    // With no cameras, next keeps current at -1.
    EXPECT_EQ(switcher.current, -1);
    Camera& first = add(std::make_unique<CameraManual>());
    Camera& second = add(std::make_unique<CameraManual>());
    // The first camera added becomes the current one.
    EXPECT_EQ(switcher.getCurrentCamera(), &first);
    first.projectedPosition = {120, 80};
    second.projectedPosition = {5, 6};

    Canvas canvas;
    canvas.zoom = 3.0f;
    switcher.applyToCanvas(canvas);
    // Applying the current camera sets both offsets to its projected position with the sign
    // flipped, and resets the zoom to 1. The camera's projected point then lands at screen (0, 0).
    EXPECT_EQ(canvas.offset, Vector2(-120, -80));
    EXPECT_EQ(canvas.targetOffset, Vector2(-120, -80));
    EXPECT_FLOAT_EQ(canvas.zoom, 1.0f);
    EXPECT_EQ(canvas.toScreen(View, {120, 80}), Vector2(0, 0));

    switcher.next();
    EXPECT_EQ(switcher.getCurrentCamera(), &second);
    // Cycling wraps from the last camera back to the first.
    switcher.next();
    EXPECT_EQ(switcher.getCurrentCamera(), &first);
}

TEST_F(Cameras, SettleStopsOnceTheCameraRests)
{
    Camera& camera = add(std::make_unique<CameraManual>());
    switcher.setTarget({1000, 1000});
    switcher.settle(0.0f, View);
    const Vector2 rest = camera.position;
    EXPECT_NEAR(rest.x, 600.0f, 0.05f);
    // A second settle on a camera already at rest leaves it where it was.
    switcher.settle(0.0f, View);
    EXPECT_NEAR(camera.position.x, rest.x, 0.01f);
}

TEST_F(Cameras, ScreenAndWorldPoints)
{
    Camera& camera = add(std::make_unique<CameraManual>());
    camera.projectedPosition = {100, 200};
    // screenToGame adds the projected position to the screen point.
    EXPECT_EQ(camera.screenToGame({10, 20}), Vector2(110, 220));
    EXPECT_EQ(camera.gameToScreen({110, 220}, 1.0f), Vector2(20, 40));
}
