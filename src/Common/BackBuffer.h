// The back buffer: the off-screen colour image every frame is drawn into,
// presented as one quad over the window's content area through the grading
// shader (colour look-up table, saturation, brightness, crop). The window's
// clear colour shows in the bars around the quad.
#pragma once

#include "Common/ColorLUT.h"
#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include <array>
#include <filesystem>

// The off-screen pass action: colour cleared to opaque black, depth cleared
// and not stored.
sg_pass_action OffscreenPassAction();

// The quad's corners in [0, 1] window coordinates for the pillarbox (x) and
// letterbox (y) fractions, in triangle-strip order.
std::array<float, 8> ContentQuad(Vector2 fractions);

struct BackBuffer {
    sg_pipeline pipeline;
    sg_bindings bindings;          // buffers: 0 texture coordinates, 1 quad; views: 0 frame, 1 table; sampler 0
    sg_pass_action action = OffscreenPassAction();
    sg_attachments attachments;    // colour 0: the attachment view of image
    sg_image image;                // the off-screen colour image
    IVector2 imageSize;            // its pixels
    sg_shader shader;
    float brightness = 1.0f;       // scales colour and alpha
    float saturation = 1.0f;       // 0: grey, 1: as drawn
    float crop = 0.0f;             // fraction of the height blacked out at the top and at the bottom
    std::array<float, 8> quad = {}; // corner positions, [0, 1] window coordinates
    bool quadDirty = true;         // quad must be uploaded before the next draw
    ColorLUT lut;

    // Shader, pipeline, buffers, sampler and the identity table. Once, before
    // the first resize.
    void init();
    // (Re)creates the image for contentSize points at display scale `scale`
    // and places the quad by (pillarbox, letterbox) fractions.
    void resize(Vector2 contentSize, float scale, Vector2 fractions);
    // Draws the graded quad into the current pass.
    void render();
    // Whether presenting would show the picture as drawn on a window of
    // `window` pixels: the grading changes no colour (brightness and
    // saturation 1, no crop, the identity table) and the image covers the
    // window pixel for pixel. A frame may then be drawn straight into the
    // window, which spares the software renderers a full-screen pass.
    bool showsAsDrawn(IVector2 window) const;
    // Copies the image as drawn, ungraded, into the current pass: a picture
    // kept from an earlier frame.
    void copyIntoPass() const;
    void loadIdentityColorLUT();
    void loadColorLUT(const std::filesystem::path& path, IVector2 size, int count, int index);
    // Remakes view 1 for the table's current image.
    void bindColorLUT();
    // Releases every GPU object the back buffer made.
    void destroy();
};
