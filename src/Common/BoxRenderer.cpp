/*
 * Batches rounded boxes into one draw call per frame. draw only queues a box, up to capacity.
 * render expands each queued box into four vertices, each carrying all of the box's parameters,
 * writes them to the vertex buffer, draws six indices per box from the fixed index buffer and
 * empties the queue. init must run first, because it bounds capacity and sizes the buffers to it.
 */
#include "Common/BoxRenderer.h"
#include "Common/Shaders.h"

#include "Common/Log.h"
#include "Common/SpriteRenderer.h"

#include <algorithm>
#include <cstddef>

namespace {

// 16-bit indices reach 16384 quads.
constexpr int MaxBoxes = 16384;

// Uniform block 0 holds the screen size in pixels, padded to 16 bytes.
struct BoxUniforms {
    int32_t screen[2] = {};
    int32_t unused[2] = {};
};

} // namespace

void AppendBoxVertices(const BoxRenderer::Box& box, std::vector<BoxRenderer::BoxVertex>& vertices)
{
    const float w = box.size.x;
    const float h = box.size.y;
    const float g = box.glow.x;
    // Corners are relative to box.position and pushed out by glow.x on every side: a 100 x 40 box
    // with glow 8 spans (-8, -8) to (108, 48). Only glow.x widens the quad, but both glow values
    // reach the shader.
    const Vector2 corners[4] = {{-g, h + g}, {w + g, h + g}, {w + g, -g}, {-g, -g}};
    for (const Vector2& c : corners) {
        BoxRenderer::BoxVertex v;
        v.vertex[0] = c.x;
        v.vertex[1] = c.y;
        // Every vertex carries the whole box, which lets one interleaved vertex buffer describe
        // all the boxes.
        v.in_position[0] = box.position.x;
        v.in_position[1] = box.position.y;
        v.in_size[0] = w;
        v.in_size[1] = h;
        v.in_cornerRadius = box.cornerRadius;
        v.in_borderWidth = box.borderWidth;
        v.in_fillColor = box.fillColor;
        v.in_borderColor = box.borderColor;
        v.in_glow[0] = box.glow.x;
        v.in_glow[1] = box.glow.y;
        vertices.push_back(v);
    }
}

void BoxRenderer::init(const sg_shader_desc* shaderDesc)
{
    // A capacity of 20000 is logged and clamped to 16384, and -5 is clamped to 0.
    if (capacity > MaxBoxes || capacity < 0) {
        Log::error("Box renderer capacity {} is outside 0 .. {}; it holds {}", capacity, MaxBoxes,
                   std::clamp(capacity, 0, MaxBoxes));
        capacity = std::clamp(capacity, 0, MaxBoxes);
    }
    boxes.clear();
    // Reserved once so that draw and render do not grow the vectors while they stay within
    // capacity.
    boxes.reserve(size_t(capacity));
    vertices.clear();
    vertices.reserve(size_t(capacity) * 4);
    overflowReported = false;

    // capacity is at most 16384 here, so it fits uint16_t.
    const std::vector<uint16_t> indices = QuadIndices(uint16_t(capacity));

    sg_buffer_desc vd;
    vd.size = size_t(capacity) * 4 * sizeof(BoxVertex);
    vd.usage.vertex_buffer = true;
    // Streamed, because render rewrites its content on every frame that has boxes.
    vd.usage.stream_update = true;
    vd.label = "box-vertices";
    bindings.vertex_buffers[0] = sg_make_buffer(vd);

    sg_buffer_desc id;
    id.size = indices.size() * sizeof(uint16_t);
    id.usage.index_buffer = true;
    id.usage.immutable = true;
    id.data = {indices.data(), id.size};
    id.label = "box-indices";
    bindings.index_buffer = sg_make_buffer(id);

    shader = sg_make_shader(shaderDesc);

    sg_pipeline_desc pd;
    pd.shader = shader;
    pd.layout.buffers[0].stride = sizeof(BoxVertex);
    // All attributes interleave in buffer 0 at their BoxVertex offsets, and colours are four bytes
    // read as 0..1.
    pd.layout.attrs[0] = {0, int(offsetof(BoxVertex, vertex)), SG_VERTEXFORMAT_FLOAT2};
    pd.layout.attrs[1] = {0, int(offsetof(BoxVertex, in_position)), SG_VERTEXFORMAT_FLOAT2};
    pd.layout.attrs[2] = {0, int(offsetof(BoxVertex, in_size)), SG_VERTEXFORMAT_FLOAT2};
    pd.layout.attrs[3] = {0, int(offsetof(BoxVertex, in_cornerRadius)), SG_VERTEXFORMAT_FLOAT};
    pd.layout.attrs[4] = {0, int(offsetof(BoxVertex, in_borderWidth)), SG_VERTEXFORMAT_FLOAT};
    pd.layout.attrs[5] = {0, int(offsetof(BoxVertex, in_fillColor)), SG_VERTEXFORMAT_UBYTE4N};
    pd.layout.attrs[6] = {0, int(offsetof(BoxVertex, in_borderColor)), SG_VERTEXFORMAT_UBYTE4N};
    pd.layout.attrs[7] = {0, int(offsetof(BoxVertex, in_glow)), SG_VERTEXFORMAT_FLOAT2};
    SetBatchedDrawState(pd);
    pd.label = "box-pipeline";
    pipeline = sg_make_pipeline(pd);
}

void BoxRenderer::draw(const Box& box)
{
    if (boxes.size() >= size_t(capacity)) {
        // The overflow is reported once per init, because overflowReported is cleared only there.
        if (!overflowReported)
            Log::error("Box renderer is full at {} boxes in one frame; the boxes beyond are not drawn", capacity);
        overflowReported = true;
        return;
    }
    boxes.push_back(box);
}

void BoxRenderer::render(const Screen& screen)
{
    // With nothing queued, neither the buffer nor the pipeline is touched.
    if (boxes.empty())
        return;
    vertices.clear();
    for (const Box& box : boxes)
        AppendBoxVertices(box, vertices);
    sg_write_buffer_transient(bindings.vertex_buffers[0],
                              sg_range{vertices.data(), vertices.size() * sizeof(BoxVertex)});
    const BoxUniforms uniforms{{int32_t(screen.size.x), int32_t(screen.size.y)}, {0, 0}};
    sg_apply_pipeline(pipeline);
    sg_apply_uniforms(0, SG_RANGE(uniforms));
    sg_apply_bindings(bindings);
    // Six indices per box, so 100 boxes draw 600.
    sg_draw(0, int(boxes.size() * 6), 1);
    // Cleared so that the next frame starts with no queued boxes.
    boxes.clear();
}

void BoxRenderer::destroy()
{
    sg_destroy_buffer(bindings.vertex_buffers[0]);
    sg_destroy_buffer(bindings.index_buffer);
    sg_destroy_pipeline(pipeline);
    sg_destroy_shader(shader);
    bindings = {};
    pipeline = {};
    shader = {};
    // The handles are reset but capacity is kept, so init can be called again.
    boxes.clear();
}
