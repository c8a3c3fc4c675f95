/*
 * Decides when a sprite pass's leading layer can be replaced by a stored image, and builds that
 * image. note compares each frame's vertex bytes, uniform bytes and target size with the copies
 * kept from the last frame. shows tells whether the current image matches, make renders the kept
 * copies into a new image, and destroy releases the image, view and buffer together.
 */
#include "Common/KeptLayer.h"

#include "Common/BackBuffer.h"

#include <cstring>

namespace {

bool SameBytes(const std::vector<uint8_t>& kept, sg_range r)
{
    // Lengths must match; two empty ranges compare equal without calling memcmp.
    return kept.size() == r.size && (r.size == 0 || std::memcmp(kept.data(), r.ptr, r.size) == 0);
}

void Assign(std::vector<uint8_t>& kept, sg_range r)
{
    const auto* bytes = static_cast<const uint8_t*>(r.ptr);
    kept.assign(bytes, bytes + r.size);
}

// Whether `kept` last noted this layer, drawn with this block, in a pass of `target` pixels.
bool SameLayer(const KeptLayer& kept, sg_range layer, sg_range block, IVector2 target)
{
    return target == kept.size && SameBytes(kept.uniforms, block) && SameBytes(kept.vertices, layer);
}

} // namespace

bool KeptLayer::shows(sg_range layer, sg_range block, IVector2 target) const
{
    return made && SameLayer(*this, layer, block, target);
}

void KeptLayer::note(sg_range layer, sg_range block, IVector2 target, float cover)
{
    // Compared before the copies are replaced, because the comparison reads them.
    const bool same = SameLayer(*this, layer, block, target);
    if (made && !same) destroy();
    if (!same) {
        Assign(vertices, layer);
        Assign(uniforms, block);
        size = target;
    }
    // Set only on a second identical frame: a layer covering 0.4 of the screen, or an empty one,
    // is never marked.
    repeated = same && layer.size > 0 && cover >= MinimumCover;
}

void KeptLayer::make(sg_pipeline overClear, const sg_bindings& bindings, int quads)
{
    // Any earlier image is released first, so repeated calls leave nothing behind.
    destroy();
    sg_image_desc id;
    id.usage.color_attachment = true;
    id.width = size.x;
    id.height = size.y;
    id.sample_count = 1;
    id.label = "kept layer";
    image = sg_make_image(id);
    sg_view_desc av;
    av.color_attachment.image = image;
    av.label = "kept layer attachment";
    attachment = sg_make_view(av);
    sg_buffer_desc bd;
    bd.size = vertices.size();
    bd.usage.vertex_buffer = true;
    bd.usage.immutable = true;
    bd.data = {vertices.data(), vertices.size()};
    bd.label = "kept layer vertices";
    buffer = sg_make_buffer(bd);

    sg_pass pass;
    pass.action = OffscreenPassAction();
    pass.attachments.colors[0] = attachment;
    pass.label = "kept layer pass";
    sg_begin_pass(pass);
    sg_bindings b = bindings;
    b.vertex_buffers[0] = buffer;
    sg_apply_pipeline(overClear);
    // The uniforms come from the remembered copy, so the image matches the bytes that note stored.
    sg_apply_uniforms(0, sg_range{uniforms.data(), uniforms.size()});
    sg_apply_bindings(b);
    // Six vertices per quad, so 10 quads draw 60.
    sg_draw(0, quads * 6, 1);
    sg_end_pass();
    made = true;
}

void KeptLayer::destroy()
{
    // The handles are then zeroed and made is cleared, so shows fails until the next make.
    sg_destroy_view(attachment);
    sg_destroy_image(image);
    sg_destroy_buffer(buffer);
    attachment = {};
    image = {};
    buffer = {};
    made = false;
}
