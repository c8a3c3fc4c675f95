// The checkerboard backdrop: two tones of one colour in square cells that
// follow a Canvas's offset, zoom and shake.
#pragma once

#include "Common/Canvas.h"
#include "Common/Screen.h"
#include "Platform/Gfx.h"

struct CanvasBackground {
    // The fragment-stage uniform block: 64 bytes.
    struct Uniforms {
        int32_t screen[2] = {};
        float translate[2] = {};
        float scale[2] = {};
        float unused0[2] = {};
        float bg[4] = {};
        float size = 0.0f;          // cell size in world units
        float unused1[3] = {};
    };

    sg_pipeline pipeline;
    sg_shader shader;
    sg_bindings bindings;           // vertex buffer 0, index buffer

    void init(const sg_shader_desc* shader);
    // Fills the whole screen with the checkerboard; call inside a render pass.
    void render(const Screen& screen, const Canvas& canvas);
    void destroy();
};

static_assert(sizeof(CanvasBackground::Uniforms) == 64);

// The uniform block for a screen and a canvas.
CanvasBackground::Uniforms CanvasBackgroundUniforms(const Screen& screen, const Canvas& canvas);
