// Menu helpers: keyboard navigation, focus timings, highlights and layout.
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/Menu.h"

#include "GuiEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace gui_events;

namespace {

// A column of three buttons; Down enters at the top, Up at the bottom.
struct Column {
    std::array<MenuButton, 3> buttons;

    Column() {
        for (int i = 0; i < 3; ++i) {
            MenuButton& b = buttons[size_t(i)];
            b.button = {i + 1, {0.0f, 60.0f * float(i), 100.0f, 50.0f}, false};
            b.navigation.up = i > 0 ? i : 0;
            b.navigation.down = i < 2 ? i + 2 : 0;
        }
        buttons[0].navigation.entry = SpatialNavigation::Down;
        buttons[2].navigation.entry = SpatialNavigation::Up;
    }

    // Processes one frame; returns the state of each button.
    std::array<MenuButtonState, 3> frame(GUI& gui, std::vector<Event> events, float now) {
        Input input;
        input.events = std::move(events);
        std::array<MenuButtonState, 3> states{};
        for (size_t i = 0; i < 3; ++i) {
            states[i] = ProcessMenuButton(gui, input, now, buttons[i]);
        }
        return states;
    }
};

using S = MenuButtonState;

TEST(GuiMenu, ArrowKeysWalkTheColumnAndReturnClicks) {
    GUI gui;
    gui.keyboardFocus = true;
    Column column;

    // Nothing selected: Down enters at the top, and only once.
    auto states = column.frame(gui, {Key(KeyCode::DOWN)}, 1.0f);
    EXPECT_EQ(gui.hot, 1);
    EXPECT_EQ(states[0], S::BecameHot);
    EXPECT_EQ(column.buttons[0].timing.hotStart, 1.0f);

    states = column.frame(gui, {Key(KeyCode::DOWN)}, 2.0f);
    EXPECT_EQ(gui.hot, 2);
    EXPECT_EQ(states[0], S::StoppedHot);

    // Up from the middle goes back; Left leads nowhere and is left alone.
    Input input;
    input.events = {Key(KeyCode::LEFT), Key(KeyCode::UP)};
    EXPECT_TRUE(ProcessSpatialNavigation(gui, input, 2, column.buttons[1].navigation));
    EXPECT_EQ(gui.hot, 1);
    EXPECT_EQ(input.events[0].type, EventType::KeyDown);
    EXPECT_EQ(input.events[1].type, EventType::None);

    states = column.frame(gui, {Key(KeyCode::RETURN)}, 3.0f);
    EXPECT_EQ(states[0], S::Clicked);
    EXPECT_EQ(column.buttons[0].timing.clicked, 3.0f);
    EXPECT_EQ(column.buttons[0].timing.activeEnd, 3.0f);
    EXPECT_EQ(states[1], S::Idle);
}

TEST(GuiMenu, EntryDirectionsAndTakeFocus) {
    Column column;
    {
        // Up from nothing enters at the bottom.
        GUI gui;
        gui.keyboardFocus = true;
        column.frame(gui, {Key(KeyCode::UP)}, 0.0f);
        EXPECT_EQ(gui.hot, 3);
    }
    {
        // A widget that takes focus becomes hot with no key at all.
        GUI gui;
        gui.keyboardFocus = true;
        column.buttons[1].navigation.takeFocus = true;
        const auto states = column.frame(gui, {}, 0.0f);
        EXPECT_EQ(gui.hot, 2);
        EXPECT_EQ(states[1], S::BecameHot);
    }
    {
        // Without keyboard focus nothing takes it.
        GUI gui;
        column.frame(gui, {}, 0.0f);
        EXPECT_EQ(gui.hot, 0);
    }
    {
        // While a widget is pressed the arrows do nothing.
        GUI gui;
        gui.makeHot(1, 0);
        gui.makeActive(1, 0);
        Input input;
        input.events = {Key(KeyCode::DOWN)};
        EXPECT_FALSE(ProcessSpatialNavigation(gui, input, 1, column.buttons[0].navigation));
        EXPECT_EQ(gui.hot, 1);
    }
}

TEST(GuiMenu, PointerStatesOfAMenuButton) {
    GUI gui;
    Column column;
    struct Step {
        std::vector<Event> events;
        MenuButtonState first;
    };
    const Step steps[] = {
        {{Move(10, 10)}, S::BecameHot},
        {{Down(10, 10)}, S::BecameActive},
        {{Up(10, 10)}, S::Clicked},
        {{Down(10, 10)}, S::BecameActive},
        {{Move(300, 300)}, S::StoppedHot}, // still active, no longer hot
        {{Up(300, 300)}, S::Released},
        {{Move(10, 10)}, S::BecameHot},
        {{Move(300, 300)}, S::StoppedHot},
    };
    float now = 0.0f;
    for (const Step& step : steps) {
        now += 1.0f;
        SCOPED_TRACE(now);
        EXPECT_EQ(column.frame(gui, step.events, now)[0], step.first);
    }
}

TEST(GuiMenu, HighlightRisesAndFalls) {
    GUI gui;
    FocusTiming timing;
    EXPECT_EQ(HighlightHot(gui, 1, timing, 5.0f, 0.5f, 0.5f), 0.0f);

    gui.makeHot(1, 0);
    timing.hotStart = 1.0f;
    EXPECT_FLOAT_EQ(HighlightHot(gui, 1, timing, 1.25f, 0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(HighlightHot(gui, 1, timing, 1.5f, 0.5f, 0.5f), 1.0f);
    // A rise longer than the fall stays within 0 .. 1.
    EXPECT_FLOAT_EQ(HighlightHot(gui, 1, timing, 1.0f, 1.0f, 0.25f), 0.0f);

    gui.makeActive(1, 0);
    EXPECT_EQ(HighlightHot(gui, 1, timing, 1.0f, 0.5f, 0.5f), 1.0f);

    gui.reset();
    timing.hotEnd = 2.0f;
    EXPECT_FLOAT_EQ(HighlightHot(gui, 1, timing, 2.25f, 0.5f, 0.5f), 0.5f);
    EXPECT_EQ(HighlightHot(gui, 1, timing, 3.0f, 0.5f, 0.5f), 0.0f);
    timing.activeEnd = 2.9f;
    EXPECT_NEAR(HighlightHot(gui, 1, timing, 3.0f, 0.5f, 0.5f), 0.8f, 1e-5f);
}

TEST(GuiMenu, FitElementsSharesWhatIsLeftByWeight) {
    float sizes[] = {100.0f, -1.0f, -3.0f};
    float positions[3] = {};
    FitElements(20.0f, 500.0f, sizes, positions, 3);
    EXPECT_FLOAT_EQ(sizes[0], 100.0f);
    EXPECT_FLOAT_EQ(sizes[1], 100.0f);
    EXPECT_FLOAT_EQ(sizes[2], 300.0f);
    EXPECT_FLOAT_EQ(positions[0], 20.0f);
    EXPECT_FLOAT_EQ(positions[1], 120.0f);
    EXPECT_FLOAT_EQ(positions[2], 220.0f);

    // Only fixed sizes: placed one after another, total unused.
    float fixed[] = {10.0f, 0.0f, 5.0f};
    FitElements(0.0f, 500.0f, fixed, positions, 3);
    EXPECT_FLOAT_EQ(positions[2], 10.0f);
    EXPECT_FLOAT_EQ(fixed[2], 5.0f);
}

} // namespace
