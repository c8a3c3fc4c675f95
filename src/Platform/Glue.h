// Glue between the application layer and the GPU layer.
#pragma once

#include "Platform/Gfx.h"

// The defaults for sg_setup: the window's colour format and sample count.
sg_environment sglue_environment();
// This frame's swapchain: the drawable size and the default framebuffer.
sg_swapchain sglue_swapchain();
