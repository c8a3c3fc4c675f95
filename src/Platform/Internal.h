// Internal entry points of the platform layer: for our own main() and for
// tests. The game does not use these.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/App.h"
#include "Platform/Gfx.h"

// Opens the window and runs the application described by `desc`:
// init_cb -> loop { events -> event_cb; frame_cb; swap } -> cleanup_cb.
// Returns the process exit status: after a run, the one the application set
// (sapp_set_exit_status, 0 unless set); 1 when the window or its OpenGL
// context cannot be created, or when no display was found and SDL fell back
// to a driver that shows nothing (no callback runs then).
int Platform_RunApp(const sapp_desc& desc);

// Reads back RGBA8 pixels of a rectangle, rows from the bottom up (GL's
// convention: y = 0 is the bottom row of the window, or the first row of an
// image's data). image.id == 0 reads the window's back buffer, so call it in
// a frame after drawing and before the frame ends. Returns an empty vector
// and logs an error for an invalid image or rectangle.
std::vector<uint8_t> Platform_ReadPixels(sg_image image, int x, int y, int width, int height);

// Maps an SDL scancode (as an int, so callers need no SDL headers) to our
// key code; keys we do not name give SAPP_KEYCODE_INVALID.
sapp_keycode Platform_KeycodeFromScancode(int scancode);
// Maps SDL's key modifier state (KMOD_* bits) to SAPP_MODIFIER_* bits.
uint32_t Platform_ModifiersFromKeymod(uint32_t keymod);

// Sends one key press through the event path as SDL delivers it, inside a
// running application: the key-down of the scancode with the modifier state
// `keymod` (KMOD_* bits) held, the text it typed (null or empty for none),
// then the key-up. For tests; does nothing when no application runs.
void Platform_FeedKeyPress(int scancode, uint32_t keymod, const char* text);

// One live GPU resource, for the debug interface's GPU inspector.
struct Platform_GfxResource {
    const char* kind;   // "buffer", "image", "view", "sampler", "shader", "pipeline"
    uint32_t id;
    const char* label;  // "(no label)" when none was given
    int width;          // images: size in pixels and layers; buffers: bytes in width
    int height;
    int layers;
};
// Every resource the GPU layer holds now, by kind, then by slot.
std::vector<Platform_GfxResource> Platform_GfxResources();

// The SDL event being dispatched to the event callback (an SDL_Event, null
// outside dispatch), and the window and its GL context (null before the
// window opens), for the debug interface's backends.
const void* Platform_CurrentSdlEvent();
void* Platform_Window();
void* Platform_GLContext();
