/*
 * Draws the checkerboard as one screen-filling quad whose fragment shader reads the view from a
 * uniform block. init makes the immutable buffers, the shader and the pipeline that render binds
 * on each call, and destroy releases them.
 */
#include "Common/CanvasBackground.h"
#include "Common/Shaders.h"

namespace {

// The corners in clip units and the quad's indices.
constexpr float Corners[8] = {1.0f, -1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// Two triangles, 2-1-0 and 0-3-2, cover the clip square.
constexpr uint16_t Indices[6] = {2, 1, 0, 0, 3, 2};

} // namespace

CanvasBackground::Uniforms CanvasBackgroundUniforms(const Screen& screen, const Canvas& canvas)
{
    CanvasBackground::Uniforms u;
    // The screen size is truncated to whole units.
    u.screen[0] = int32_t(screen.size.x);
    u.screen[1] = int32_t(screen.size.y);
    // The view folds into one translate and one scale: the shake offset adds to the canvas offset,
    // and half of the shaken screen size is subtracted.
    const Vector2 translate = canvas.offset + canvas.shakeOffset - screen.size * canvas.shakeZoom / 2.0f;
    u.translate[0] = translate.x;
    u.translate[1] = translate.y;
    u.scale[0] = canvas.zoom * canvas.shakeZoom;
    u.scale[1] = canvas.zoom * canvas.shakeZoom;
    u.bg[0] = 0.229f;
    u.bg[1] = 0.268f;
    u.bg[2] = 0.3f;
    u.bg[3] = 1.0f;
    u.size = 32.0f;
    return u;
}

void CanvasBackground::init(const sg_shader_desc* shaderDesc)
{
    sg_buffer_desc vd;
    vd.size = sizeof Corners;
    vd.usage.vertex_buffer = true;
    vd.usage.immutable = true;
    vd.data = SG_RANGE(Corners);
    vd.label = "canvas-vertices";
    bindings.vertex_buffers[0] = sg_make_buffer(vd);

    sg_buffer_desc id;
    id.size = sizeof Indices;
    id.usage.index_buffer = true;
    id.usage.immutable = true;
    id.data = SG_RANGE(Indices);
    id.label = "canvas-indices";
    bindings.index_buffer = sg_make_buffer(id);

    shader = sg_make_shader(shaderDesc);

    sg_pipeline_desc pd;
    pd.shader = shader;
    // Each vertex is two floats, 8 bytes, at attribute 0.
    pd.layout.buffers[0].stride = 8;
    pd.layout.attrs[0] = {0, 0, SG_VERTEXFORMAT_FLOAT2};
    SetBatchedDrawState(pd);
    pd.label = "canvas-pipeline";
    pipeline = sg_make_pipeline(pd);
}

void CanvasBackground::render(const Screen& screen, const Canvas& canvas)
{
    const Uniforms uniforms = CanvasBackgroundUniforms(screen, canvas);
    sg_apply_pipeline(pipeline);
    sg_apply_uniforms(0, SG_RANGE(uniforms));
    sg_apply_bindings(bindings);
    // Six indices and one instance draw the whole quad.
    sg_draw(0, 6, 1);
}

void CanvasBackground::destroy()
{
    sg_destroy_buffer(bindings.vertex_buffers[0]);
    sg_destroy_buffer(bindings.index_buffer);
    sg_destroy_pipeline(pipeline);
    sg_destroy_shader(shader);
    // The handles are zeroed so the struct keeps none that point to destroyed resources.
    bindings = {};
    pipeline = {};
    shader = {};
}
