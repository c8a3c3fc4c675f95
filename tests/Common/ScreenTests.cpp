/*
 * Tests how Screen maps a window onto its 800x600 design size. update(window, scale, safe area)
 * reports whether it accepted the window. In mode 0 it fits the design aspect into the window and
 * leaves bars. In mode 1 the logical size is the window divided by scale with no bars. Any other
 * mode stores only the window and scale. toLogical turns pixel positions into clamped logical
 * positions using the stored metrics, while toLogicalMovement only scales.
 */
#include "Common/Screen.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Screen, StartsWithDesignSizeOnly) {
    const Screen screen;
    // Until the first update only the design size is set, so size, mode and scale are zero.
    EXPECT_EQ(screen.designSize, (Vector2{800.0f, 600.0f}));
    EXPECT_EQ(screen.size, (Vector2{}));
    EXPECT_EQ(screen.mode, 0);
    EXPECT_EQ(screen.scale, 0.0f);
}

TEST(Screen, FitsDesignAspectWithBars) {
    // The bars are fractions of the window per side, in points. For wide, 1600x900 gives content
    // 1200x900, so 200 of 1600 on each side makes 0.125. For tall at scale 2, 800x800 becomes
    // 400x400 points with content 400x300, and 50 of 400 is 0.125. For wide at scale 2, 2000x1200
    // becomes 1000x600, and 100 of 1000 is 0.1.
    const struct {
        const char* name;
        Vector2 window;
        float scale;
        Vector2 content;
        float pillarbox;
        float letterbox;
    } cases[] = {
        {"exact aspect", {1024, 768}, 1.0f, {1024, 768}, 0.0f, 0.0f},
        {"wide", {1600, 900}, 1.0f, {1200, 900}, 0.125f, 0.0f},
        {"tall at scale 2", {800, 800}, 2.0f, {400, 300}, 0.0f, 0.125f},
        {"wide at scale 2", {2000, 1200}, 2.0f, {800, 600}, 0.1f, 0.0f},
        {"exact at scale 2", {1600, 1200}, 2.0f, {800, 600}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        EXPECT_TRUE(screen.update(c.window, c.scale, {}));
        // In this mode the logical size stays at the design size whatever the window is.
        EXPECT_EQ(screen.size, (Vector2{800, 600}));
        EXPECT_EQ(screen.windowSize, c.window);
        EXPECT_EQ(screen.scale, c.scale);
        EXPECT_FLOAT_EQ(screen.contentSize.x, c.content.x);
        EXPECT_FLOAT_EQ(screen.contentSize.y, c.content.y);
        EXPECT_FLOAT_EQ(screen.pillarbox, c.pillarbox);
        EXPECT_FLOAT_EQ(screen.letterbox, c.letterbox);
        EXPECT_EQ(screen.safeArea.left, 0.0f);
    }
}

TEST(Screen, ResizeBetweenShapesClearsTheOtherBar) {
    Screen screen;
    screen.update({1600, 900}, 1.0f, {});
    // Going from a wide window to a tall one must zero the pillarbox that the first update set.
    screen.update({800, 800}, 1.0f, {});
    EXPECT_EQ(screen.pillarbox, 0.0f);
    EXPECT_FLOAT_EQ(screen.letterbox, 0.125f);
}

TEST(Screen, WindowWithoutAreaKeepsPreviousMetrics) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vector2 window;
        float scale;
    } cases[] = {
        {{0, 0}, 1.0f}, {{1024, 0}, 1.0f}, {{0, 768}, 1.0f}, {{-5, 768}, 1.0f},
        {{1024, 768}, 0.0f}, {{nan, 768}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " @" << c.scale);
        Screen screen;
        screen.update({1600, 900}, 1.0f, {});
        const Screen before = screen;
        // A zero, negative or NaN dimension, or a zero scale, is refused with false, and every
        // stored metric must stay as it was.
        EXPECT_FALSE(screen.update(c.window, c.scale, {}));
        EXPECT_EQ(screen.windowSize, before.windowSize);
        EXPECT_EQ(screen.contentSize, before.contentSize);
        EXPECT_EQ(screen.pillarbox, before.pillarbox);
        EXPECT_EQ(screen.scale, before.scale);
        // The old 1600x900 metrics still apply, so the window centre (800,450) maps to the design
        // centre (400,300).
        EXPECT_EQ(screen.toLogical({800, 450}), (Vector2{400, 300}));
    }
}

TEST(Screen, FixedWidthMode) {
    Screen screen;
    screen.mode = 1;
    // A 1600x1000 window at scale 2 gives 800x500 points, which become the logical size with no
    // bars. The safe area comes back as given, not divided by the scale.
    screen.update({1600, 1000}, 2.0f, {10, 20, 30, 40});
    EXPECT_EQ(screen.size, (Vector2{800, 500}));
    EXPECT_EQ(screen.contentSize, (Vector2{800, 500}));
    EXPECT_EQ(screen.pillarbox, 0.0f);
    EXPECT_EQ(screen.letterbox, 0.0f);
    EXPECT_FLOAT_EQ(screen.safeArea.left, 10.0f);
    EXPECT_FLOAT_EQ(screen.safeArea.bottom, 40.0f);
    // Pixels are divided by the scale, so (800,500) becomes (400,250). Positions outside are
    // clamped into 0..800 by 0..500, and movements are scaled but not clamped.
    EXPECT_EQ(screen.toLogical({800, 500}), (Vector2{400, 250}));
    EXPECT_EQ(screen.toLogical({-10, 5000}), (Vector2{0, 500}));
    EXPECT_EQ(screen.toLogicalMovement({-10, 4}), (Vector2{-5, 2}));
}

TEST(Screen, UnknownModeOnlyStoresWindow) {
    Screen screen;
    screen.mode = 7;
    // The window is accepted with true, yet size stays zero because no layout runs for this mode.
    EXPECT_TRUE(screen.update({640, 480}, 1.5f, {}));
    EXPECT_EQ(screen.windowSize, (Vector2{640, 480}));
    EXPECT_EQ(screen.scale, 1.5f);
    EXPECT_EQ(screen.size, (Vector2{}));
}

TEST(Screen, PointerPositionsInLogicalUnits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both screens end up with one logical unit per pixel. The pillar screen's content starts at
    // pixel x 100, so x 500 maps to 400 and x 50 clamps to 0. The letter screen has bars of 50
    // points, which are 100 pixels at scale 2, so y 400 maps to 300. A NaN coordinate comes out as
    // 0.
    Screen pillar; // bars of 100 pixels at each side
    pillar.update({1000, 600}, 1.0f, {});
    Screen letter; // bars of 100 pixels above and below, at scale 2
    letter.update({800, 800}, 2.0f, {});
    const struct {
        const Screen* screen;
        Vector2 pixels;
        Vector2 logical;
    } cases[] = {
        {&pillar, {50, 0}, {0, 0}},     {&pillar, {500, 300}, {400, 300}},
        {&pillar, {950, 600}, {800, 600}}, {&pillar, {100, 599}, {0, 599}},
        {&pillar, {-20, nan}, {0, 0}},
        {&letter, {400, 50}, {400, 0}}, {&letter, {400, 400}, {400, 300}},
        {&letter, {800, 700}, {800, 600}}, {&letter, {0, 800}, {0, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y);
        const Vector2 p = c.screen->toLogical(c.pixels);
        EXPECT_NEAR(p.x, c.logical.x, 1e-3f);
        EXPECT_NEAR(p.y, c.logical.y, 1e-3f);
    }
    // Movements are scaled but neither offset nor clamped.
    const Vector2 m = pillar.toLogicalMovement({8, -2000});
    EXPECT_NEAR(m.x, 8.0f, 1e-4f);
    EXPECT_NEAR(m.y, -2000.0f, 1e-2f);
    const Vector2 half = letter.toLogicalMovement({8, 6});
    EXPECT_NEAR(half.x, 8.0f, 1e-4f);
    EXPECT_NEAR(half.y, 6.0f, 1e-4f);
}

TEST(Screen, PointerBeforeFirstUpdateIsZeroNotNaN) {
    const Screen screen;
    // With a zero scale before any update, both conversions give zero rather than NaN.
    EXPECT_EQ(screen.toLogical({10, 10}), (Vector2{}));
    EXPECT_EQ(screen.toLogicalMovement({10, 10}), (Vector2{}));
}
