/*
 * Computes each camera's view corner every frame. The subclass's updatePosition eases the corner,
 * then updateProjectedPosition adds shake and clamps it into the world. The switcher refreshes a
 * camera's clock and sizes before those calls, drives all cameras together, and hands the current
 * camera's shown corner to the canvas as a negative offset. Each easing camera moves a third of
 * the remaining distance per update.
 */
#include "Game/Camera.h"

#include <algorithm>
#include <cmath>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Map.h"

CameraSwitcher cameras;

namespace {

bool HasMouseMove(const Input& input)
{
    // True when any event in the input is a mouse move.
    return std::any_of(input.events.begin(), input.events.end(),
                       [](const Event& e) { return e.type == EventType::MouseMove; });
}

} // namespace

// ============================================================== CAMERA

void Camera::shake(float amplitude, float frequency, float duration)
{
    shakeStart = now;
    shakeAmplitude = amplitude;
    shakeFrequency = frequency;
    shakeDuration = duration;
}

void Camera::updateProjectedPosition()
{
    projectedPosition = position;
    // -1 means no shake has started; a finished shake stays set, but elapsed then passes the
    // duration.
    if (shakeStart != -1.0f) {
        const float elapsed = now - shakeStart;
        if (elapsed < shakeDuration) {
            // The sine oscillates at the frequency, and the cosine of elapsed/duration times pi/2
            // fades from 1 to 0. Half way through at amplitude 1 the peak is 10 x 0.707, about
            // 7.07 units.
            const float offset = std::sin(now * shakeFrequency) * shakeAmplitude * 10.0f
                * std::cos(elapsed / shakeDuration * 1.5707964f);
            // Adding the same offset to both axes moves the view along the diagonal.
            projectedPosition.x += offset;
            projectedPosition.y += offset;
        }
    }
    // Keeps the shown corner between 0 and world - view on each axis.
    if (clamp == 1) {
        projectedPosition.x = std::min(std::max(projectedPosition.x, 0.0f), worldSize.x - viewSize.x);
        projectedPosition.y = std::min(std::max(projectedPosition.y, 0.0f), worldSize.y - viewSize.y);
    }
}

Vector2 Camera::gameToScreen(Vector2 p, float zoom) const
{
    // Zoom scales the distance from the shown corner: at zoom 0.5, a point 100 units right of it
    // lands 150 screen units in.
    return (p - projectedPosition) * (1.0f + zoom);
}

Vector2 Camera::screenToGame(Vector2 s) const
{
    return s + projectedPosition;
}

// ============================================================== TARGET TRACK

CameraTargetTrack::CameraTargetTrack(const Input& input_) : input(input_) {}

void CameraTargetTrack::setTargetPosition(Vector2 t, bool)
{
    // The jump flag is ignored, so this camera only eases.
    target = t;
}

Vector2 CameraTargetTrack::getMousePosition() const
{
    // The flag is static and never reset, so once a mouse move is seen, later calls use the
    // pointer.
    if (!mouseMoveSeen && HasMouseMove(input)) {
        mouseMoveSeen = true;
    }
    return mouseMoveSeen ? input.mouse : viewSize * 0.5f;
}

void CameraTargetTrack::updatePosition()
{
    const Vector2 m = getMousePosition();
    // s is the target in view coordinates, measured from the shown corner.
    const Vector2 s = target - projectedPosition;
    // The focus weighs the target 2.4 to 1 against the mouse. In an 800x600 view with the target
    // at (400, 300) and the mouse at (800, 600), the focus is (517.6, 388.2) and the step is
    // (39.2, 29.4).
    const Vector2 focus = (s * 2.4f + m) / 3.4f;
    Vector2 step = (focus - viewSize * 0.5f) / 3.0f;
    // Shrinks the step so the unshaken corner stays between 0 and world - view on that axis.
    const auto limit = [](float pos, float& st, float world, float view) {
        if (pos + st < 0.0f) {
            st = -pos;
        }
        if (world <= pos + st + view) {
            st = world - view - pos;
        }
    };
    limit(position.x, step.x, worldSize.x, viewSize.x);
    limit(position.y, step.y, worldSize.y, viewSize.y);
    position += step;
}

// ============================================================== MANUAL AND FREE LOOK

void CameraManual::setTargetPosition(Vector2 t, bool jump)
{
    // The target is a view centre, so keeping it half a view inside the world keeps the eased
    // corner inside too.
    if (clamp == 1) {
        const Vector2 half = viewSize * 0.5f;
        t.x = t.x < half.x ? half.x : std::min(t.x, worldSize.x - half.x);
        t.y = t.y < half.y ? half.y : std::min(t.y, worldSize.y - half.y);
    }
    target = t;
    if (jump) {
        position = target - viewSize * 0.5f;
    }
}

void CameraManual::updatePosition()
{
    // Closes a third of the gap each update: from 0 toward 300 the corner goes 100, 166.7, 211.1.
    position += ((target - viewSize * 0.5f) - position) / 3.0f;
}

void CameraFreeLook::updatePosition()
{
    const Vector2 m = input.mouse;
    // Scales the pointer linearly. With a 2000 world and an 800 view, a pointer at x 400 wants
    // corner 600, and at x 800 it wants 1200, the far edge.
    const Vector2 wanted = {(worldSize.x - viewSize.x) / viewSize.x * m.x, (worldSize.y - viewSize.y) / viewSize.y * m.y};
    position += (wanted - position) / 3.0f;
}

// ============================================================== SWITCHER

void CameraSwitcher::refresh(Camera& camera, float now, Vector2 viewSize) const
{
    camera.now = now;
    camera.viewSize = viewSize;
    // Without a map, the world size keeps its previous value.
    if (map) {
        camera.worldSize = map->size;
    }
}

int CameraSwitcher::addCamera(std::unique_ptr<Camera> camera, Vector2 viewSize)
{
    camera->viewSize = viewSize;
    if (map) {
        camera->worldSize = map->size;
    }
    camera->updatePosition();
    cameras.push_back(std::move(camera));
    // The first camera added becomes current; later additions leave it unchanged.
    if (current < 0) {
        current = 0;
    }
    return static_cast<int>(cameras.size()) - 1;
}

void CameraSwitcher::setTarget(Vector2 t)
{
    for (const std::unique_ptr<Camera>& camera : cameras) {
        // Every camera gets the target without a jump; the free-look camera ignores it.
        camera->setTargetPosition(t, false);
    }
}

void CameraSwitcher::updateCameras(float now, Vector2 viewSize)
{
    for (const std::unique_ptr<Camera>& camera : cameras) {
        refresh(*camera, now, viewSize);
        camera->updatePosition();
        // Easing comes before shake and clamping, so the shown corner includes this update's move.
        camera->updateProjectedPosition();
    }
}

void CameraSwitcher::settle(float now, Vector2 viewSize)
{
    for (const std::unique_ptr<Camera>& camera : cameras) {
        refresh(*camera, now, viewSize);
        // Stops at the first step shorter than 0.01 units on the unshaken corner, and never runs
        // more than 240 steps.
        for (int i = 0; i < 240; ++i) {
            const Vector2 before = camera->position;
            camera->updatePosition();
            camera->updateProjectedPosition();
            const Vector2 moved = camera->position - before;
            if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < 0.01f) {
                break;
            }
        }
    }
}

void CameraSwitcher::next()
{
    if (current < 0 || cameras.empty()) {
        return;
    }
    // Wraps to the first camera after the last.
    current = (current + 1) % static_cast<int>(cameras.size());
}

Camera* CameraSwitcher::getCurrentCamera() const
{
    // current is -1 until a camera is added.
    if (current < 0 || current >= static_cast<int>(cameras.size())) {
        return nullptr;
    }
    return cameras[static_cast<size_t>(current)].get();
}

void CameraSwitcher::applyToCanvas(Canvas& canvas) const
{
    const Camera* camera = getCurrentCamera();
    if (camera == nullptr) {
        return;
    }
    canvas.zoom = 1.0f;
    canvas.targetZoom = 1.0f;
    // The offset is the negated shown corner: a corner at (300, 200) shifts drawing by (-300,
    // -200).
    canvas.offset = camera->getPosition() * -1.0f;
    canvas.targetOffset = canvas.offset;
}
