// Rounded boxes with a border and an outer glow, shaded per pixel from a
// signed distance and batched like sprites.
#pragma once

#include "Common/Screen.h"
#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include <vector>

struct BoxRenderer {
    struct Box {
        Vector2 position;          // top-left corner, logical units
        Vector2 size;
        float cornerRadius = 0.0f; // the shader uses twice this value
        float borderWidth = 0.0f;  // the shader uses twice this value
        Color fillColor;
        Color borderColor;         // border and glow
        Vector2 glow;              // x: distance in units (0: none), y: strength
    };

    // One corner: every field of its box and the corner's offset from the
    // box's top-left corner. 48 bytes.
    struct BoxVertex {
        float vertex[2] = {};
        float in_position[2] = {};
        float in_size[2] = {};
        float in_cornerRadius = 0.0f;
        float in_borderWidth = 0.0f;
        Color in_fillColor;
        Color in_borderColor;
        float in_glow[2] = {};
    };

    sg_pipeline pipeline;
    sg_shader shader;
    sg_bindings bindings;          // vertex buffer 0, index buffer
    int capacity = 128;            // boxes per frame
    bool overflowReported = false; // an overflow has been logged once
    std::vector<Box> boxes;        // this frame's boxes
    std::vector<BoxVertex> vertices;

    void init(const sg_shader_desc* shader);
    // Queues a box; beyond `capacity` in one frame it is dropped (logged once).
    void draw(const Box& box);
    // Draws and empties this frame's boxes; call inside a render pass.
    void render(const Screen& screen);
    void destroy();
};

static_assert(sizeof(BoxRenderer::BoxVertex) == 48);

// The four corners of a box, reaching the glow distance beyond it on every side.
void AppendBoxVertices(const BoxRenderer::Box& box, std::vector<BoxRenderer::BoxVertex>& vertices);
