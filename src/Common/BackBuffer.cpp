/*
 * Draws the off-screen frame image into the current pass as one textured quad. A fixed buffer of
 * texture coordinates and a second buffer of corner positions feed a triangle strip through the
 * grading shader. init builds the pipeline, sampler and identity table. resize remakes the image
 * and both views on it and marks the quad for upload, and render uploads the quad when it is
 * marked and then draws. Loading a table remakes view 1, and destroy releases everything.
 */
#include "Common/BackBuffer.h"

#include "Common/Shaders.h"

namespace {

// The texture coordinates of the strip's corners.
constexpr float QuadUVs[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};

// Sent as uniform block 0 on every draw; unused pads it to four floats.
struct GradingUniforms {
    float brightness = 1.0f;
    float saturation = 1.0f;
    float crop = 0.0f;
    float unused = 0.0f;
};

} // namespace

sg_pass_action OffscreenPassAction()
{
    sg_pass_action action;
    action.colors[0].load_action = SG_LOADACTION_CLEAR;
    action.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    action.depth.load_action = SG_LOADACTION_CLEAR;
    action.depth.store_action = SG_STOREACTION_DONTCARE;
    return action;
}

std::array<float, 8> ContentQuad(Vector2 f)
{
    // Each side is inset by its fraction. Fractions (0.1, 0) give corners (0.1, 0), (0.9, 0),
    // (0.1, 1), (0.9, 1), in the same order as QuadUVs.
    return {f.x, f.y, 1.0f - f.x, f.y, f.x, 1.0f - f.y, 1.0f - f.x, 1.0f - f.y};
}

void BackBuffer::init()
{
    shader = sg_make_shader(fsq_shader_desc(sg_query_backend()));

    sg_pipeline_desc pd;
    pd.shader = shader;
    // Attribute 0 reads texture coordinates from buffer 0, and attribute 1 reads corner positions
    // from buffer 1.
    pd.layout.attrs[0] = {0, 0, SG_VERTEXFORMAT_FLOAT2};
    pd.layout.attrs[1] = {1, 0, SG_VERTEXFORMAT_FLOAT2};
    pd.depth.pixel_format = SG_PIXELFORMAT_NONE;
    pd.primitive_type = SG_PRIMITIVETYPE_TRIANGLE_STRIP;
    pd.index_type = SG_INDEXTYPE_NONE;
    pd.cull_mode = SG_CULLMODE_NONE;
    pd.label = "fsq pipeline";
    pipeline = sg_make_pipeline(pd);

    sg_buffer_desc uvDesc;
    uvDesc.size = sizeof QuadUVs;
    uvDesc.usage.vertex_buffer = true;
    uvDesc.usage.immutable = true;
    uvDesc.data = SG_RANGE(QuadUVs);
    uvDesc.label = "fsq uv0";
    bindings.vertex_buffers[0] = sg_make_buffer(uvDesc);

    sg_buffer_desc quadDesc;
    quadDesc.size = sizeof quad;
    quadDesc.usage.vertex_buffer = true;
    // Dynamic, because render rewrites it only after resize has changed the quad.
    quadDesc.usage.dynamic_update = true;
    quadDesc.label = "fsq quad vertices";
    bindings.vertex_buffers[1] = sg_make_buffer(quadDesc);

    sg_sampler_desc sd;
    // Linear filtering scales the image to the quad's pixels, and clamping stops the edges from
    // sampling the opposite side.
    sd.min_filter = SG_FILTER_LINEAR;
    sd.mag_filter = SG_FILTER_LINEAR;
    sd.wrap_u = SG_WRAP_CLAMP_TO_EDGE;
    sd.wrap_v = SG_WRAP_CLAMP_TO_EDGE;
    bindings.samplers[0] = sg_make_sampler(sd);

    loadIdentityColorLUT();
}

void BackBuffer::resize(Vector2 contentSize, float scale, Vector2 fractions)
{
    // The old attachment view and image are released before they are remade for the new size.
    sg_destroy_view(attachments.colors[0]);
    sg_destroy_image(image);

    sg_image_desc id;
    id.usage.color_attachment = true;
    // Truncated to whole pixels: content of 640 x 360 at scale 2 gives 1280 x 720.
    id.width = int(contentSize.x * scale);
    id.height = int(contentSize.y * scale);
    id.sample_count = 1;
    id.label = "fsq color image";
    image = sg_make_image(id);
    imageSize = {id.width, id.height};

    sg_view_desc attachment;
    attachment.color_attachment.image = image;
    attachment.label = "fsq color attachment";
    attachments.colors[0] = sg_make_view(attachment);

    // View 0 samples the same image that the attachment draws into.
    sg_destroy_view(bindings.views[0]);
    sg_view_desc texture;
    texture.texture.image = image;
    texture.label = "fsq color image";
    bindings.views[0] = sg_make_view(texture);

    quad = ContentQuad(fractions);
    quadDirty = true;
}

void BackBuffer::render()
{
    if (quadDirty) {
        sg_update_buffer(bindings.vertex_buffers[1], sg_range{quad.data(), sizeof quad});
        quadDirty = false;
    }
    const GradingUniforms uniforms{brightness, saturation, crop, 0.0f};
    sg_apply_pipeline(pipeline);
    sg_apply_bindings(bindings);
    sg_apply_uniforms(0, SG_RANGE(uniforms));
    sg_draw(0, 4, 1);
}

bool BackBuffer::showsAsDrawn(IVector2 window) const
{
    // Compared exactly, so a brightness that only comes close to 1 still counts as grading.
    const bool neutral = brightness == 1.0f && saturation == 1.0f && crop == 0.0f && lut.showsIdentity();
    // ContentQuad of zero fractions covers the whole window.
    return neutral && quad == ContentQuad({0.0f, 0.0f}) && imageSize == window;
}

void BackBuffer::copyIntoPass() const
{
    Platform_CopyImageIntoPass(image);
}

void BackBuffer::loadIdentityColorLUT()
{
    lut.identity();
    bindColorLUT();
}

void BackBuffer::loadColorLUT(const std::filesystem::path& path, IVector2 size, int count, int index)
{
    lut.load(path, size, count, index);
    bindColorLUT();
}

void BackBuffer::bindColorLUT()
{
    // The old view points at the table's previous image, so it is released and a view of lut.image
    // is made.
    sg_destroy_view(bindings.views[1]);
    sg_view_desc d;
    d.texture.image = lut.image;
    d.label = "fsq colour lut";
    bindings.views[1] = sg_make_view(d);
}

void BackBuffer::destroy()
{
    sg_destroy_pipeline(pipeline);
    sg_destroy_shader(shader);
    sg_destroy_view(attachments.colors[0]);
    sg_destroy_view(bindings.views[0]);
    sg_destroy_image(image);
    sg_destroy_buffer(bindings.vertex_buffers[0]);
    sg_destroy_buffer(bindings.vertex_buffers[1]);
    sg_destroy_sampler(bindings.samplers[0]);
    sg_destroy_view(bindings.views[1]);
    lut.destroy();
    pipeline = {};
    shader = {};
    image = {};
    imageSize = {};
    attachments = {};
    // Handles return to their defaults, and quadDirty is set so that a later init and resize
    // upload the quad again. The grading values and the pass action are kept.
    bindings = {};
    quadDirty = true;
}
