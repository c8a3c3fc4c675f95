// The cameras: which part of the world the screen shows. A camera holds the
// view's top-left world point, eases it toward what it follows, adds a
// decaying shake and keeps the view inside the world. The switcher owns the
// three cameras of the run and gives the current one to the canvas.
#pragma once

#include <memory>
#include <vector>

#include "Common/Vector2.h"

struct Canvas;
struct Input;
class Map;

class Camera {
public:
    Vector2 position;           // top-left world point of the view, before shake and clamping
    Vector2 projectedPosition;  // position plus shake, clamped: what is shown
    Vector2 viewSize;           // the logical screen, refreshed every update
    Vector2 worldSize;          // the map's size, refreshed every update
    float now = 0.0f;           // seconds of the frame loop's clock at the last update
    float shakeStart = -1.0f;   // -1: no shake yet
    float shakeAmplitude = 0.0f;
    float shakeDuration = 0.0f;   // seconds
    float shakeFrequency = 0.0f;  // radians per second
    int clamp = 1;              // 1: the projected view stays inside the world

    virtual ~Camera() = default;
    virtual void setTargetPosition(Vector2 target, bool jump) = 0;
    virtual void updatePosition() = 0;
    virtual Vector2 getPosition() const { return projectedPosition; }

    // Starts a shake now, replacing a running one; the view moves by up to
    // 10 x amplitude along the diagonal, fading out over the duration.
    void shake(float amplitude, float frequency, float duration);
    void updateProjectedPosition();
    Vector2 gameToScreen(Vector2 p, float zoom) const;
    // Logical screen units to world units.
    Vector2 screenToGame(Vector2 s) const;
};

// Follows its target, leaning toward the mouse: the camera of play.
class CameraTargetTrack : public Camera {
public:
    Vector2 target;
    // Set by the first frame whose events hold a mouse move when a camera
    // asks; one flag for the whole run.
    static inline bool mouseMoveSeen = false;

    explicit CameraTargetTrack(const Input& input);
    void setTargetPosition(Vector2 t, bool jump) override;
    void updatePosition() override;
    // The view centre until a mouse move has been seen in the run, then the
    // pointer.
    virtual Vector2 getMousePosition() const;

protected:
    const Input& input;
};

// A target-track camera whose mouse is a stored point (the menu background's).
class CameraTargetTrackFakeMouse : public CameraTargetTrack {
public:
    Vector2 mouse;

    explicit CameraTargetTrackFakeMouse(const Input& input_) : CameraTargetTrack(input_) {}
    Vector2 getMousePosition() const override { return mouse; }
};

// Eases to points set by cutscenes.
class CameraManual : public Camera {
public:
    Vector2 target;

    void setTargetPosition(Vector2 t, bool jump) override;
    void updatePosition() override;
};

// Maps the pointer over the whole world: the right or bottom edge of the
// screen shows the world's far edge.
class CameraFreeLook : public Camera {
public:
    explicit CameraFreeLook(const Input& input_) : input(input_) {}
    void setTargetPosition(Vector2, bool) override {}
    void updatePosition() override;

private:
    const Input& input;
};

class CameraSwitcher {
public:
    Map* map = nullptr;  // for the world size
    std::vector<std::unique_ptr<Camera>> cameras;
    int current = -1;    // -1: none

    // Sizes the camera, updates it once, appends it and makes it current
    // when none is; returns its index.
    int addCamera(std::unique_ptr<Camera> camera, Vector2 viewSize);
    void setTarget(Vector2 t);
    void updateCameras(float now, Vector2 viewSize);
    // Updates every camera until it moves less than 0.01 units (at most 240
    // times): the cameras jump to where easing would bring them.
    void settle(float now, Vector2 viewSize);
    void next();
    Camera* getCurrentCamera() const;
    // The canvas shows the current camera's view at zoom 1.
    void applyToCanvas(Canvas& canvas) const;

private:
    void refresh(Camera& camera, float now, Vector2 viewSize) const;
};

// The whole run's cameras.
extern CameraSwitcher cameras;
