/*
 * Computes how the logical screen maps onto a window and converts pointer input back into logical
 * units. update stores the window size and display scale, then sets size, contentSize, the bar
 * fractions and the safe area for the current mode. toLogical and toLogicalMovement rely on those
 * stored values and return zero vectors until a window has been applied. Mode 0 keeps designSize
 * and centres it with bars; mode 1 keeps the design width and lets the height follow the window's
 * aspect. Any other mode only stores the window size and scale.
 */
#include "Common/Screen.h"

namespace {

// Clamps v into [0, hi]; a negative or not-a-number value becomes 0.
float ClampToRange(float v, float hi) {
    if (!(v > 0.0f)) {
        return 0.0f;
    }
    return v > hi ? hi : v;
}

} // namespace

bool Screen::update(Vector2 windowPixels, float scale_, SafeAreaInsets insets) {
    if (!(windowPixels.x > 0.0f) || !(windowPixels.y > 0.0f) || !(scale_ > 0.0f)) {
        return false;
    }
    windowSize = windowPixels;
    scale = scale_;
    const float w = windowPixels.x;
    const float h = windowPixels.y;

    // Mode 1 has no bars: a 1600 x 900 window gives size 800 x 450. Insets, given in points,
    // become units when multiplied by scale and by designSize.x / w. With scale 2 and w 1600, k is
    // 1, so a 20-point top inset becomes 20 units.
    if (mode == 1) {
        pillarbox = 0.0f;
        letterbox = 0.0f;
        size = {designSize.x, h * designSize.x / w};
        contentSize = {w / scale, h / scale};
        const float k = designSize.x / w * scale;
        safeArea = {insets.left * k, insets.top * k, insets.right * k, insets.bottom * k};
        return true;
    }
    if (mode != 0) {
        return true;
    }

    size = designSize;
    const float designAspect = designSize.x / designSize.y;
    const float windowAspect = w / h;
    const float wPoints = w / scale;
    const float hPoints = h / scale;
    // The bars go on the longer side. A 1920 x 1080 window at scale 1 against 800 x 600 is wider
    // than the design, so content is 1440 x 1080 points and each side bar is (1920 - 1440) / 2 /
    // 1920 = 0.125 of the width. The fractions do not depend on scale.
    if (windowAspect == designAspect) {
        contentSize = {wPoints, hPoints};
        pillarbox = 0.0f;
        letterbox = 0.0f;
    } else if (windowAspect > designAspect) {
        contentSize = {designAspect * hPoints, hPoints};
        pillarbox = (wPoints - designAspect * hPoints) * 0.5f / wPoints;
        letterbox = 0.0f;
    } else {
        contentSize = {wPoints, wPoints / designAspect};
        pillarbox = 0.0f;
        letterbox = (hPoints - wPoints / designAspect) * 0.5f / hPoints;
    }
    safeArea = {};
    return true;
}

Vector2 Screen::toLogical(Vector2 p) const {
    if (mode == 1) {
        if (!(windowSize.x > 0.0f)) {
            return {};
        }
        const float k = designSize.x / windowSize.x;
        return {ClampToRange(p.x * k, size.x), ClampToRange(p.y * k, size.y)};
    }
    // The bars are rebuilt in pixels from the fractions. In the 1920-wide example, a pointer at x
    // 240 maps to 0 and one at 1680 maps to 800; anything on a bar clamps to the content edge.
    const Vector2 bar = {pillarbox * windowSize.x, letterbox * windowSize.y};
    const Vector2 content = windowSize - bar * 2.0f;
    if (!(content.x > 0.0f) || !(content.y > 0.0f)) {
        return {};
    }
    return {ClampToRange(p.x - bar.x, content.x) / content.x * designSize.x,
            ClampToRange(p.y - bar.y, content.y) / content.y * designSize.y};
}

Vector2 Screen::toLogicalMovement(Vector2 m) const {
    if (mode == 1) {
        if (!(windowSize.x > 0.0f)) {
            return {};
        }
        return m * (designSize.x / windowSize.x);
    }
    const Vector2 content = windowSize - Vector2{pillarbox * windowSize.x, letterbox * windowSize.y} * 2.0f;
    if (!(content.x > 0.0f) || !(content.y > 0.0f)) {
        return {};
    }
    return {m.x / content.x * designSize.x, m.y / content.y * designSize.y};
}
