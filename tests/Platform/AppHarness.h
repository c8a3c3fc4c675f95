// Runs a small windowed application with test callbacks, and a GPU-layer
// fixture on top of it that records every message the GPU layer logs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/App.h"
#include "Platform/Gfx.h"
#include "Platform/Glue.h"
#include "Platform/Internal.h"

// Window tests need an X display. Without one they are skipped, unless
// MORLICET_REQUIRE_DISPLAY=1 asks for them to fail instead.
#define REQUIRE_DISPLAY()                                                                    \
    do {                                                                                     \
        const char* display = std::getenv("DISPLAY");                                        \
        if (display == nullptr || *display == '\0') {                                        \
            const char* require = std::getenv("MORLICET_REQUIRE_DISPLAY");                   \
            if (require != nullptr && std::strcmp(require, "1") == 0)                        \
                FAIL() << "DISPLAY is not set but MORLICET_REQUIRE_DISPLAY=1";               \
            GTEST_SKIP() << "no DISPLAY: window tests skipped";                              \
        }                                                                                    \
    } while (0)

struct AppScript {
    std::function<void()> init;
    std::function<void()> frame;
    std::function<void()> cleanup;
    std::function<void(const sapp_event&)> event;
    int width = 64;
    int height = 64;
    bool allowHeadless = false;  // accept the offscreen and dummy video drivers
};

inline AppScript*& CurrentScript()
{
    static AppScript* script = nullptr;
    return script;
}

inline int RunScript(AppScript& script)
{
    CurrentScript() = &script;
    sapp_desc desc;
    desc.init_cb = [] { if (CurrentScript()->init) CurrentScript()->init(); };
    desc.frame_cb = [] { if (CurrentScript()->frame) CurrentScript()->frame(); };
    desc.cleanup_cb = [] { if (CurrentScript()->cleanup) CurrentScript()->cleanup(); };
    desc.event_cb = [](const sapp_event* e) { if (CurrentScript()->event) CurrentScript()->event(*e); };
    desc.width = script.width;
    desc.height = script.height;
    desc.window_title = "platform test";
    desc.allow_headless = script.allowHeadless;
    const int status = Platform_RunApp(desc);
    CurrentScript() = nullptr;
    return status;
}

struct LoggedMessage {
    uint32_t level = 0;
    std::string text;
};

inline std::vector<LoggedMessage>& GfxMessages()
{
    static std::vector<LoggedMessage> messages;
    return messages;
}

inline void RecordGfxMessage(const char*, uint32_t level, uint32_t, const char* message, uint32_t, const char*, void*)
{
    GfxMessages().push_back({level, message != nullptr ? message : ""});
}

// True when some logged error or panic contains `part`.
inline bool GfxErrorMentions(const std::string& part)
{
    for (const LoggedMessage& m : GfxMessages())
        if (m.level <= 1 && m.text.find(part) != std::string::npos) return true;
    return false;
}

inline std::string GfxErrorsText()
{
    std::string all;
    for (const LoggedMessage& m : GfxMessages())
        if (m.level <= 1) all += m.text + "\n";
    return all;
}

// Runs one frame with the GPU layer set up: `draw` runs inside the frame,
// after which the application quits.
inline void RunGfxFrame(const std::function<void()>& draw)
{
    GfxMessages().clear();
    AppScript script;
    script.init = [] {
        sg_desc desc;
        desc.logger.func = RecordGfxMessage;
        desc.environment = sglue_environment();
        sg_setup(&desc);
    };
    bool drawn = false;
    int frames = 0;
    script.frame = [&] {
        // Let the new window settle first: until the X server has mapped it
        // at its final size, the driver may reallocate its buffers.
        if (++frames < 3) return;
        if (!drawn) draw();
        drawn = true;
        sapp_request_quit();
    };
    script.cleanup = [] { sg_shutdown(); };
    ASSERT_EQ(RunScript(script), 0);
    ASSERT_TRUE(drawn);
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// The pixel at (x, y) of a read-back, rows from the bottom up.
inline Rgba PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

inline ::testing::AssertionResult NearColor(const Rgba& got, const Rgba& want, int tolerance = 2)
{
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << ") want (" << want.r << ", " << want.g << ", " << want.b << ", " << want.a
                                         << ")";
}
