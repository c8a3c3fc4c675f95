// The view of the world on the logical screen: offset and zoom, with easing
// toward a target view and a screen shake.
#pragma once

#include "Common/Affine2.h"
#include "Common/Vector2.h"

#include <cstdint>

struct GUI;
struct Input;
struct Screen;

enum class CanvasFreeformOptions : uint32_t {
    None = 0,
    MiddleButton = 1, // drag with the middle button instead of the left
    WheelZoom = 256,  // the wheel zooms
};

struct Canvas {
    float minZoomLog2 = -2.0f; // lower bound of the wheel zoom, log2
    float maxZoomLog2 = 4.0f;  // upper bound of the wheel zoom, log2
    float zoomStep = 0.25f;    // log2 change per wheel event
    float zoomLog2 = 0.0f;     // log2 of the wheel zoom
    Vector2 offset;            // a world point p lies at zoom x (p + offset) on screen
    Vector2 targetOffset;      // what animate() eases offset toward
    float zoom = 1.0f;
    float targetZoom = 1.0f;   // what animate() eases zoom toward
    int shakeMode = 0;         // 0: positional shake; 1: zoom shake
    Vector2 shakeOffset;       // current shake displacement, world units
    float shakeZoom = 1.0f;    // current shake zoom factor
    double shakeStart = -1.0;  // start time of the shake; negative: none
    double shakeDuration = 0.5; // seconds
    float shakeAmplitude = 1.0f;

    // The world-to-screen transform for a screen of the given logical size.
    Affine2 toScreen(Vector2 screen) const;
    Vector2 toScreen(Vector2 screen, Vector2 p) const { return toScreen(screen).apply(p); }
    // The inverse of toScreen(screen).
    Affine2 fromScreen(Vector2 screen) const;
    Vector2 fromScreen(Vector2 screen, Vector2 p) const { return fromScreen(screen).apply(p); }

    // Eases offset toward targetOffset at `speed`, and zoom ten times slower.
    void animate(double dt, float speed);
    // Takes the targets at once.
    void jump();
    // zoomLog2 = log2(zoom).
    void updateZoom();

    void startShake(double start, float amplitude, double duration);
    void animateShake(double now);
    void resetShake();

    // Drag (left button, or middle with MiddleButton; or a touch) and, with
    // WheelZoom, wheel zoom about the pointer, from this frame's events.
    // The canvas's address is its GUI id. True when the view moved or
    // zoomed. The screen takes no part.
    bool processFreeform(GUI& gui, const Input& input, const Screen& screen, CanvasFreeformOptions options);
};
