// The debug interface ("--debug"): Dear ImGui over the window's events and
// the GL context, and the GPU-resource inspector drawn with it. Set up after
// the GPU layer, fed every event, given a frame before the game draws and
// rendered last in the swap-chain pass.
#pragma once

#include <cstdint>

#include "Platform/App.h"
#include "Platform/Gfx.h"

struct simgui_desc_t {
    sg_pixel_format depth_format = _SG_PIXELFORMAT_DEFAULT;
    const char* ini_filename = nullptr;  // kept by the interface until shutdown; null: no settings file
};

struct simgui_frame_desc_t {
    int width = 0;   // pixels
    int height = 0;
    double delta_time = 0.0;  // seconds
    float dpi_scale = 1.0f;
};

void simgui_setup(const simgui_desc_t* desc);
void simgui_new_frame(const simgui_frame_desc_t* desc);
// Offers the event to the interface; true when the interface takes it (the
// pointer is over one of its windows, or it has the keyboard).
bool simgui_handle_event(const sapp_event* event);
void simgui_render();
void simgui_shutdown();

// The GPU-resource inspector: a window listing every live buffer, image,
// view, sampler, shader and pipeline with its label and size.
struct sgimgui_t {
    bool open = true;
    bool valid = false;
};
struct sgimgui_desc_t {};

void sgimgui_setup(sgimgui_t* ctx, const sgimgui_desc_t* desc);
// Queues the inspector's window into the current interface frame.
void sgimgui_draw(sgimgui_t* ctx);
void sgimgui_shutdown(sgimgui_t* ctx);
