/*
 * Checks the Canvas view transform, its easing and its shake. Each test sets fields such as zoom,
 * offset, targets and shake values directly, then calls toScreen, fromScreen, animate, jump,
 * updateZoom or animateShake and compares the results or fields with values worked out by hand.
 */
#include "Common/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

const Vector2 screenSize = {800.0f, 600.0f};

} // namespace

TEST(Canvas, WorldToScreenAndBack) {
    Canvas canvas;
    canvas.zoom = 2.0f;
    canvas.offset = {-100.0f, -50.0f};
    // At zoom 2 with offset (-100, -50), (150, 75) maps to ((150 - 100) x 2, (75 - 50) x 2) =
    // (100, 50), and fromScreen takes it back.
    ExpectNear(canvas.toScreen(screenSize, {150.0f, 75.0f}), {100.0f, 50.0f});
    ExpectNear(canvas.fromScreen(screenSize, {100.0f, 50.0f}), {150.0f, 75.0f});
    ExpectNear(canvas.toScreen(screenSize).apply({0.0f, 0.0f}), {-200.0f, -100.0f});
}

TEST(Canvas, ShakeEntersTheView) {
    Canvas canvas;
    canvas.offset = {10.0f, 20.0f};
    canvas.shakeOffset = {3.0f, -4.0f};
    // At zoom 1 the shake offset simply adds to the offset: (10 + 3, 20 - 4).
    ExpectNear(canvas.toScreen(screenSize, {0.0f, 0.0f}), {13.0f, 16.0f});

    // p lands at zoom x shakeZoom x (p + offset + (1 - shakeZoom) x screen / 2 + shakeOffset).
    Canvas zoomed;
    zoomed.zoom = 2.0f;
    zoomed.offset = {10.0f, 0.0f};
    zoomed.shakeZoom = 1.5f;
    // For (400, 300), x is 400 + 10 + (1 - 1.5) x 400 = 210 and y is 300 + (1 - 1.5) x 300 = 150,
    // which gives (630, 450).
    ExpectNear(zoomed.toScreen(screenSize, {400.0f, 300.0f}), {2.0f * 1.5f * 210.0f, 2.0f * 1.5f * 150.0f});
    ExpectNear(zoomed.fromScreen(screenSize, {630.0f, 450.0f}), {400.0f, 300.0f});
}

TEST(Canvas, AnimateEasesOffsetTenTimesFasterThanZoom) {
    Canvas canvas;
    canvas.targetOffset = {100.0f, 0.0f};
    canvas.targetZoom = 2.0f;
    // With dt x speed = 1, the offset closes all but e^-1 of its gap of 100, while zoom, going
    // from 1 towards 2, closes all but e^-0.1.
    canvas.animate(0.5, 2.0f);
    const float e = std::exp(-1.0f);
    ExpectNear(canvas.offset, {100.0f - 100.0f * e, 0.0f});
    EXPECT_NEAR(canvas.zoom, 2.0f - std::exp(-0.1f), 1e-5f);
}

TEST(Canvas, AnimateWithoutTimeOrSpeedChangesNothing) {
    // A zero time step or a zero speed makes the easing exponent zero, so the starting values must
    // survive exactly.
    for (const auto& [dt, speed] : {std::pair{0.0, 3.0f}, std::pair{0.25, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << dt << " " << speed);
        Canvas canvas;
        canvas.offset = {5.0f, 5.0f};
        canvas.targetOffset = {100.0f, 0.0f};
        canvas.targetZoom = 2.0f;
        canvas.animate(dt, speed);
        EXPECT_EQ(canvas.offset, (Vector2{5.0f, 5.0f}));
        EXPECT_EQ(canvas.zoom, 1.0f);
    }
}

TEST(Canvas, JumpAndUpdateZoom) {
    Canvas canvas;
    canvas.targetOffset = {7.0f, -3.0f};
    canvas.targetZoom = 4.0f;
    canvas.jump();
    EXPECT_EQ(canvas.offset, canvas.targetOffset);
    EXPECT_EQ(canvas.zoom, 4.0f);
    canvas.updateZoom();
    // updateZoom derives zoomLog2 from zoom: log2(4) = 2.
    EXPECT_FLOAT_EQ(canvas.zoomLog2, 2.0f);
}

TEST(Canvas, NoShakeOrExpiredShakeIsNeutral) {
    const struct {
        double start;
        double duration;
        double now;
    } cases[] = {{-1.0, 0.5, 3.0}, {1.0, 0.5, 1.5}, {1.0, 0.5, 9.0}, {1.0, 0.0, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.duration << " " << c.now);
        Canvas canvas;
        canvas.shakeOffset = {9.0f, 9.0f};
        canvas.shakeZoom = 3.0f;
        canvas.startShake(c.start, 2.0f, c.duration);
        canvas.animateShake(c.now);
        EXPECT_EQ(canvas.shakeOffset, (Vector2{}));
        EXPECT_EQ(canvas.shakeZoom, 1.0f);
    }
}

TEST(Canvas, PositionalShakeFallsOffQuadratically) {
    Canvas canvas;
    canvas.startShake(2.0, 4.0f, 1.0);
    const double now = 2.5; // halfway: fall-off 0.25
    canvas.animateShake(now);
    // The fall-off (1 - 0.5)^2 = 0.25 scales both axes; x uses half the magnitude 4 and y uses
    // three times it.
    EXPECT_NEAR(canvas.shakeOffset.x, 0.5 * 4.0 * std::sin(20.0 * now) * 0.25, 1e-5);
    EXPECT_NEAR(canvas.shakeOffset.y, 3.0 * 4.0 * std::cos(60.0 * now) * 0.25, 1e-5);
    EXPECT_EQ(canvas.shakeZoom, 1.0f);
}

TEST(Canvas, ZoomShakeRunsOnTimeSinceStart) {
    Canvas canvas;
    canvas.shakeMode = 1;
    canvas.startShake(10.0, 50.0f, 2.0);
    canvas.animateShake(10.5); // p = 0.25, fall-off 0.5625
    const double m = 0.5;
    // The sine takes the 0.5 s since start, not the clock value 10.5, and (1 - 0.25)^2 = 0.5625 is
    // the fall-off.
    EXPECT_NEAR(canvas.shakeZoom, 1.0 + (m + std::sin(120.0 * 0.5)) * m * 0.5625, 1e-5);
    EXPECT_EQ(canvas.shakeOffset, (Vector2{}));
    EXPECT_EQ(canvas.shakeMode, 1);

    // resetShake marks the absence of a shake with a negative start and restores the neutral zoom.
    canvas.resetShake();
    EXPECT_LT(canvas.shakeStart, 0.0);
    EXPECT_EQ(canvas.shakeZoom, 1.0f);
}
