// The GPU layer: buffers, images, views, samplers, shaders, pipelines and
// passes over OpenGL 3.3 core.
//
// Sections: HANDLES | ENUMS | RESOURCE DESCRIPTIONS | PASSES AND BINDINGS |
// SETUP | FUNCTIONS
//
// Every description struct is zero-initialisable and designated-initialiser
// friendly (write the fields in declaration order); zero means "default",
// and the defaults are resolved in one place (Gfx.cpp). Resources are typed
// handles (slot index + generation) into fixed pools: id 0 is invalid, and a
// stale or unknown handle is rejected with a logged error, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>

// ============================================================== HANDLES

struct sg_buffer { uint32_t id = 0; };
struct sg_image { uint32_t id = 0; };
struct sg_view { uint32_t id = 0; };
struct sg_sampler { uint32_t id = 0; };
struct sg_shader { uint32_t id = 0; };
struct sg_pipeline { uint32_t id = 0; };

constexpr uint32_t SG_INVALID_ID = 0;
constexpr int SG_MAX_VERTEXBUFFER_BINDSLOTS = 8;
constexpr int SG_MAX_VERTEX_ATTRIBUTES = 16;
constexpr int SG_MAX_UNIFORMBLOCK_BINDSLOTS = 4;
constexpr int SG_MAX_UNIFORMBLOCK_MEMBERS = 16;
constexpr int SG_MAX_VIEW_BINDSLOTS = 8;
constexpr int SG_MAX_SAMPLER_BINDSLOTS = 8;
constexpr int SG_MAX_TEXTURE_SAMPLER_PAIRS = 8;
constexpr int SG_MAX_COLOR_ATTACHMENTS = 4;
constexpr int SG_MAX_MIPMAPS = 16;

// A pointer and a size in bytes.
struct sg_range {
    const void* ptr = nullptr;
    size_t size = 0;
};
#define SG_RANGE(x) sg_range{ &(x), sizeof(x) }

struct sg_color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// ============================================================== ENUMS

enum sg_backend {
    SG_BACKEND_GLCORE,
    SG_BACKEND_GLES3,
    SG_BACKEND_D3D11,
    SG_BACKEND_METAL_IOS,
    SG_BACKEND_METAL_MACOS,
    SG_BACKEND_METAL_SIMULATOR,
    SG_BACKEND_WGPU,
    SG_BACKEND_DUMMY,
};

enum sg_resource_state {
    SG_RESOURCESTATE_INITIAL,
    SG_RESOURCESTATE_ALLOC,    // handle reserved by sg_alloc_image, not yet initialised
    SG_RESOURCESTATE_VALID,
    SG_RESOURCESTATE_FAILED,   // creation failed; the handle stays usable for destroy
    SG_RESOURCESTATE_INVALID,  // unknown, stale or destroyed handle
};

enum sg_pixel_format {
    _SG_PIXELFORMAT_DEFAULT,   // RGBA8 for colour images
    SG_PIXELFORMAT_NONE,
    SG_PIXELFORMAT_R8,
    SG_PIXELFORMAT_RGBA8,
    SG_PIXELFORMAT_BGRA8,
    SG_PIXELFORMAT_DEPTH,
    SG_PIXELFORMAT_DEPTH_STENCIL,
};

enum sg_image_type {
    _SG_IMAGETYPE_DEFAULT,     // 2D
    SG_IMAGETYPE_2D,
    SG_IMAGETYPE_CUBE,         // not supported
    SG_IMAGETYPE_3D,           // not supported
    SG_IMAGETYPE_ARRAY,        // 2D array texture
};

enum sg_image_sample_type {
    _SG_IMAGESAMPLETYPE_DEFAULT,  // FLOAT
    SG_IMAGESAMPLETYPE_FLOAT,
    SG_IMAGESAMPLETYPE_DEPTH,
    SG_IMAGESAMPLETYPE_SINT,
    SG_IMAGESAMPLETYPE_UINT,
    SG_IMAGESAMPLETYPE_UNFILTERABLE_FLOAT,
};

enum sg_sampler_type {
    _SG_SAMPLERTYPE_DEFAULT,   // FILTERING
    SG_SAMPLERTYPE_FILTERING,
    SG_SAMPLERTYPE_NONFILTERING,
    SG_SAMPLERTYPE_COMPARISON,
};

enum sg_filter {
    _SG_FILTER_DEFAULT,        // NEAREST for min/mag; no mipmapping for mipmap_filter
    SG_FILTER_NONE,            // mipmap filter only: no mipmapping
    SG_FILTER_NEAREST,
    SG_FILTER_LINEAR,
};

enum sg_wrap {
    _SG_WRAP_DEFAULT,          // REPEAT
    SG_WRAP_REPEAT,
    SG_WRAP_CLAMP_TO_EDGE,
    SG_WRAP_CLAMP_TO_BORDER,
    SG_WRAP_MIRRORED_REPEAT,
};

enum sg_vertex_format {
    SG_VERTEXFORMAT_INVALID,
    SG_VERTEXFORMAT_FLOAT,
    SG_VERTEXFORMAT_FLOAT2,
    SG_VERTEXFORMAT_FLOAT3,
    SG_VERTEXFORMAT_FLOAT4,
    SG_VERTEXFORMAT_INT,       // integer attribute (ivec in the shader)
    SG_VERTEXFORMAT_INT2,
    SG_VERTEXFORMAT_INT3,
    SG_VERTEXFORMAT_INT4,
    SG_VERTEXFORMAT_UINT,
    SG_VERTEXFORMAT_BYTE4N,
    SG_VERTEXFORMAT_UBYTE4,    // integer attribute (uvec4 in the shader)
    SG_VERTEXFORMAT_UBYTE4N,
    SG_VERTEXFORMAT_SHORT2,    // integer attribute (ivec2 in the shader)
    SG_VERTEXFORMAT_SHORT2N,
    SG_VERTEXFORMAT_USHORT2N,
    SG_VERTEXFORMAT_SHORT4,    // integer attribute (ivec4 in the shader)
    SG_VERTEXFORMAT_SHORT4N,
    SG_VERTEXFORMAT_USHORT4N,
};

enum sg_vertex_step {
    _SG_VERTEXSTEP_DEFAULT,    // PER_VERTEX
    SG_VERTEXSTEP_PER_VERTEX,
    SG_VERTEXSTEP_PER_INSTANCE,
};

enum sg_primitive_type {
    _SG_PRIMITIVETYPE_DEFAULT, // TRIANGLES
    SG_PRIMITIVETYPE_POINTS,
    SG_PRIMITIVETYPE_LINES,
    SG_PRIMITIVETYPE_LINE_STRIP,
    SG_PRIMITIVETYPE_TRIANGLES,
    SG_PRIMITIVETYPE_TRIANGLE_STRIP,
};

enum sg_index_type {
    _SG_INDEXTYPE_DEFAULT,     // NONE
    SG_INDEXTYPE_NONE,
    SG_INDEXTYPE_UINT16,
    SG_INDEXTYPE_UINT32,
};

enum sg_cull_mode {
    _SG_CULLMODE_DEFAULT,      // NONE
    SG_CULLMODE_NONE,
    SG_CULLMODE_FRONT,
    SG_CULLMODE_BACK,
};

enum sg_face_winding {
    _SG_FACEWINDING_DEFAULT,   // CW
    SG_FACEWINDING_CCW,
    SG_FACEWINDING_CW,
};

enum sg_compare_func {
    _SG_COMPAREFUNC_DEFAULT,   // ALWAYS
    SG_COMPAREFUNC_NEVER,
    SG_COMPAREFUNC_LESS,
    SG_COMPAREFUNC_EQUAL,
    SG_COMPAREFUNC_LESS_EQUAL,
    SG_COMPAREFUNC_GREATER,
    SG_COMPAREFUNC_NOT_EQUAL,
    SG_COMPAREFUNC_GREATER_EQUAL,
    SG_COMPAREFUNC_ALWAYS,
};

enum sg_blend_factor {
    _SG_BLENDFACTOR_DEFAULT,   // ONE for source factors, ZERO for destination factors
    SG_BLENDFACTOR_ZERO,
    SG_BLENDFACTOR_ONE,
    SG_BLENDFACTOR_SRC_COLOR,
    SG_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
    SG_BLENDFACTOR_SRC_ALPHA,
    SG_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
    SG_BLENDFACTOR_DST_COLOR,
    SG_BLENDFACTOR_ONE_MINUS_DST_COLOR,
    SG_BLENDFACTOR_DST_ALPHA,
    SG_BLENDFACTOR_ONE_MINUS_DST_ALPHA,
    SG_BLENDFACTOR_SRC_ALPHA_SATURATED,
};

enum sg_blend_op {
    _SG_BLENDOP_DEFAULT,       // ADD
    SG_BLENDOP_ADD,
    SG_BLENDOP_SUBTRACT,
    SG_BLENDOP_REVERSE_SUBTRACT,
    SG_BLENDOP_MIN,
    SG_BLENDOP_MAX,
};

enum sg_color_mask {
    _SG_COLORMASK_DEFAULT = 0,  // RGBA
    SG_COLORMASK_NONE = 0x10,
    SG_COLORMASK_R = 0x1,
    SG_COLORMASK_G = 0x2,
    SG_COLORMASK_B = 0x4,
    SG_COLORMASK_A = 0x8,
    SG_COLORMASK_RGB = 0x7,
    SG_COLORMASK_RGBA = 0xF,
};

enum sg_load_action {
    _SG_LOADACTION_DEFAULT,    // CLEAR
    SG_LOADACTION_CLEAR,
    SG_LOADACTION_LOAD,
    SG_LOADACTION_DONTCARE,
};

enum sg_store_action {
    _SG_STOREACTION_DEFAULT,   // STORE
    SG_STOREACTION_STORE,
    SG_STOREACTION_DONTCARE,
};

enum sg_shader_stage {
    SG_SHADERSTAGE_NONE,
    SG_SHADERSTAGE_VERTEX,
    SG_SHADERSTAGE_FRAGMENT,
};

enum sg_uniform_type {
    SG_UNIFORMTYPE_INVALID,
    SG_UNIFORMTYPE_FLOAT,
    SG_UNIFORMTYPE_FLOAT2,
    SG_UNIFORMTYPE_FLOAT3,
    SG_UNIFORMTYPE_FLOAT4,
    SG_UNIFORMTYPE_INT,
    SG_UNIFORMTYPE_INT2,
    SG_UNIFORMTYPE_INT3,
    SG_UNIFORMTYPE_INT4,
    SG_UNIFORMTYPE_MAT4,
};

// ============================================================== RESOURCE DESCRIPTIONS

// Neither vertex_buffer nor index_buffer set: a vertex buffer. None of the
// update flags set: immutable (data required).
struct sg_buffer_usage {
    bool vertex_buffer = false;
    bool index_buffer = false;
    bool immutable = false;
    bool dynamic_update = false;   // updated with sg_update_buffer, at most once per frame
    bool stream_update = false;    // transient: written with sg_write_buffer_transient (or
                                   // sg_update_buffer) once per frame
};

struct sg_buffer_desc {
    size_t size = 0;               // bytes; default data.size
    sg_buffer_usage usage = {};
    sg_range data = {};            // initial content; required for immutable buffers
    const char* label = nullptr;
};

// None of the update flags set: immutable (data required unless colour attachment).
struct sg_image_usage {
    bool color_attachment = false;
    bool immutable = false;
    bool dynamic_update = false;   // updated with sg_update_image, at most once per frame
    bool stream_update = false;
};

// Content of mip level 0 (only one mip level is supported). For arrays the
// data holds every slice, slice after slice.
struct sg_image_data {
    sg_range mip_levels[SG_MAX_MIPMAPS] = {};
};

struct sg_image_desc {
    sg_image_type type = _SG_IMAGETYPE_DEFAULT;
    sg_image_usage usage = {};
    int width = 0;
    int height = 0;
    int num_slices = 0;            // array layers; default 1
    int num_mipmaps = 0;           // default 1; only 1 is supported
    sg_pixel_format pixel_format = _SG_PIXELFORMAT_DEFAULT;
    int sample_count = 0;          // default 1; only 1 is supported
    sg_image_data data = {};
    const char* label = nullptr;
};

struct sg_texture_view_desc {
    sg_image image = {};           // the view covers every slice and mip level
};

struct sg_image_view_desc {
    sg_image image = {};
    int mip_level = 0;
    int slice = 0;
};

// Exactly one of texture.image and color_attachment.image must be set.
struct sg_view_desc {
    sg_texture_view_desc texture = {};
    sg_image_view_desc color_attachment = {};
    const char* label = nullptr;
};

struct sg_sampler_desc {
    sg_filter min_filter = _SG_FILTER_DEFAULT;
    sg_filter mag_filter = _SG_FILTER_DEFAULT;
    sg_filter mipmap_filter = _SG_FILTER_DEFAULT;
    sg_wrap wrap_u = _SG_WRAP_DEFAULT;
    sg_wrap wrap_v = _SG_WRAP_DEFAULT;
    sg_wrap wrap_w = _SG_WRAP_DEFAULT;
    const char* label = nullptr;
};

// Shader: GLSL 330 core sources and the names the program uses.
struct sg_shader_function {
    const char* source = nullptr;
};

// attrs[i] is the vertex attribute at location i.
struct sg_shader_vertex_attr {
    const char* glsl_name = nullptr;
};

// One member of a uniform block: a plain uniform in the GLSL source, read
// from the block's bytes at `offset` by sg_apply_uniforms.
struct sg_glsl_shader_uniform {
    const char* glsl_name = nullptr;
    sg_uniform_type type = SG_UNIFORMTYPE_INVALID;
    uint32_t offset = 0;           // bytes from the block's start
    int array_count = 0;           // default 1
};

struct sg_shader_uniform_block {
    sg_shader_stage stage = SG_SHADERSTAGE_NONE;  // NONE: slot unused
    uint32_t size = 0;                            // bytes sg_apply_uniforms must pass
    sg_glsl_shader_uniform glsl_uniforms[SG_MAX_UNIFORMBLOCK_MEMBERS] = {};
};

struct sg_shader_texture_view {
    sg_shader_stage stage = SG_SHADERSTAGE_NONE;  // NONE: slot unused
    sg_image_type image_type = _SG_IMAGETYPE_DEFAULT;
    sg_image_sample_type sample_type = _SG_IMAGESAMPLETYPE_DEFAULT;
};

struct sg_shader_view {
    sg_shader_texture_view texture = {};
};

struct sg_shader_sampler {
    sg_shader_stage stage = SG_SHADERSTAGE_NONE;  // NONE: slot unused
    sg_sampler_type sampler_type = _SG_SAMPLERTYPE_DEFAULT;
};

// A combined sampler in GLSL (sampler2D / sampler2DArray named glsl_name):
// pair i is bound to texture unit i.
struct sg_shader_texture_sampler_pair {
    sg_shader_stage stage = SG_SHADERSTAGE_NONE;  // NONE: pair unused
    int view_slot = 0;
    int sampler_slot = 0;
    const char* glsl_name = nullptr;
};

struct sg_shader_desc {
    sg_shader_function vertex_func = {};
    sg_shader_function fragment_func = {};
    sg_shader_vertex_attr attrs[SG_MAX_VERTEX_ATTRIBUTES] = {};
    sg_shader_uniform_block uniform_blocks[SG_MAX_UNIFORMBLOCK_BINDSLOTS] = {};
    sg_shader_view views[SG_MAX_VIEW_BINDSLOTS] = {};
    sg_shader_sampler samplers[SG_MAX_SAMPLER_BINDSLOTS] = {};
    sg_shader_texture_sampler_pair texture_sampler_pairs[SG_MAX_TEXTURE_SAMPLER_PAIRS] = {};
    const char* label = nullptr;
};

// Pipeline.
struct sg_vertex_buffer_layout_state {
    int stride = 0;                // bytes; default: the packed size of its attributes
    sg_vertex_step step_func = _SG_VERTEXSTEP_DEFAULT;
    int step_rate = 0;             // default 1
};

struct sg_vertex_attr_state {
    int buffer_index = 0;
    int offset = 0;                // bytes; when every attribute of a buffer has
                                   // offset 0, offsets are packed in attribute order
    sg_vertex_format format = SG_VERTEXFORMAT_INVALID;  // INVALID: attribute unused
};

struct sg_vertex_layout_state {
    sg_vertex_buffer_layout_state buffers[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    sg_vertex_attr_state attrs[SG_MAX_VERTEX_ATTRIBUTES] = {};
};

struct sg_depth_state {
    sg_pixel_format pixel_format = _SG_PIXELFORMAT_DEFAULT;  // NONE: no depth test
    sg_compare_func compare = _SG_COMPAREFUNC_DEFAULT;
    bool write_enabled = false;
};

struct sg_blend_state {
    bool enabled = false;
    sg_blend_factor src_factor_rgb = _SG_BLENDFACTOR_DEFAULT;
    sg_blend_factor dst_factor_rgb = _SG_BLENDFACTOR_DEFAULT;
    sg_blend_op op_rgb = _SG_BLENDOP_DEFAULT;
    sg_blend_factor src_factor_alpha = _SG_BLENDFACTOR_DEFAULT;
    sg_blend_factor dst_factor_alpha = _SG_BLENDFACTOR_DEFAULT;
    sg_blend_op op_alpha = _SG_BLENDOP_DEFAULT;
};

struct sg_color_target_state {
    sg_pixel_format pixel_format = _SG_PIXELFORMAT_DEFAULT;
    sg_color_mask write_mask = _SG_COLORMASK_DEFAULT;
    sg_blend_state blend = {};
};

struct sg_pipeline_desc {
    sg_shader shader = {};
    sg_vertex_layout_state layout = {};
    sg_depth_state depth = {};
    int color_count = 0;           // default 1
    sg_color_target_state colors[SG_MAX_COLOR_ATTACHMENTS] = {};
    sg_primitive_type primitive_type = _SG_PRIMITIVETYPE_DEFAULT;
    sg_index_type index_type = _SG_INDEXTYPE_DEFAULT;
    sg_cull_mode cull_mode = _SG_CULLMODE_DEFAULT;
    sg_face_winding face_winding = _SG_FACEWINDING_DEFAULT;
    const char* label = nullptr;
};

// ============================================================== PASSES AND BINDINGS

struct sg_color_attachment_action {
    sg_load_action load_action = _SG_LOADACTION_DEFAULT;
    sg_store_action store_action = _SG_STOREACTION_DEFAULT;
    sg_color clear_value = {};
};

struct sg_depth_attachment_action {
    sg_load_action load_action = _SG_LOADACTION_DEFAULT;
    sg_store_action store_action = _SG_STOREACTION_DEFAULT;
    float clear_value = 0.0f;
};

struct sg_stencil_attachment_action {
    sg_load_action load_action = _SG_LOADACTION_DEFAULT;
    sg_store_action store_action = _SG_STOREACTION_DEFAULT;
    uint8_t clear_value = 0;
};

struct sg_pass_action {
    sg_color_attachment_action colors[SG_MAX_COLOR_ATTACHMENTS] = {};
    sg_depth_attachment_action depth = {};
    sg_stencil_attachment_action stencil = {};
};

// Colour-attachment views of an off-screen pass.
struct sg_attachments {
    sg_view colors[SG_MAX_COLOR_ATTACHMENTS] = {};
    sg_view depth_stencil = {};    // not supported; must stay 0
};

struct sg_gl_swapchain {
    uint32_t framebuffer = 0;      // 0: the window's default framebuffer
};

struct sg_swapchain {
    int width = 0;
    int height = 0;
    int sample_count = 0;
    sg_pixel_format color_format = _SG_PIXELFORMAT_DEFAULT;
    sg_pixel_format depth_format = _SG_PIXELFORMAT_DEFAULT;
    sg_gl_swapchain gl = {};
};

// attachments.colors[0] set: an off-screen pass into those views; otherwise a
// pass into the swapchain.
struct sg_pass {
    sg_pass_action action = {};
    sg_attachments attachments = {};
    sg_swapchain swapchain = {};
    const char* label = nullptr;
};

struct sg_bindings {
    sg_buffer vertex_buffers[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    int vertex_buffer_offsets[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    sg_buffer index_buffer = {};
    int index_buffer_offset = 0;
    sg_view views[SG_MAX_VIEW_BINDSLOTS] = {};
    sg_sampler samplers[SG_MAX_SAMPLER_BINDSLOTS] = {};
};

// ============================================================== SETUP

// Log levels handed to the logger: 0 panic, 1 error, 2 warning, 3 info.
struct sg_logger {
    void (*func)(const char* tag, uint32_t log_level, uint32_t log_item_id,
                 const char* message_or_null, uint32_t line_nr,
                 const char* filename_or_null, void* user_data) = nullptr;
    void* user_data = nullptr;
};

struct sg_environment_defaults {
    sg_pixel_format color_format = _SG_PIXELFORMAT_DEFAULT;
    sg_pixel_format depth_format = _SG_PIXELFORMAT_DEFAULT;
    int sample_count = 0;
};

struct sg_environment {
    sg_environment_defaults defaults = {};
};

struct sg_desc {
    int buffer_pool_size = 0;      // default 128
    int image_pool_size = 0;       // default 128
    int view_pool_size = 0;        // default 128
    int sampler_pool_size = 0;     // default 64
    int shader_pool_size = 0;      // default 32
    int pipeline_pool_size = 0;    // default 64
    sg_logger logger = {};         // without one, errors go to stderr
    sg_environment environment = {};
};

// ============================================================== FUNCTIONS

void sg_setup(const sg_desc* desc);
void sg_shutdown();
bool sg_isvalid();
sg_backend sg_query_backend();

sg_buffer sg_make_buffer(const sg_buffer_desc* desc);
sg_image sg_make_image(const sg_image_desc* desc);
sg_image sg_alloc_image();
void sg_init_image(sg_image image, const sg_image_desc* desc);
sg_view sg_make_view(const sg_view_desc* desc);
sg_sampler sg_make_sampler(const sg_sampler_desc* desc);
sg_shader sg_make_shader(const sg_shader_desc* desc);
sg_pipeline sg_make_pipeline(const sg_pipeline_desc* desc);

void sg_destroy_buffer(sg_buffer buffer);
void sg_destroy_image(sg_image image);
void sg_destroy_view(sg_view view);
void sg_destroy_sampler(sg_sampler sampler);
void sg_destroy_shader(sg_shader shader);
void sg_destroy_pipeline(sg_pipeline pipeline);

sg_resource_state sg_query_buffer_state(sg_buffer buffer);
sg_resource_state sg_query_image_state(sg_image image);
sg_resource_state sg_query_view_state(sg_view view);
sg_resource_state sg_query_sampler_state(sg_sampler sampler);
sg_resource_state sg_query_shader_state(sg_shader shader);
sg_resource_state sg_query_pipeline_state(sg_pipeline pipeline);

// Replaces a dynamic or stream buffer's content from offset 0.
void sg_update_buffer(sg_buffer buffer, const sg_range* data);
// Writes this frame's transient data (stream or dynamic buffer) from offset 0.
void sg_write_buffer_transient(sg_buffer buffer, const sg_range* data);
// Replaces mip level 0 of a dynamic or stream image.
void sg_update_image(sg_image image, const sg_image_data* data);
// Replaces one layer of a dynamic array image (its mip level 0), so that a
// large array can be filled a layer at a time; each layer at most once a frame.
void sg_update_image_layer(sg_image image, int layer, const sg_range& data);
// The same for the rows [firstRow, firstRow + rows) of one layer: data holds
// those rows only.
void sg_update_image_rows(sg_image image, int layer, int firstRow, int rows, const sg_range& data);

void sg_begin_pass(const sg_pass* pass);
void sg_apply_viewport(int x, int y, int width, int height, bool origin_top_left);
void sg_apply_scissor_rect(int x, int y, int width, int height, bool origin_top_left);
void sg_apply_pipeline(sg_pipeline pipeline);
void sg_apply_bindings(const sg_bindings* bindings);
void sg_apply_uniforms(int ub_slot, const sg_range* data);
void sg_draw(int base_element, int num_elements, int num_instances);
void sg_end_pass();
void sg_commit();

// Our addition to the kit: copies a colour-attachment image pixel for pixel
// into the current pass's target, from the lower-left corners, as far as
// both reach (no shader, no blending; the scissor rectangle applies). Apply
// the pipeline again before drawing on.
void Platform_CopyImageIntoPass(sg_image image);
// Clears the current pass's colour target as a clear load action would, for
// a pass begun without one. Apply the pipeline again before drawing on.
void Platform_ClearPass(float r, float g, float b, float a);
// The current pass's target width and height in pixels; 0 outside a pass.
int Platform_PassWidth();
int Platform_PassHeight();

// Reference overloads, so temporaries can be passed directly.
inline sg_buffer sg_make_buffer(const sg_buffer_desc& d) { return sg_make_buffer(&d); }
inline sg_image sg_make_image(const sg_image_desc& d) { return sg_make_image(&d); }
inline void sg_init_image(sg_image i, const sg_image_desc& d) { sg_init_image(i, &d); }
inline sg_view sg_make_view(const sg_view_desc& d) { return sg_make_view(&d); }
inline sg_sampler sg_make_sampler(const sg_sampler_desc& d) { return sg_make_sampler(&d); }
inline sg_shader sg_make_shader(const sg_shader_desc& d) { return sg_make_shader(&d); }
inline sg_pipeline sg_make_pipeline(const sg_pipeline_desc& d) { return sg_make_pipeline(&d); }
inline void sg_setup(const sg_desc& d) { sg_setup(&d); }
inline void sg_update_buffer(sg_buffer b, const sg_range& r) { sg_update_buffer(b, &r); }
inline void sg_write_buffer_transient(sg_buffer b, const sg_range& r) { sg_write_buffer_transient(b, &r); }
inline void sg_update_image(sg_image i, const sg_image_data& d) { sg_update_image(i, &d); }
inline void sg_begin_pass(const sg_pass& p) { sg_begin_pass(&p); }
inline void sg_apply_bindings(const sg_bindings& b) { sg_apply_bindings(&b); }
inline void sg_apply_uniforms(int slot, const sg_range& r) { sg_apply_uniforms(slot, &r); }
