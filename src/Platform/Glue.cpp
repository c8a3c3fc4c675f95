// Glue between the window and the GPU layer.
#include "Platform/Glue.h"

#include "Platform/App.h"

sg_environment sglue_environment()
{
    sg_environment env;
    env.defaults.color_format = SG_PIXELFORMAT_RGBA8;
    env.defaults.depth_format = SG_PIXELFORMAT_NONE;  // the window has no depth or stencil buffer
    env.defaults.sample_count = sapp_sample_count();
    return env;
}

sg_swapchain sglue_swapchain()
{
    sg_swapchain sc;
    sc.width = sapp_width();
    sc.height = sapp_height();
    sc.sample_count = sapp_sample_count();
    sc.color_format = SG_PIXELFORMAT_RGBA8;
    sc.depth_format = SG_PIXELFORMAT_NONE;
    sc.gl.framebuffer = 0;
    return sc;
}
