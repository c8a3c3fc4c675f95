// The canvas's free-form mode: dragging and wheel zoom through the GUI.
#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/Screen.h"

#include "GuiEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace gui_events;

namespace {

// The size is used only with fromScreen. Process hands processFreeform a default Screen.
constexpr Vector2 ScreenSize = {800.0f, 600.0f};

// Runs one frame with the given events. The tests expect true only on frames that move or zoom the
// view.
bool Process(Canvas& canvas, GUI& gui, std::vector<Event> events,
             CanvasFreeformOptions options = CanvasFreeformOptions::None) {
    Input input;
    input.events = std::move(events);
    return canvas.processFreeform(gui, input, Screen{}, options);
}

// Pressing with nothing hot makes the canvas active. A move delta of (10,5) at zoom 2 shifts
// targetOffset by the delta divided by the zoom, (5,2.5). Once the release ends the drag, a move
// in the same frame after it changes nothing.
TEST(GuiCanvas, LeftDragMovesTheTarget) {
    Canvas canvas;
    canvas.zoom = 2.0f;
    GUI gui;
    EXPECT_FALSE(Process(canvas, gui, {Down(10, 10)}));
    EXPECT_NE(gui.active, 0);

    EXPECT_TRUE(Process(canvas, gui, {Move(20, 15, {10, 5})}));
    EXPECT_EQ(canvas.targetOffset, Vector2(5.0f, 2.5f));
    EXPECT_EQ(canvas.offset, Vector2(0.0f, 0.0f)); // eased in later by animate

    EXPECT_FALSE(Process(canvas, gui, {Up(20, 15), Move(30, 15, {10, 0})}));
    EXPECT_EQ(gui.active, 0);
    EXPECT_EQ(canvas.targetOffset, Vector2(5.0f, 2.5f));
}

// The right button never starts a drag. With MiddleButton, a left press is ignored and a middle
// press starts the drag.
TEST(GuiCanvas, DragNeedsAFreeGuiAndItsButton) {
    {
        // A hot widget under the pointer keeps the press.
        Canvas canvas;
        GUI gui;
        gui.makeHot(42, 0);
        Process(canvas, gui, {Down(10, 10), Move(20, 10, {10, 0})});
        EXPECT_EQ(gui.active, 0);
        EXPECT_EQ(canvas.targetOffset, Vector2(0.0f, 0.0f));
    }
    {
        Canvas canvas;
        GUI gui;
        Process(canvas, gui, {Down(10, 10, MouseButtons::Right)});
        EXPECT_EQ(gui.active, 0);
        Process(canvas, gui, {Down(10, 10)}, CanvasFreeformOptions::MiddleButton);
        EXPECT_EQ(gui.active, 0);
        Process(canvas, gui, {Down(10, 10, MouseButtons::Middle)}, CanvasFreeformOptions::MiddleButton);
        EXPECT_NE(gui.active, 0);
        // The left button's release does not end a middle-button drag.
        Process(canvas, gui, {Up(10, 10)}, CanvasFreeformOptions::MiddleButton);
        EXPECT_NE(gui.active, 0);
        Process(canvas, gui, {Up(10, 10, MouseButtons::Middle)}, CanvasFreeformOptions::MiddleButton);
        EXPECT_EQ(gui.active, 0);
    }
}

// Without WheelZoom, scrolling is ignored. With it, each scroll event moves zoomLog2 by 0.25 in
// the direction of its sign, whatever its size, so a scroll of 3 gives 2^0.25. Zoom and offset are
// applied at once, not eased. Forty steps would reach ±10, but zoomLog2 stops at 4 (zoom 16) and
// -2 (zoom 0.25).
TEST(GuiCanvas, WheelZoomKeepsThePointUnderThePointer) {
    Canvas canvas;
    canvas.offset = canvas.targetOffset = {-30.0f, 12.0f};
    GUI gui;
    const Vector2 mouse = {400.0f, 300.0f};
    const Vector2 world = canvas.fromScreen(ScreenSize, mouse);

    EXPECT_FALSE(Process(canvas, gui, {Scroll(mouse.x, mouse.y, 1.0f)}));
    EXPECT_EQ(canvas.zoom, 1.0f);

    EXPECT_TRUE(Process(canvas, gui, {Scroll(mouse.x, mouse.y, 3.0f)}, CanvasFreeformOptions::WheelZoom));
    EXPECT_FLOAT_EQ(canvas.zoom, std::exp2(0.25f));
    EXPECT_FLOAT_EQ(canvas.targetZoom, canvas.zoom);
    EXPECT_EQ(canvas.offset, canvas.targetOffset);
    const Vector2 after = canvas.fromScreen(ScreenSize, mouse);
    EXPECT_NEAR(after.x, world.x, 1e-3f);
    EXPECT_NEAR(after.y, world.y, 1e-3f);

    // Back out, and +0 counts as a step in.
    Process(canvas, gui, {Scroll(0, 0, -0.5f), Scroll(0, 0, -1.0f)}, CanvasFreeformOptions::WheelZoom);
    EXPECT_FLOAT_EQ(canvas.zoomLog2, -0.25f);
    Process(canvas, gui, {Scroll(0, 0, 0.0f)}, CanvasFreeformOptions::WheelZoom);
    EXPECT_FLOAT_EQ(canvas.zoomLog2, 0.0f);

    // The zoom stays within its bounds.
    std::vector<Event> many(40, Scroll(100, 100, 1.0f));
    Process(canvas, gui, many, CanvasFreeformOptions::WheelZoom);
    EXPECT_FLOAT_EQ(canvas.zoom, 16.0f);
    many.assign(40, Scroll(100, 100, -1.0f));
    Process(canvas, gui, many, CanvasFreeformOptions::WheelZoom);
    EXPECT_FLOAT_EQ(canvas.zoom, 0.25f);
}

// The pointer records touch id 3. Finger 4's move and release are ignored, while finger 3's delta
// (2,0) at zoom 1 moves the target. A cancel from finger 3 ends the drag.
TEST(GuiCanvas, TouchDragFollowsItsOwnFinger) {
    Canvas canvas;
    GUI gui;
    Process(canvas, gui, {TouchAt(EventType::TouchDown, 3, 10, 10)});
    EXPECT_EQ(gui.pointer, 3u);
    EXPECT_TRUE(Process(canvas, gui,
                        {TouchAt(EventType::TouchMove, 4, 50, 50, {40, 40}), TouchAt(EventType::TouchMove, 3, 12, 10, {2, 0})}));
    EXPECT_EQ(canvas.targetOffset, Vector2(2.0f, 0.0f));
    Process(canvas, gui, {TouchAt(EventType::TouchUp, 4, 50, 50)});
    EXPECT_NE(gui.active, 0);
    Process(canvas, gui, {TouchAt(EventType::TouchCancel, 3, 12, 10)});
    EXPECT_EQ(gui.active, 0);
}

} // namespace
