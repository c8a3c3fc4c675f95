// A sprite pass's leading tiled layer kept drawn over black in an image of
// the pass's size. A layer that stays put from frame to frame (the campaign
// map's picture, a screen's backdrop: see IsStillLayer) is then copied in
// pixel for pixel instead of sampled, filtered and written again: the
// software renderers copy a full window in about half the time they take to
// magnify a picture over it.
#pragma once

#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include <cstdint>
#include <vector>

struct KeptLayer {
    // A layer covering less of the screen than this is drawn as ever: the
    // copy always fills the whole pass.
    static constexpr float MinimumCover = 0.5f;

    std::vector<uint8_t> vertices; // the layer's vertices as last drawn
    std::vector<uint8_t> uniforms; // and the uniform block they were drawn with
    IVector2 size;                 // pixels of the pass it was drawn in
    bool repeated = false;         // drawn the same in two frames in a row: worth an image
    bool made = false;             // image holds the layer over black, at `size`
    sg_image image;                // colour attachment of `size` pixels
    sg_view attachment;
    sg_buffer buffer;              // `vertices` for drawing the image

    // Whether the image shows the layer of these vertex bytes drawn with
    // these uniform bytes in a pass of `target` pixels.
    bool shows(sg_range layer, sg_range block, IVector2 target) const;
    // The layer was drawn: remembered, and marked for an image when it is
    // the one drawn last time and covers at least MinimumCover of the
    // screen (`cover`). An image of another layer is released.
    void note(sg_range layer, sg_range block, IVector2 target, float cover);
    bool wanted() const { return repeated && !made; }
    // Draws the remembered layer of `quads` quads into a new image, outside
    // any render pass, with the pass's unblended pipeline and its bindings
    // (whose vertex buffer gives way to the layer's own).
    void make(sg_pipeline overClear, const sg_bindings& bindings, int quads);
    void destroy();
};
