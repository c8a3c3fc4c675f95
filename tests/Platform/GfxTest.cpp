/*
 * Checks the graphics layer by running sg_* calls inside RunGfxFrame, drawing into the window's
 * swapchain or an offscreen image, reading the result back with Platform_ReadPixels and comparing
 * pixels with NearColor and PixelAt. Shaders are GLSL 330 sources whose descriptions tie
 * attributes to slots by name and uniforms to byte offsets inside numbered blocks, and the
 * pipeline layouts and uniform data must match those descriptions exactly. Besides pixels, each
 * test inspects the error log through GfxErrorsText, GfxErrorMentions and GfxMessages: an empty
 * text means no call was refused, and the failure tests look for the wording of a specific
 * refusal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AppHarness.h"

namespace {

// Every read-back of the window returns W * H * 4 bytes, one RGBA pixel each, which the size
// assertions check before any PixelAt.
constexpr int W = 64;  // the test window's size in pixels
constexpr int H = 64;

// Opaque black, what the window reads back as after a clear to {0, 0, 0, 1}.
const Rgba Black{0, 0, 0, 255};

// Clears colour attachment 0 to the given colour and targets the window's swapchain; an offscreen
// pass instead sets attachments and skips sglue_swapchain.
sg_pass SwapchainPass(sg_color clear)
{
    sg_pass pass;
    pass.action.colors[0].load_action = SG_LOADACTION_CLEAR;
    pass.action.colors[0].clear_value = clear;
    pass.swapchain = sglue_swapchain();
    pass.label = "test swapchain pass";
    return pass;
}

// ---------------------------------------------------------------- shaders

// Sprite-like: pixel positions, texel-edge coordinates as normalised shorts,
// the array layer as an integer attribute, a normalised byte colour.
const char* const spriteVS = R"(#version 330
uniform ivec2 texsize;
uniform ivec2 screen;
in vec2 position;
in vec2 texcoord_uv;
in int texcoord_w;
in vec4 vertex_color;
out vec3 uv;
out vec4 color;
void main() {
    gl_Position = vec4(position / vec2(screen) * 2.0 - 1.0, 0.0, 1.0);
    uv = vec3(texcoord_uv * 32767.0 / vec2(texsize), float(texcoord_w));
    color = vertex_color;
})";

// Multiplies the array-texture sample by the vertex colour, so a white texel shows the vertex
// colour unchanged.
const char* const spriteFS = R"(#version 330
uniform sampler2DArray tex_smp;
in vec3 uv;
in vec4 color;
out vec4 frag;
void main() { frag = texture(tex_smp, uv) * color; })";

// Attribute slots 0 to 3 here must line up with pipeline layout attrs 0 to 3. Uniform block 0
// holds two ivec2 values, texsize at byte 0 and screen at byte 8, for 16 bytes in all; the draw
// supplies it as four int32. The texture-sampler pair joins view 0 and sampler 0 under the GLSL
// name tex_smp.
sg_shader_desc SpriteShaderDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = spriteVS;
    d.fragment_func.source = spriteFS;
    d.attrs[0].glsl_name = "position";
    d.attrs[1].glsl_name = "texcoord_uv";
    d.attrs[2].glsl_name = "texcoord_w";
    d.attrs[3].glsl_name = "vertex_color";
    d.uniform_blocks[0].stage = SG_SHADERSTAGE_VERTEX;
    d.uniform_blocks[0].size = 16;
    d.uniform_blocks[0].glsl_uniforms[0] = {"texsize", SG_UNIFORMTYPE_INT2, 0, 0};
    d.uniform_blocks[0].glsl_uniforms[1] = {"screen", SG_UNIFORMTYPE_INT2, 8, 0};
    d.views[0].texture = {SG_SHADERSTAGE_FRAGMENT, SG_IMAGETYPE_ARRAY, SG_IMAGESAMPLETYPE_FLOAT};
    d.samplers[0] = {SG_SHADERSTAGE_FRAGMENT, SG_SAMPLERTYPE_FILTERING};
    d.texture_sampler_pairs[0] = {SG_SHADERSTAGE_FRAGMENT, 0, 0, "tex_smp"};
    d.label = "test sprite shader";
    return d;
}

// A quad in clip space from vec2 positions, moved by a vertex-stage uniform
// and coloured by fragment-stage uniforms.
const char* const uniformVS = R"(#version 330
uniform vec2 shift;
in vec2 pos;
void main() { gl_Position = vec4(pos + shift, 0.0, 1.0); })";

// Magenta is the sign that the fragment block did not arrive: only with selector exactly (3, -2)
// does the output become tint.rgb * gain.
const char* const uniformFS = R"(#version 330
uniform vec4 tint;
uniform ivec2 selector;
uniform float gain;
out vec4 frag;
void main() {
    frag = selector == ivec2(3, -2) ? vec4(tint.rgb * gain, 1.0) : vec4(1.0, 0.0, 1.0, 1.0);
})";

// Lays out the fragment block as declared in UniformShaderDesc: tint at 0 to 15, selector at 16 to
// 23, gain at 24, and pad filling 28 to 31 so the size is the 32 bytes the block demands.
struct FragmentParams {
    float tint[4];
    int32_t selector[2];
    float gain;
    float pad;
};

// Block numbers, not stages, pick the slot: sg_apply_uniforms(0, ...) feeds the fragment-stage
// FragmentParams and sg_apply_uniforms(1, ...) the 8-byte vertex-stage shift.
sg_shader_desc UniformShaderDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = uniformVS;
    d.fragment_func.source = uniformFS;
    d.attrs[0].glsl_name = "pos";
    d.uniform_blocks[0].stage = SG_SHADERSTAGE_FRAGMENT;
    d.uniform_blocks[0].size = sizeof(FragmentParams);
    d.uniform_blocks[0].glsl_uniforms[0] = {"tint", SG_UNIFORMTYPE_FLOAT4, 0, 0};
    d.uniform_blocks[0].glsl_uniforms[1] = {"selector", SG_UNIFORMTYPE_INT2, 16, 0};
    d.uniform_blocks[0].glsl_uniforms[2] = {"gain", SG_UNIFORMTYPE_FLOAT, 24, 0};
    d.uniform_blocks[1].stage = SG_SHADERSTAGE_VERTEX;
    d.uniform_blocks[1].size = 8;
    d.uniform_blocks[1].glsl_uniforms[0] = {"shift", SG_UNIFORMTYPE_FLOAT2, 0, 0};
    d.label = "test uniform shader";
    return d;
}

// Full-window quad sampling a 2D texture, uv = pos / 2 + 0.5, no flip.
const char* const blitVS = R"(#version 330
in vec2 pos;
out vec2 uv;
void main() { gl_Position = vec4(pos, 0.0, 1.0); uv = pos * 0.5 + 0.5; })";

const char* const blitFS = R"(#version 330
uniform sampler2D tex_smp;
in vec2 uv;
out vec4 frag;
void main() { frag = texture(tex_smp, uv); })";

// Only the stages are set for the texture, sampler and pair; their other fields keep the
// description's defaults, unlike the array type the sprite shader asks for.
sg_shader_desc BlitShaderDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = blitVS;
    d.fragment_func.source = blitFS;
    d.attrs[0].glsl_name = "pos";
    d.views[0].texture.stage = SG_SHADERSTAGE_FRAGMENT;
    d.samplers[0].stage = SG_SHADERSTAGE_FRAGMENT;
    d.texture_sampler_pairs[0] = {SG_SHADERSTAGE_FRAGMENT, 0, 0, "tex_smp"};
    d.label = "test blit shader";
    return d;
}

// A triangle strip over the clip rectangle (x0, y0) - (x1, y1).
struct Strip {
    // Four (x, y) pairs in strip order, 32 bytes, uploaded whole by SG_RANGE.
    float v[8];
};

// Order (x0, y0), (x1, y0), (x0, y1), (x1, y1) makes a triangle strip whose two triangles share
// the diagonal and cover the rectangle; StripQuad(-1, -1, 1, 0), for example, covers the lower
// half of the target.
Strip StripQuad(float x0, float y0, float x1, float y1) { return {{x0, y0, x1, y0, x0, y1, x1, y1}}; }

// Only data is given, so the buffer is an immutable vertex buffer filled at creation;
// BufferWritesCheckUsageAndSize relies on such a buffer refusing later updates.
sg_buffer MakeStripBuffer(const Strip& quad)
{
    sg_buffer_desc d;
    d.data = SG_RANGE(quad);
    d.label = "test quad";
    return sg_make_buffer(&d);
}

// A strip pipeline with one float2 attribute.
sg_pipeline MakeStripPipeline(sg_shader shader)
{
    // No depth format, so the pipeline fits passes without a depth attachment such as the
    // offscreen target; the stride follows from the single FLOAT2 attribute.
    sg_pipeline_desc d;
    d.shader = shader;
    d.layout.attrs[0].format = SG_VERTEXFORMAT_FLOAT2;
    d.depth.pixel_format = SG_PIXELFORMAT_NONE;
    d.primitive_type = SG_PRIMITIVETYPE_TRIANGLE_STRIP;
    d.label = "test strip pipeline";
    return sg_make_pipeline(&d);
}

// Expects a pipeline built from UniformShaderDesc: the order is pipeline, bindings, both uniform
// blocks, then a 4-vertex strip draw, and uniforms applied before the pipeline would have no
// pipeline to check them against.
void DrawUniformQuad(sg_pipeline pipeline, sg_buffer quad, const FragmentParams& fp, const float shift[2])
{
    sg_apply_pipeline(pipeline);
    sg_bindings b;
    b.vertex_buffers[0] = quad;
    sg_apply_bindings(&b);
    sg_apply_uniforms(0, sg_range{&fp, sizeof fp});
    sg_apply_uniforms(1, sg_range{shift, 8});
    sg_draw(0, 4, 1);
}

// ---------------------------------------------------------------- tests

TEST(Gfx, SwapchainPassClearsToItsColour)
{
    // Each test opens with REQUIRE_DISPLAY before making any graphics call.
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    RunGfxFrame([&] {
        // The shaders are written for GLSL 330, so the GL core backend is the one they can run on.
        EXPECT_EQ(sg_query_backend(), SG_BACKEND_GLCORE);
        sg_begin_pass(SwapchainPass({0.25f, 0.5f, 0.75f, 1.0f}));
        sg_end_pass();
        sg_commit();
        // An empty image handle reads the window; the read happens after sg_commit, inside the
        // frame, while the context is current.
        pixels = Platform_ReadPixels({}, 0, 0, W, H);
    });
    ASSERT_EQ(pixels.size(), size_t(W * H * 4));
    // The clear colour {0.25, 0.5, 0.75} times 255 gives 63.75, 127.5 and 191.25, which round to
    // the expected 64, 128 and 191; two corners and an inner point show the whole window was
    // cleared.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{W - 1, H - 1}, std::pair{W / 2, H / 3}})
        EXPECT_TRUE(NearColor(PixelAt(pixels, W, x, y), {64, 128, 191, 255})) << x << "," << y;
    EXPECT_EQ(GfxErrorsText(), "");
}

#pragma pack(push, 1)
// Packing removes any padding so the fields sit at bytes 0, 8, 12 and 16, the offsets the pipeline
// layout assumes with its stride of 20.
struct SpriteVertex {
    float x, y;
    int16_t u, v;
    int32_t layer;
    uint8_t rgba[4];
};
#pragma pack(pop)
static_assert(sizeof(SpriteVertex) == 20);

// An indexed quad over the left half of the window, drawn from layer 1 of a
// 2 x 2 texture array; the right half keeps the clear colour.
TEST(Gfx, IndexedQuadSamplesTheRequestedArrayLayerThroughAllVertexFormats)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    RunGfxFrame([&] {
        // Layer 0 all red; layer 1 green, blue / yellow, white (rows bottom up).
        const uint8_t texels[2 * 2 * 4 * 2] = {
            255, 0, 0, 255,   255, 0, 0, 255,     255, 0, 0, 255,     255, 0, 0, 255,
            0, 255, 0, 255,   0, 0, 255, 255,     255, 255, 0, 255,   255, 255, 255, 255,
        };
        // Made in two steps, sg_alloc_image then sg_init_image, rather than sg_make_image, so that
        // path is covered too.
        sg_image_desc id;
        id.type = SG_IMAGETYPE_ARRAY;
        id.width = 2;
        id.height = 2;
        id.num_slices = 2;
        id.pixel_format = SG_PIXELFORMAT_RGBA8;
        id.data.mip_levels[0] = SG_RANGE(texels);
        id.label = "test array";
        const sg_image image = sg_alloc_image();
        sg_init_image(image, &id);

        sg_view_desc vd;
        vd.texture.image = image;
        const sg_view view = sg_make_view(&vd);
        sg_sampler_desc sd;
        // Nearest filtering with clamping keeps each texel a solid quadrant of the quad, so the
        // pixel checks see pure texel colours without blending between them.
        sd.min_filter = SG_FILTER_NEAREST;
        sd.mag_filter = SG_FILTER_NEAREST;
        sd.wrap_u = SG_WRAP_CLAMP_TO_EDGE;
        sd.wrap_v = SG_WRAP_CLAMP_TO_EDGE;
        const sg_sampler sampler = sg_make_sampler(&sd);

        const sg_shader shader = sg_make_shader(SpriteShaderDesc());
        sg_pipeline_desc pd;
        pd.shader = shader;
        // Equals sizeof(SpriteVertex), which the static_assert above pins to 20.
        pd.layout.buffers[0].stride = 20;
        pd.layout.attrs[0].format = SG_VERTEXFORMAT_FLOAT2;   // offsets packed: 0, 8, 12, 16
        pd.layout.attrs[1].format = SG_VERTEXFORMAT_SHORT2N;
        pd.layout.attrs[2].format = SG_VERTEXFORMAT_INT;
        pd.layout.attrs[3].format = SG_VERTEXFORMAT_UBYTE4N;
        pd.depth.pixel_format = SG_PIXELFORMAT_NONE;
        // Standard alpha blending on colour; the vertex alpha is 255, so every drawn pixel takes
        // the source colour unchanged.
        pd.colors[0].blend = {true, SG_BLENDFACTOR_SRC_ALPHA, SG_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, _SG_BLENDOP_DEFAULT,
                              SG_BLENDFACTOR_ONE, SG_BLENDFACTOR_ZERO, _SG_BLENDOP_DEFAULT};
        pd.primitive_type = SG_PRIMITIVETYPE_TRIANGLES;
        pd.index_type = SG_INDEXTYPE_UINT16;
        // Culling is off, so the winding of the index order cannot hide either triangle.
        pd.cull_mode = SG_CULLMODE_NONE;
        const sg_pipeline pipeline = sg_make_pipeline(&pd);

        // Pixel coordinates: the quad spans x 0 to 32 and the full height, and the shader maps
        // them to clip space with position / screen * 2 - 1.
        const float x0 = 0, x1 = W / 2.0f, y0 = 0, y1 = H;
        // The texel colour is multiplied by this tint: green becomes (0, 128, 0), blue stays (0,
        // 0, 255), yellow becomes (255, 128, 0) and white becomes the tint itself.
        const uint8_t c[4] = {255, 128, 255, 255};
        // u and v are whole texel counts 0 to 2; SHORT2N turns 2 into 2 / 32767, the shader
        // multiplies by 32767 and divides by texsize 2, giving 1.0 at the far edge. Layer 1
        // selects the multicoloured slice.
        const SpriteVertex vertices[4] = {
            {x0, y1, 0, 2, 1, {c[0], c[1], c[2], c[3]}},
            {x1, y1, 2, 2, 1, {c[0], c[1], c[2], c[3]}},
            {x1, y0, 2, 0, 1, {c[0], c[1], c[2], c[3]}},
            {x0, y0, 0, 0, 1, {c[0], c[1], c[2], c[3]}},
        };
        // Two triangles, 2-1-0 and 0-3-2, sharing the diagonal from vertex 0 to vertex 2.
        const uint16_t indices[6] = {2, 1, 0, 0, 3, 2};
        sg_buffer_desc vb;
        vb.size = sizeof vertices;
        // A stream buffer made with a size and no data; its contents arrive once per frame through
        // sg_write_buffer_transient.
        vb.usage.vertex_buffer = true;
        vb.usage.stream_update = true;
        vb.label = "test sprite vertices";
        const sg_buffer vertexBuffer = sg_make_buffer(&vb);
        sg_buffer_desc ib;
        ib.usage.index_buffer = true;
        ib.data = SG_RANGE(indices);
        const sg_buffer indexBuffer = sg_make_buffer(&ib);

        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        sg_write_buffer_transient(vertexBuffer, SG_RANGE(vertices));
        // texsize (2, 2) then screen (W, H): the 16 bytes uniform block 0 expects.
        const int32_t params[4] = {2, 2, W, H};
        sg_apply_pipeline(pipeline);
        sg_apply_uniforms(0, SG_RANGE(params));
        sg_bindings b;
        b.vertex_buffers[0] = vertexBuffer;
        b.index_buffer = indexBuffer;
        b.views[0] = view;
        b.samplers[0] = sampler;
        sg_apply_bindings(&b);
        sg_draw(0, 6, 1);
        sg_end_pass();
        sg_commit();
        pixels = Platform_ReadPixels({}, 0, 0, W, H);
    });
    ASSERT_EQ(pixels.size(), size_t(W * H * 4));
    // Read-back rows count up from the window's bottom, like the texture rows: (8, 16) lies in the
    // lower-left quadrant of the quad, texel (0, 0), green times the tint.
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 8, 16), {0, 128, 0, 255}));     // green x colour
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 24, 16), {0, 0, 255, 255}));    // blue
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 8, 48), {255, 128, 0, 255}));   // yellow x colour
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 24, 48), {255, 128, 255, 255}));
    // Both points lie in the right half, x 32 and beyond, which the quad never covers.
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 40, 16), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 56, 48), Black));
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST(Gfx, UniformMembersOfBothStagesReachTheShader)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    RunGfxFrame([&] {
        const sg_shader shader = sg_make_shader(UniformShaderDesc());
        const sg_pipeline pipeline = MakeStripPipeline(shader);
        // Clip-space x -1 to 0; the vertex shift of 1 moves it to 0 to 1, the right half of the
        // window.
        const sg_buffer quad = MakeStripBuffer(StripQuad(-1, -1, 0, 1));  // left half...
        const FragmentParams fp = {{0.2f, 0.4f, 0.6f, 1.0f}, {3, -2}, 0.5f, 0.0f};
        const float shift[2] = {1.0f, 0.0f};                               // ...moved to the right half
        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        DrawUniformQuad(pipeline, quad, fp, shift);
        sg_end_pass();
        sg_commit();
        pixels = Platform_ReadPixels({}, 0, 0, W, H);
    });
    ASSERT_EQ(pixels.size(), size_t(W * H * 4));
    // tint (0.2, 0.4, 0.6) times gain 0.5 gives (0.1, 0.2, 0.3), which is 25.5, 51 and 76.5 out of
    // 255, read back as 26, 51 and 77.
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 48, 32), {26, 51, 77, 255}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 16, 32), Black));
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST(Gfx, UniformDataOfTheWrongSizeIsRefused)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    RunGfxFrame([&] {
        const sg_shader shader = sg_make_shader(UniformShaderDesc());
        const sg_pipeline pipeline = MakeStripPipeline(shader);
        const sg_buffer quad = MakeStripBuffer(StripQuad(-1, -1, 1, 1));
        const float shift[2] = {0.0f, 0.0f};
        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        sg_apply_pipeline(pipeline);
        sg_bindings b;
        b.vertex_buffers[0] = quad;
        sg_apply_bindings(&b);
        // 16 bytes against the 32 the fragment block takes, so it is refused and the block stays
        // unset.
        const int32_t tooShort[4] = {3, -2, 0, 0};
        sg_apply_uniforms(0, SG_RANGE(tooShort));
        sg_apply_uniforms(1, sg_range{shift, 8});
        sg_apply_uniforms(2, sg_range{shift, 8});  // no such block
        sg_draw(0, 4, 1);
        sg_end_pass();
        sg_commit();
        pixels = Platform_ReadPixels({}, 0, 0, W, H);
    });
    EXPECT_TRUE(GfxErrorMentions("takes 32 bytes, got 16"));
    EXPECT_TRUE(GfxErrorMentions("has no uniform block 2"));
    // The fragment block was never set, so the selector stays (0, 0): magenta.
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 32, 32), {255, 0, 255, 255}));
}

// Pass 1 renders into an image (green, blue bottom half); pass 2 draws that
// image over the window without flipping it.
TEST(Gfx, OffscreenPassRendersIntoAnImageThatASecondPassSamples)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> image, window;
    RunGfxFrame([&] {
        sg_image_desc id;
        id.usage.color_attachment = true;
        id.width = 16;
        id.height = 16;
        id.label = "test target";
        const sg_image target = sg_make_image(&id);
        sg_view_desc ad;
        ad.color_attachment.image = target;
        const sg_view attachment = sg_make_view(&ad);
        sg_view_desc td;
        td.texture.image = target;
        const sg_view texture = sg_make_view(&td);
        sg_sampler_desc sd;
        sd.wrap_u = SG_WRAP_CLAMP_TO_EDGE;
        sd.wrap_v = SG_WRAP_CLAMP_TO_EDGE;
        const sg_sampler sampler = sg_make_sampler(&sd);

        const sg_pipeline solid = MakeStripPipeline(sg_make_shader(UniformShaderDesc()));
        const sg_buffer bottomHalf = MakeStripBuffer(StripQuad(-1, -1, 1, 0));
        const sg_pipeline blit = MakeStripPipeline(sg_make_shader(BlitShaderDesc()));
        const sg_buffer whole = MakeStripBuffer(StripQuad(-1, -1, 1, 1));

        // Draws into the image through its colour-attachment view; the separate texture view of
        // the same image lets the second pass sample it.
        sg_pass offscreen;
        // The green clear fills the top half of the image, which the blue draw leaves alone.
        offscreen.action.colors[0].clear_value = {0, 1, 0, 1};
        offscreen.attachments.colors[0] = attachment;
        offscreen.label = "test offscreen pass";
        sg_begin_pass(&offscreen);
        // Selector (3, -2) and gain 1 make the quad pure blue.
        const FragmentParams blue = {{0, 0, 1, 1}, {3, -2}, 1.0f, 0.0f};
        const float noShift[2] = {0, 0};
        DrawUniformQuad(solid, bottomHalf, blue, noShift);
        sg_end_pass();

        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        sg_apply_pipeline(blit);
        sg_bindings b;
        b.vertex_buffers[0] = whole;
        b.views[0] = texture;
        b.samplers[0] = sampler;
        sg_apply_bindings(&b);
        sg_draw(0, 4, 1);
        sg_end_pass();
        sg_commit();
        // Reading the image by its handle shows what the offscreen pass produced, independently of
        // the blit.
        image = Platform_ReadPixels(target, 0, 0, 16, 16);
        window = Platform_ReadPixels({}, 0, 0, W, H);
    });
    ASSERT_EQ(image.size(), size_t(16 * 16 * 4));
    ASSERT_EQ(window.size(), size_t(W * H * 4));
    EXPECT_TRUE(NearColor(PixelAt(image, 16, 8, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(NearColor(PixelAt(image, 16, 8, 13), {0, 255, 0, 255}));
    // Blue at the bottom of the window as in the image: the blit's uv = pos * 0.5 + 0.5 keeps the
    // image upright.
    EXPECT_TRUE(NearColor(PixelAt(window, W, 32, 8), {0, 0, 255, 255}));
    EXPECT_TRUE(NearColor(PixelAt(window, W, 32, 56), {0, 255, 0, 255}));
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST(Gfx, StaleHandlesAreRejectedWithoutTouchingTheirSlotsNewOwner)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> pixels;
    sg_buffer oldBuffer, newBuffer;
    // Each starts as the opposite of the expected state, so the checks fail if the frame never
    // assigns them.
    sg_resource_state oldState = SG_RESOURCESTATE_VALID, newState = SG_RESOURCESTATE_INVALID;
    RunGfxFrame([&] {
        const Strip quad = StripQuad(-1, -1, 1, 1);
        sg_buffer_desc bd;
        bd.size = sizeof quad;
        // dynamic_update with only a size: no data is needed, and sg_update_buffer is allowed
        // later.
        bd.usage.dynamic_update = true;
        oldBuffer = sg_make_buffer(&bd);
        sg_destroy_buffer(oldBuffer);
        // Destroying first frees a slot that this buffer may take, so calls through the old handle
        // must be told apart by more than the slot.
        newBuffer = sg_make_buffer(&bd);  // likely the same slot, a new generation
        sg_update_buffer(oldBuffer, SG_RANGE(quad));
        sg_destroy_buffer(oldBuffer);
        sg_update_buffer(sg_buffer{0x7fff0005u}, SG_RANGE(quad));
        oldState = sg_query_buffer_state(oldBuffer);
        newState = sg_query_buffer_state(newBuffer);

        // A destroyed pipeline is refused and its draws are skipped.
        const sg_pipeline pipeline = MakeStripPipeline(sg_make_shader(UniformShaderDesc()));
        sg_destroy_pipeline(pipeline);
        // The live buffer gets the full-window quad, so the draw would turn the window white if
        // the destroyed pipeline were not refused.
        sg_update_buffer(newBuffer, SG_RANGE(quad));
        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        const FragmentParams white = {{1, 1, 1, 1}, {3, -2}, 1.0f, 0.0f};
        const float noShift[2] = {0, 0};
        DrawUniformQuad(pipeline, newBuffer, white, noShift);
        sg_end_pass();
        sg_commit();
        pixels = Platform_ReadPixels({}, 0, 0, W, H);
    });
    // The handles differ even if the slot is shared, and the old one is a real, non-zero handle,
    // so its refusal proves the stale-handle check rather than a null one.
    EXPECT_NE(oldBuffer.id, newBuffer.id);
    EXPECT_NE(oldBuffer.id, 0u);
    EXPECT_EQ(oldState, SG_RESOURCESTATE_INVALID);
    EXPECT_EQ(newState, SG_RESOURCESTATE_VALID);
    EXPECT_TRUE(GfxErrorMentions("is not a valid buffer"));
    EXPECT_TRUE(GfxErrorMentions("is not a live handle"));
    EXPECT_TRUE(GfxErrorMentions("is not valid; draws are skipped"));
    // Black shows the white full-window quad was never drawn.
    EXPECT_TRUE(NearColor(PixelAt(pixels, W, 32, 32), Black));
}

TEST(Gfx, BufferWritesCheckUsageAndSize)
{
    REQUIRE_DISPLAY();
    RunGfxFrame([&] {
        const uint8_t big[64] = {};
        sg_buffer_desc dyn;
        dyn.size = 32;
        dyn.usage.stream_update = true;
        const sg_buffer stream = sg_make_buffer(&dyn);
        // 64 bytes into a 32-byte buffer is refused with the sizes named.
        sg_write_buffer_transient(stream, SG_RANGE(big));
        EXPECT_TRUE(GfxErrorMentions("64 bytes do not fit into 32"));

        sg_buffer_desc imm;
        imm.data = SG_RANGE(big);
        // Made with data only, so immutable; the handle is not kept because only the refusal
        // matters.
        sg_update_buffer(sg_make_buffer(&imm), SG_RANGE(big));
        EXPECT_TRUE(GfxErrorMentions("the buffer is immutable"));

        // Clearing the log makes the following empty-text check see only messages from the calls
        // after it.
        GfxMessages().clear();
        sg_write_buffer_transient(stream, sg_range{big, 32});
        EXPECT_EQ(GfxErrorsText(), "");
        // A second write into the same stream buffer before sg_commit is refused.
        sg_write_buffer_transient(stream, sg_range{big, 32});
        EXPECT_TRUE(GfxErrorMentions("updated twice in one frame"));
        GfxMessages().clear();
        // sg_commit ends the frame, which allows one more write, here of 16 bytes, under the
        // 32-byte size.
        sg_commit();
        sg_write_buffer_transient(stream, sg_range{big, 16});  // a new frame
        EXPECT_EQ(GfxErrorsText(), "");
    });
}

// Descriptions that cannot work leave a handle in the FAILED state and log why.
TEST(Gfx, BadDescriptionsFailWithALoggedReason)
{
    REQUIRE_DISPLAY();
    // reason is both the failure label and the text the log must contain; make builds the resource
    // and returns its state.
    struct Case {
        const char* reason;
        std::function<sg_resource_state()> make;
    };
    const uint8_t pixels[16] = {};
    const std::vector<Case> cases = {
        {"an immutable buffer needs data",
         [] { return sg_query_buffer_state(sg_make_buffer(sg_buffer_desc{.size = 16})); }},
        {"size is 0", [] { return sg_query_buffer_state(sg_make_buffer(sg_buffer_desc{})); }},
        {"16 bytes of data where 64 are expected",
         [&] {
             // 4 x 4 pixels at 4 bytes each need 64 bytes, but pixels holds 16.
             sg_image_desc d;
             d.width = 4;
             d.height = 4;
             d.data.mip_levels[0] = SG_RANGE(pixels);
             return sg_query_image_state(sg_make_image(&d));
         }},
        {"only 2D and array images",
         [&] {
             sg_image_desc d;
             d.type = SG_IMAGETYPE_CUBE;
             d.width = 2;
             d.height = 2;
             d.data.mip_levels[0] = SG_RANGE(pixels);
             return sg_query_image_state(sg_make_image(&d));
         }},
        {"was not made as a colour attachment",
         [&] {
             // The image is made without usage.color_attachment, so a colour-attachment view of it
             // must fail.
             sg_image_desc d;
             d.width = 2;
             d.height = 2;
             d.data.mip_levels[0] = SG_RANGE(pixels);
             sg_view_desc v;
             v.color_attachment.image = sg_make_image(&d);
             return sg_query_view_state(sg_make_view(&v));
         }},
        {"does not compile",
         [] {
             sg_shader_desc d = UniformShaderDesc();
             d.fragment_func.source = "#version 330\nvoid main() { this is not glsl }";
             return sg_query_shader_state(sg_make_shader(&d));
         }},
        {"lies outside its",
         [] {
             sg_shader_desc d = UniformShaderDesc();
             // A 4-byte float at offset 30 would end at byte 34, past the 32-byte block.
             d.uniform_blocks[0].glsl_uniforms[2].offset = 30;
             return sg_query_shader_state(sg_make_shader(&d));
         }},
        {"is not a valid shader",
         [] { return sg_query_pipeline_state(MakeStripPipeline(sg_shader{12345})); }},
    };
    // The makers run inside the frame, where the graphics context exists; pixels is captured by
    // reference and outlives the loop.
    RunGfxFrame([&] {
        for (const Case& c : cases) {
            // Cleared per case so GfxErrorMentions matches only that case's own messages.
            GfxMessages().clear();
            EXPECT_EQ(c.make(), SG_RESOURCESTATE_FAILED) << c.reason;
            EXPECT_TRUE(GfxErrorMentions(c.reason)) << c.reason << "; logged: " << GfxErrorsText();
        }
    });
}

TEST(Gfx, DynamicImageUpdatesReplaceItsPixels)
{
    REQUIRE_DISPLAY();
    std::vector<uint8_t> before;
    RunGfxFrame([&] {
        sg_image_desc d;
        // A dynamic image made without initial data; its pixels come from sg_update_image.
        d.usage.dynamic_update = true;
        d.width = 2;
        d.height = 1;
        d.label = "test lut";
        const sg_image image = sg_make_image(&d);
        // Two RGBA pixels, 8 bytes, the exact size a 2 x 1 image needs.
        const uint8_t first[8] = {10, 20, 30, 40, 50, 60, 70, 80};
        sg_image_data data;
        data.mip_levels[0] = SG_RANGE(first);
        sg_update_image(image, &data);
        // Show it by drawing it over the window.
        const sg_pipeline blit = MakeStripPipeline(sg_make_shader(BlitShaderDesc()));
        const sg_buffer whole = MakeStripBuffer(StripQuad(-1, -1, 1, 1));
        sg_view_desc vd;
        vd.texture.image = image;
        sg_bindings b;
        b.vertex_buffers[0] = whole;
        b.views[0] = sg_make_view(&vd);
        // A sampler with every field at its default.
        b.samplers[0] = sg_make_sampler(sg_sampler_desc{});
        sg_begin_pass(SwapchainPass({0, 0, 0, 1}));
        sg_apply_pipeline(blit);
        sg_apply_bindings(&b);
        sg_draw(0, 4, 1);
        sg_end_pass();
        sg_commit();
        // Only the bottom row, W pixels of 4 bytes each, is read back.
        before = Platform_ReadPixels({}, 0, 0, W, 1);

        const uint8_t wrongSize[4] = {};
        data.mip_levels[0] = SG_RANGE(wrongSize);
        // 4 bytes for an image needing 8 is refused; the update comes after the read, so the
        // read-back shows the first data.
        sg_update_image(image, &data);
        EXPECT_TRUE(GfxErrorMentions("4 bytes of data where 8 are expected"));
    });
    ASSERT_EQ(before.size(), size_t(W * 4));
    // The window has no alpha channel: alpha reads back as 255.
    EXPECT_TRUE(NearColor(PixelAt(before, W, 4, 0), {10, 20, 30, 255}));
    EXPECT_TRUE(NearColor(PixelAt(before, W, W - 4, 0), {50, 60, 70, 255}));
}

} // namespace
