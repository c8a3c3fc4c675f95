/*
 * Holds the view of the world on screen and moves it. animate eases offset and zoom toward their
 * targets, and animateShake turns a started shake into a fading displacement or zoom factor.
 * processFreeform drags and wheel-zooms by changing the targets from input events. toScreen folds
 * zoom, offset and whatever shake values the last animateShake left into one transform.
 */
#include "Common/Canvas.h"

#include "Common/Event.h"
#include "Common/GUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

Affine2 Canvas::toScreen(Vector2 screen) const {
    Affine2 t;
    t.scale(zoom);
    t.scale(shakeZoom);
    // The shake term is zero when shakeZoom is 1; for a screen 800 wide and shakeZoom 1.01 it adds
    // (800 − 808) / 2 = −4 to x.
    t.translate(offset + (screen - screen * shakeZoom) / 2.0f);
    t.translate(shakeOffset);
    return t;
}

Affine2 Canvas::fromScreen(Vector2 screen) const { return toScreen(screen).inv(); }

void Canvas::animate(double dt, float speed) {
    if (dt == 0.0 || speed == 0.0f) {
        return;
    }
    // Exponential decay makes the easing independent of frame rate: with speed 10 and dt 0.1, e ≈
    // 0.37, so offset covers about 63% of its remaining gap.
    const float e = float(std::exp(-double(speed) * dt));
    offset = targetOffset + (offset - targetOffset) * e;
    // Zoom decays at a tenth of the rate: speed 10 gives k = 1, which keeps about 90% of the gap
    // after dt 0.1.
    const double k = speed / 10.0f;
    if (k != 0.0 && zoom != targetZoom) {
        zoom = float(targetZoom + (double(zoom) - targetZoom) * std::exp(-k * dt));
    }
}

void Canvas::jump() {
    offset = targetOffset;
    zoom = targetZoom;
}

void Canvas::updateZoom() { zoomLog2 = std::log2(zoom); }

void Canvas::startShake(double start, float amplitude, double duration) {
    shakeStart = start;
    shakeAmplitude = amplitude;
    shakeDuration = duration;
}

void Canvas::animateShake(double now) {
    if (shakeStart < 0.0 || !(shakeDuration > 0.0) || now - shakeStart >= shakeDuration) {
        shakeOffset = {};
        shakeZoom = 1.0f;
        return;
    }
    const double p = (now - shakeStart) / shakeDuration;
    // The shake fades quadratically to nothing at its end: halfway through, p = 0.5 gives a
    // falloff of 0.25.
    const double falloff = (1.0 - p) * (1.0 - p);
    if (shakeMode == 0) {
        shakeOffset = {float(0.5 * shakeAmplitude * std::sin(20.0 * now) * falloff),
                       float(3.0 * shakeAmplitude * std::cos(60.0 * now) * falloff)};
        shakeZoom = 1.0f;
    } else if (shakeMode == 1) {
        const double m = shakeAmplitude * 0.01;
        shakeZoom = float(1.0 + (m + std::sin(120.0 * (now - shakeStart))) * m * falloff);
        shakeOffset = {};
    }
}

void Canvas::resetShake() {
    shakeStart = -1.0;
    shakeOffset = {};
    shakeZoom = 1.0f;
}

// ============================================================== FREE-FORM VIEW

namespace {

bool HasOption(CanvasFreeformOptions options, CanvasFreeformOptions option) {
    return (uint32_t(options) & uint32_t(option)) != 0;
}

} // namespace

bool Canvas::processFreeform(GUI& gui, const Input& input, const Screen&, CanvasFreeformOptions options) {
    const int64_t id = int64_t(reinterpret_cast<intptr_t>(this));
    const MouseButtons dragButton =
        HasOption(options, CanvasFreeformOptions::MiddleButton) ? MouseButtons::Middle : MouseButtons::Left;
    bool changed = false;
    for (const Event& event : input.events) {
        switch (event.type) {
        case EventType::MouseMove:
            if (gui.active == id) {
                // Screen deltas divided by zoom give world units: at zoom 2 a 10-unit drag moves
                // targetOffset by 5. Only the target moves, so the view catches up in animate.
                targetOffset += event.delta / zoom;
                changed = true;
            }
            break;
        case EventType::MouseDown:
            // A drag starts only on empty space, when no other widget is hot or active.
            if (gui.hot == 0 && gui.active == 0 && event.button == dragButton) {
                gui.makeActive(id, 0);
            }
            break;
        case EventType::MouseUp:
            if (gui.active == id && event.button == dragButton) {
                gui.makeActive(0, 0);
            }
            break;
        // The wheel steps from zoomLog2, not from zoom, so a zoom set another way is picked up
        // here only after updateZoom.
        case EventType::MouseScroll:
            if (HasOption(options, CanvasFreeformOptions::WheelZoom)) {
                // A y of +0 zooms in; the wheel zoom applies at once.
                zoomLog2 = std::clamp(zoomLog2 + std::copysign(zoomStep, event.scroll.y), minZoomLog2, maxZoomLog2);
                // Given s = zoom × (p + offset), keeping the world point under the pointer fixed
                // means adding s / z − s / targetZoom to the offset, measured from the target
                // view.
                const float z = std::exp2(zoomLog2);
                targetOffset += event.position / z - event.position / targetZoom;
                offset = targetOffset;
                zoom = targetZoom = z;
                changed = true;
            }
            break;
        case EventType::TouchMove:
            if (gui.active == id && gui.pointer == event.touchId) {
                targetOffset += event.delta / zoom;
                changed = true;
            }
            break;
        case EventType::TouchDown:
            if (gui.hot == 0 && gui.active == 0) {
                gui.makeActive(id, event.touchId);
            }
            break;
        case EventType::TouchUp:
        case EventType::TouchCancel:
            if (gui.active == id && gui.pointer == event.touchId) {
                gui.makeActive(0, 0);
            }
            break;
        default:
            break;
        }
    }
    return changed;
}
