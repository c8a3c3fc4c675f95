// The logical screen: 800 x 600 units fitted into the window with bars.
#pragma once

#include "Common/Vector2.h"

struct Screen {
    struct SafeAreaInsets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    Vector2 designSize = {800.0f, 600.0f}; // the logical size the game is laid out for
    Vector2 windowSize;                    // framebuffer size in pixels
    Vector2 size;                          // logical size in units, used by all drawing and layout
    Vector2 contentSize;                   // content area in points (pixels / scale)
    int mode = 0;                          // 0: fixed logical size with bars; 1: fixed logical width
    float pillarbox = 0.0f;                // each side bar, as a fraction of the window width
    float letterbox = 0.0f;                // each top or bottom bar, as a fraction of the window height
    SafeAreaInsets safeArea;               // logical units
    float scale = 0.0f;                    // display scale, pixels per point

    // Recomputes the fit for a window of windowPixels at the given display
    // scale. A window without area or a scale that is not positive is
    // ignored and the previous metrics stay; returns whether it was applied.
    bool update(Vector2 windowPixels, float scale, SafeAreaInsets insets);

    // A pointer position in window pixels, in logical units, clamped to the
    // content area (bars map to its edges).
    Vector2 toLogical(Vector2 pixels) const;
    // A pointer movement in window pixels, in logical units, unclamped.
    Vector2 toLogicalMovement(Vector2 pixels) const;

    // What the platform reports; all zero on this platform.
    static SafeAreaInsets safeAreaInsets();
    // Does nothing on this platform.
    static void setPreferredFrameRate(int rate);
};
