// The GPU layer over OpenGL 3.3 core (through libepoxy).
//
// Sections: LOGGING | POOLS | STATE | DEFAULTS | GL ENUMS | SETUP |
// BUFFERS | IMAGES | VIEWS | SAMPLERS | SHADERS | PIPELINES | DESTROY |
// UPDATES | PASSES | DRAWING | QUERIES | READ-BACK
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/Gfx.h"
#include "Platform/Internal.h"

// ============================================================== LOGGING

namespace {

// Copied from the resolved sg_desc in sg_setup and cleared in sg_shutdown; with no func set, Log
// writes to stderr.
sg_logger logger = {};

enum LogLevel : uint32_t { Panic = 0, Error = 1, Warning = 2, Info = 3 };

// One message to the logger given to sg_setup, else to stderr.
void Log(uint32_t level, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Formats into a fixed 1024-byte buffer, so longer messages are truncated; the line is the
// caller's, but the file reported is always this one.
void Log(uint32_t level, int line, const char* format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (logger.func != nullptr) {
        logger.func("sg", level, 0, message, uint32_t(line), __FILE__, logger.user_data);
        return;
    }
    static const char* const names[] = {"panic", "error", "warning", "info"};
    // Levels above 3 print as info, so an out-of-range level never indexes past the table.
    std::fprintf(stderr, "sg [%s] %s at %s:%d\n", names[level < 4 ? level : 3], message, __FILE__, line);
}

// Reports __LINE__ at the call site, so every error names the line that raised it.
#define GFX_ERROR(...) Log(Error, __LINE__, __VA_ARGS__)

// Lets messages print a null label as "(no label)" instead of passing null to %s.
const char* Named(const char* label) { return label != nullptr ? label : "(no label)"; }

#if defined(MORLICET_GL_CHECKS)
// Loops because glGetError returns one pending error per call; every queued error is logged before
// the check returns.
void CheckGL(const char* where, int line)
{
    for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError())
        Log(Error, line, "OpenGL error 0x%04x in %s", unsigned(err), where);
}
#define GL_CHECK(where) CheckGL(where, __LINE__)
#else
// Without MORLICET_GL_CHECKS the checks compile to nothing, so GL errors go unreported.
#define GL_CHECK(where) ((void)0)
#endif

} // namespace

// ============================================================== POOLS

namespace {

// A fixed pool of resources addressed by id = generation << 16 | slot.
// Slot 0 is never used, so id 0 is always invalid.
template <typename T>
struct Pool {
    // A slot is free while its state is INITIAL; its generation survives release, so the next
    // occupant gets a different id.
    struct Slot {
        uint32_t generation = 0;
        sg_resource_state state = SG_RESOURCESTATE_INITIAL;  // INITIAL: free
        T res = {};
    };
    // Indexed directly by the low 16 bits of an id.
    std::vector<Slot> slots;         // index 0 unused
    // init pushes indices from size down to 1, so the first alloc takes slot 1; released slots are
    // reused last in, first out.
    std::vector<uint32_t> freeList;

    void init(int size)
    {
        // Holds size + 1 entries because index 0 stays empty.
        slots.assign(size_t(size) + 1, Slot{});
        freeList.clear();
        for (int i = size; i >= 1; --i) freeList.push_back(uint32_t(i));
    }

    // Reserves a slot; returns 0 when the pool is full.
    uint32_t alloc()
    {
        if (freeList.empty()) return 0;
        const uint32_t index = freeList.back();
        freeList.pop_back();
        Slot& s = slots[index];
        // Example: slot 3 first gets generation 1 and id 0x10003; after release and a new alloc it
        // gets generation 2 and id 0x20003, so the old handle fails lookup. After 0xFFFF the
        // generation wraps to 1, never 0.
        s.generation = (s.generation + 1) & 0xFFFF;
        if (s.generation == 0) s.generation = 1;
        s.state = SG_RESOURCESTATE_ALLOC;
        // Clears whatever a previous occupant left, so no stale GL name remains in the slot.
        s.res = T{};
        return (s.generation << 16) | index;
    }

    // The live slot of an id, or null for 0, unknown, stale or freed ids.
    Slot* lookup(uint32_t id)
    {
        const uint32_t index = id & 0xFFFF;
        // Id 0, slot index 0 and indices past the pool are rejected before the vector is indexed.
        if (id == 0 || index == 0 || index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        // ALLOC, FAILED and VALID slots all pass lookup; only valid() narrows the result to VALID.
        if (s.state == SG_RESOURCESTATE_INITIAL || s.generation != (id >> 16)) return nullptr;
        return &s;
    }

    // The resource of an id in VALID state, else null.
    T* valid(uint32_t id)
    {
        Slot* s = lookup(id);
        return s != nullptr && s->state == SG_RESOURCESTATE_VALID ? &s->res : nullptr;
    }

    void release(uint32_t id)
    {
        Slot* s = lookup(id);
        if (s == nullptr) return;
        // The resource is wiped here, so callers must delete its GL objects before calling
        // release.
        s->state = SG_RESOURCESTATE_INITIAL;
        s->res = T();  // T() and not T{}: g++ 12 fails on brace-init here
        // Only the index goes back to the free list; the generation stays, so alloc hands out a
        // new id for this slot.
        freeList.push_back(id & 0xFFFF);
    }

    sg_resource_state state(uint32_t id)
    {
        const Slot* s = lookup(id);
        // INVALID covers id 0, unknown, stale and freed ids alike, because lookup rejects all of
        // them.
        return s != nullptr ? s->state : SG_RESOURCESTATE_INVALID;
    }
};

} // namespace

// ============================================================== STATE

namespace {

// The store behind a vertex or index buffer; size is the byte count given at creation, which later
// writes may not exceed.
struct Buffer {
    GLuint gl = 0;
    size_t size = 0;
    bool index = false;
    bool updatable = false;
    // ~0 means the buffer was never updated, so the first update, even in frame 0, is not reported
    // as a second one.
    uint64_t updateFrame = ~0ull;    // frame of the last update
    const char* label = nullptr;
};

struct Image {
    GLuint gl = 0;
    GLenum target = GL_TEXTURE_2D;
    sg_image_type type = SG_IMAGETYPE_2D;
    sg_pixel_format format = SG_PIXELFORMAT_RGBA8;
    int width = 0;
    int height = 0;
    int slices = 1;
    // Only images made with this flag can back colour-attachment views, be copied into a pass, or
    // be the target of an off-screen pass.
    bool colorAttachment = false;
    bool updatable = false;
    uint64_t updateFrame = ~0ull;
    const char* label = nullptr;
};

// Holds only a handle to its image, not a GL object; the image is looked up again each time the
// view is used, so a destroyed image is caught when binding.
struct View {
    bool texture = false;            // else a colour-attachment view
    sg_image image = {};
    // Always 0 for texture views; for attachment views it must lie within the image's slices.
    int slice = 0;
    const char* label = nullptr;
};

struct Sampler {
    GLuint gl = 0;
};

// location is -1 when the linked program has no such uniform. offset is the byte position within
// the data passed to sg_apply_uniforms, and count is the array length (at least 1).
struct UniformMember {
    GLint location = -1;
    sg_uniform_type type = SG_UNIFORMTYPE_INVALID;
    uint32_t offset = 0;
    int count = 1;
};

// size is the exact number of bytes sg_apply_uniforms accepts for this block.
struct UniformBlock {
    bool used = false;
    uint32_t size = 0;
    int memberCount = 0;
    UniformMember members[SG_MAX_UNIFORMBLOCK_MEMBERS] = {};
};

// The pair's index in Shader::pairs is its texture unit; viewSlot and samplerSlot index the views
// and samplers of sg_bindings.
struct TexturePair {
    bool used = false;
    int viewSlot = 0;
    int samplerSlot = 0;
    sg_image_type imageType = SG_IMAGETYPE_2D;
};

// blocks and pairs are indexed by the bind slots of the shader description, so a slot keeps its
// position even when earlier slots are unused.
struct Shader {
    GLuint program = 0;
    UniformBlock blocks[SG_MAX_UNIFORMBLOCK_BINDSLOTS] = {};
    TexturePair pairs[SG_MAX_TEXTURE_SAMPLER_PAIRS] = {};
    const char* label = nullptr;
};

// The attribute's index in Pipeline::attrs is also its GL attribute location, which LinkProgram
// binds by name before linking.
struct VertexAttr {
    bool used = false;
    int bufferIndex = 0;
    int offset = 0;
    int stride = 0;
    // 0 advances the attribute per vertex; n > 0 advances it once every n instances.
    int divisor = 0;
    sg_vertex_format format = SG_VERTEXFORMAT_INVALID;
};

// Resolved state that ApplyPipelineState sets on every apply; shader is a handle and is looked up
// again on each use, since it may be destroyed while the pipeline lives.
struct Pipeline {
    sg_shader shader = {};
    VertexAttr attrs[SG_MAX_VERTEX_ATTRIBUTES] = {};
    GLenum primitive = GL_TRIANGLES;
    sg_index_type indexType = SG_INDEXTYPE_NONE;
    sg_cull_mode cull = SG_CULLMODE_NONE;
    sg_face_winding winding = SG_FACEWINDING_CW;
    sg_blend_state blend = {};
    sg_color_mask colorMask = SG_COLORMASK_RGBA;
    bool depthTest = false;
    bool depthWrite = false;
    GLenum depthFunc = GL_ALWAYS;
    const char* label = nullptr;
};

// The single state of the layer; sg_setup and sg_shutdown reset it whole, and every public call
// reads it.
struct GfxState {
    bool valid = false;
    sg_desc desc = {};
    Pool<Buffer> buffers;
    Pool<Image> images;
    Pool<View> views;
    Pool<Sampler> samplers;
    Pool<Shader> shaders;
    Pool<Pipeline> pipelines;
    // Bound in sg_setup and kept bound until shutdown; the core profile needs a bound VAO for
    // attribute setup and draws, and all attribute state goes into this one.
    GLuint vao = 0;
    GLuint passFramebuffer = 0;     // off-screen passes attach their images here
    GLuint readFramebuffer = 0;     // image read-back
    // Counts sg_commit calls; the once-per-frame update rule compares against it.
    uint64_t frame = 0;
    // The current pass.
    bool inPass = false;
    // passValid is set only when sg_begin_pass completes. After a failed begin, draws do nothing,
    // while inPass still requires sg_end_pass.
    bool passValid = false;
    int passWidth = 0;
    int passHeight = 0;
    // The current pipeline and bindings.
    uint32_t pipeline = 0;
    // pipeline is the id last given to sg_apply_pipeline, cleared at pass boundaries and whenever
    // the GL program changes. Draws need passValid, pipelineValid and bindingsValid together; each
    // earlier step clears the later flags.
    bool pipelineValid = false;
    bool bindingsValid = false;
    // Remembered by sg_apply_bindings so sg_draw can check index ranges against the buffer's size.
    sg_buffer indexBuffer = {};
    int indexBufferOffset = 0;
};

GfxState gfx;

// Writes straight to stderr, since before sg_setup no logger has been taken from the description.
bool Ready(const char* function)
{
    if (gfx.valid) return true;
    std::fprintf(stderr, "sg: %s called before sg_setup\n", function);
    return false;
}

} // namespace

// ============================================================== DEFAULTS

namespace {

// Zero or a negative value selects the fallback: Or(0, 128) and Or(-5, 128) give 128, while
// Or(256, 128) gives 256.
int Or(int value, int fallback) { return value > 0 ? value : fallback; }

// Fills every unset pool size and environment default, so the rest of the layer can treat these
// values as set.
sg_desc ResolveDesc(const sg_desc& in)
{
    sg_desc d = in;
    d.buffer_pool_size = Or(d.buffer_pool_size, 128);
    d.image_pool_size = Or(d.image_pool_size, 128);
    d.view_pool_size = Or(d.view_pool_size, 128);
    d.sampler_pool_size = Or(d.sampler_pool_size, 64);
    d.shader_pool_size = Or(d.shader_pool_size, 32);
    d.pipeline_pool_size = Or(d.pipeline_pool_size, 64);
    sg_environment_defaults& e = d.environment.defaults;
    if (e.color_format == _SG_PIXELFORMAT_DEFAULT) e.color_format = SG_PIXELFORMAT_RGBA8;
    if (e.depth_format == _SG_PIXELFORMAT_DEFAULT) e.depth_format = SG_PIXELFORMAT_DEPTH_STENCIL;
    e.sample_count = Or(e.sample_count, 1);
    return d;
}

sg_buffer_desc ResolveBuffer(const sg_buffer_desc& in)
{
    sg_buffer_desc d = in;
    // A buffer with no role becomes a vertex buffer, and one with no update mode becomes
    // immutable.
    if (!d.usage.vertex_buffer && !d.usage.index_buffer) d.usage.vertex_buffer = true;
    if (!d.usage.immutable && !d.usage.dynamic_update && !d.usage.stream_update) d.usage.immutable = true;
    // With size 0 the data's size is taken, so an immutable buffer can be described by its data
    // alone.
    if (d.size == 0) d.size = d.data.size;
    return d;
}

sg_image_desc ResolveImage(const sg_image_desc& in)
{
    sg_image_desc d = in;
    if (d.type == _SG_IMAGETYPE_DEFAULT) d.type = SG_IMAGETYPE_2D;
    if (!d.usage.immutable && !d.usage.dynamic_update && !d.usage.stream_update) d.usage.immutable = true;
    d.num_slices = Or(d.num_slices, 1);
    d.num_mipmaps = Or(d.num_mipmaps, 1);
    d.sample_count = Or(d.sample_count, 1);
    // The default pixel format comes from the environment resolved in sg_setup, so this depends on
    // setup having run; every caller first passes Ready.
    if (d.pixel_format == _SG_PIXELFORMAT_DEFAULT) d.pixel_format = gfx.desc.environment.defaults.color_format;
    return d;
}

sg_sampler_desc ResolveSampler(const sg_sampler_desc& in)
{
    sg_sampler_desc d = in;
    // NONE is treated like unset, so both filters are always nearest or linear by the time the
    // sampler is made.
    if (d.min_filter == _SG_FILTER_DEFAULT || d.min_filter == SG_FILTER_NONE) d.min_filter = SG_FILTER_NEAREST;
    if (d.mag_filter == _SG_FILTER_DEFAULT || d.mag_filter == SG_FILTER_NONE) d.mag_filter = SG_FILTER_NEAREST;
    if (d.wrap_u == _SG_WRAP_DEFAULT) d.wrap_u = SG_WRAP_REPEAT;
    if (d.wrap_v == _SG_WRAP_DEFAULT) d.wrap_v = SG_WRAP_REPEAT;
    if (d.wrap_w == _SG_WRAP_DEFAULT) d.wrap_w = SG_WRAP_REPEAT;
    return d;
}

// The defaults (source ONE, destination ZERO, ADD) make enabled blending with no factors simply
// replace the destination.
sg_blend_state ResolveBlend(const sg_blend_state& in)
{
    sg_blend_state b = in;
    if (b.src_factor_rgb == _SG_BLENDFACTOR_DEFAULT) b.src_factor_rgb = SG_BLENDFACTOR_ONE;
    if (b.dst_factor_rgb == _SG_BLENDFACTOR_DEFAULT) b.dst_factor_rgb = SG_BLENDFACTOR_ZERO;
    if (b.op_rgb == _SG_BLENDOP_DEFAULT) b.op_rgb = SG_BLENDOP_ADD;
    if (b.src_factor_alpha == _SG_BLENDFACTOR_DEFAULT) b.src_factor_alpha = SG_BLENDFACTOR_ONE;
    if (b.dst_factor_alpha == _SG_BLENDFACTOR_DEFAULT) b.dst_factor_alpha = SG_BLENDFACTOR_ZERO;
    if (b.op_alpha == _SG_BLENDOP_DEFAULT) b.op_alpha = SG_BLENDOP_ADD;
    return b;
}

} // namespace

// ============================================================== GL ENUMS

namespace {

// bytes is the size of one attribute value; ResolveLayout packs offsets and strides from it, and 0
// marks an unsupported format.
struct VertexFormatInfo {
    GLint components = 0;
    GLenum type = GL_FLOAT;
    bool normalized = false;
    bool integer = false;            // glVertexAttribIPointer
    int bytes = 0;
};

// Formats not listed return bytes 0, which ResolveLayout rejects as a bad attribute.
VertexFormatInfo FormatInfo(sg_vertex_format f)
{
    switch (f) {
    case SG_VERTEXFORMAT_FLOAT: return {1, GL_FLOAT, false, false, 4};
    case SG_VERTEXFORMAT_FLOAT2: return {2, GL_FLOAT, false, false, 8};
    case SG_VERTEXFORMAT_FLOAT3: return {3, GL_FLOAT, false, false, 12};
    case SG_VERTEXFORMAT_FLOAT4: return {4, GL_FLOAT, false, false, 16};
    // Integer formats are marked for glVertexAttribIPointer, so the shader receives the values
    // unconverted; normalized formats arrive as floats in [0, 1] or [-1, 1].
    case SG_VERTEXFORMAT_INT: return {1, GL_INT, false, true, 4};
    case SG_VERTEXFORMAT_INT2: return {2, GL_INT, false, true, 8};
    case SG_VERTEXFORMAT_INT3: return {3, GL_INT, false, true, 12};
    case SG_VERTEXFORMAT_INT4: return {4, GL_INT, false, true, 16};
    case SG_VERTEXFORMAT_UINT: return {1, GL_UNSIGNED_INT, false, true, 4};
    case SG_VERTEXFORMAT_BYTE4N: return {4, GL_BYTE, true, false, 4};
    case SG_VERTEXFORMAT_UBYTE4: return {4, GL_UNSIGNED_BYTE, false, true, 4};
    case SG_VERTEXFORMAT_UBYTE4N: return {4, GL_UNSIGNED_BYTE, true, false, 4};
    case SG_VERTEXFORMAT_SHORT2: return {2, GL_SHORT, false, true, 4};
    case SG_VERTEXFORMAT_SHORT2N: return {2, GL_SHORT, true, false, 4};
    case SG_VERTEXFORMAT_USHORT2N: return {2, GL_UNSIGNED_SHORT, true, false, 4};
    case SG_VERTEXFORMAT_SHORT4: return {4, GL_SHORT, false, true, 8};
    case SG_VERTEXFORMAT_SHORT4N: return {4, GL_SHORT, true, false, 8};
    case SG_VERTEXFORMAT_USHORT4N: return {4, GL_UNSIGNED_SHORT, true, false, 8};
    default: return {};
    }
}

// Unset and unlisted primitive types draw as triangles.
GLenum PrimitiveGL(sg_primitive_type p)
{
    switch (p) {
    case SG_PRIMITIVETYPE_POINTS: return GL_POINTS;
    case SG_PRIMITIVETYPE_LINES: return GL_LINES;
    case SG_PRIMITIVETYPE_LINE_STRIP: return GL_LINE_STRIP;
    case SG_PRIMITIVETYPE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// Any factor not listed, including ONE itself, maps to GL_ONE.
GLenum BlendFactorGL(sg_blend_factor f)
{
    switch (f) {
    case SG_BLENDFACTOR_ZERO: return GL_ZERO;
    case SG_BLENDFACTOR_SRC_COLOR: return GL_SRC_COLOR;
    case SG_BLENDFACTOR_ONE_MINUS_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case SG_BLENDFACTOR_SRC_ALPHA: return GL_SRC_ALPHA;
    case SG_BLENDFACTOR_ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case SG_BLENDFACTOR_DST_COLOR: return GL_DST_COLOR;
    case SG_BLENDFACTOR_ONE_MINUS_DST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case SG_BLENDFACTOR_DST_ALPHA: return GL_DST_ALPHA;
    case SG_BLENDFACTOR_ONE_MINUS_DST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case SG_BLENDFACTOR_SRC_ALPHA_SATURATED: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum BlendOpGL(sg_blend_op op)
{
    switch (op) {
    case SG_BLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case SG_BLENDOP_REVERSE_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case SG_BLENDOP_MIN: return GL_MIN;
    case SG_BLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Unset and unlisted compare functions become GL_ALWAYS, which sg_make_pipeline uses to keep the
// depth test off unless depth writes are on.
GLenum CompareGL(sg_compare_func f)
{
    switch (f) {
    case SG_COMPAREFUNC_NEVER: return GL_NEVER;
    case SG_COMPAREFUNC_LESS: return GL_LESS;
    case SG_COMPAREFUNC_EQUAL: return GL_EQUAL;
    case SG_COMPAREFUNC_LESS_EQUAL: return GL_LEQUAL;
    case SG_COMPAREFUNC_GREATER: return GL_GREATER;
    case SG_COMPAREFUNC_NOT_EQUAL: return GL_NOTEQUAL;
    case SG_COMPAREFUNC_GREATER_EQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Anything other than linear filters as nearest.
GLenum FilterGL(sg_filter f) { return f == SG_FILTER_LINEAR ? GL_LINEAR : GL_NEAREST; }

GLenum WrapGL(sg_wrap w)
{
    switch (w) {
    case SG_WRAP_CLAMP_TO_EDGE: return GL_CLAMP_TO_EDGE;
    case SG_WRAP_CLAMP_TO_BORDER: return GL_CLAMP_TO_BORDER;
    case SG_WRAP_MIRRORED_REPEAT: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

struct PixelFormatGL {
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    int bytes = 0;
};

// Only these three formats are supported; the 0 bytes returned for any other is how ValidateImage
// rejects them. BGRA8 is stored as RGBA8 and only its upload order differs.
PixelFormatGL PixelGL(sg_pixel_format f)
{
    switch (f) {
    case SG_PIXELFORMAT_RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case SG_PIXELFORMAT_BGRA8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
    case SG_PIXELFORMAT_R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    default: return {};
    }
}

} // namespace

// ============================================================== SETUP

void sg_setup(const sg_desc* desc)
{
    // A second call leaves the existing state and objects untouched.
    if (gfx.valid) {
        GFX_ERROR("sg_setup called twice; the GPU layer is already set up");
        return;
    }
    // Reset first, so a failed version check below leaves valid false and every later call stops
    // at Ready.
    gfx = GfxState{};
    gfx.desc = ResolveDesc(desc != nullptr ? *desc : sg_desc{});
    // Taken before the version check, so the panic below reaches the caller's logger.
    logger = gfx.desc.logger;
    // epoxy_gl_version gives major * 10 + minor: 3.3 reads as 33 and 4.6 as 46, which the message
    // prints as 4.6.
    if (epoxy_gl_version() < 33) {
        Log(Panic, __LINE__, "OpenGL 3.3 core is required (found version %d.%d)", epoxy_gl_version() / 10,
            epoxy_gl_version() % 10);
        return;
    }
    gfx.buffers.init(gfx.desc.buffer_pool_size);
    gfx.images.init(gfx.desc.image_pool_size);
    gfx.views.init(gfx.desc.view_pool_size);
    gfx.samplers.init(gfx.desc.sampler_pool_size);
    gfx.shaders.init(gfx.desc.shader_pool_size);
    gfx.pipelines.init(gfx.desc.pipeline_pool_size);
    // Stays bound until sg_shutdown; without a bound VAO, the core profile rejects attribute setup
    // and draws.
    glGenVertexArrays(1, &gfx.vao);
    glBindVertexArray(gfx.vao);
    glGenFramebuffers(1, &gfx.passFramebuffer);
    glGenFramebuffers(1, &gfx.readFramebuffer);
    // With alignment 1, tightly packed rows of any width upload and read back as they are; at GL's
    // default of 4, a 3-pixel-wide R8 row would be taken as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gfx.valid = true;
    GL_CHECK("sg_setup");
}

bool sg_isvalid() { return gfx.valid; }

sg_backend sg_query_backend() { return SG_BACKEND_GLCORE; }

// ============================================================== BUFFERS

namespace {

// Checks the resolved description and creates the GL store; on failure it returns false before any
// GL object is made.
bool CreateBuffer(Buffer& b, const sg_buffer_desc& d)
{
    if (d.size == 0) {
        GFX_ERROR("sg_make_buffer '%s': size is 0", Named(d.label));
        return false;
    }
    if (d.usage.vertex_buffer && d.usage.index_buffer) {
        GFX_ERROR("sg_make_buffer '%s': a buffer is either a vertex or an index buffer", Named(d.label));
        return false;
    }
    const bool updatable = d.usage.dynamic_update || d.usage.stream_update;
    // An immutable buffer can never be written later, so it must get its contents now.
    if (!updatable && d.data.ptr == nullptr) {
        GFX_ERROR("sg_make_buffer '%s': an immutable buffer needs data", Named(d.label));
        return false;
    }
    // Data shorter than the buffer is allowed; the bytes after it are left unspecified.
    if (d.data.ptr != nullptr && d.data.size > d.size) {
        GFX_ERROR("sg_make_buffer '%s': %zu bytes of data for a buffer of %zu", Named(d.label), d.data.size, d.size);
        return false;
    }
    b.size = d.size;
    b.index = d.usage.index_buffer;
    b.updatable = updatable;
    b.label = d.label;
    glGenBuffers(1, &b.gl);
    // Binding through ARRAY_BUFFER also leaves the bound VAO's element-buffer binding, which GL
    // keeps in the VAO, untouched.
    const GLenum target = GL_ARRAY_BUFFER;  // index data is uploaded the same way
    glBindBuffer(target, b.gl);
    const GLenum usage = d.usage.stream_update ? GL_STREAM_DRAW : d.usage.dynamic_update ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The full size is allocated first and the data written at offset 0, which is what lets the
    // data be shorter than size.
    glBufferData(target, GLsizeiptr(d.size), nullptr, usage);
    if (d.data.ptr != nullptr) glBufferSubData(target, 0, GLsizeiptr(d.data.size), d.data.ptr);
    glBindBuffer(target, 0);
    return true;
}

} // namespace

// Id 0 comes back only before setup or when the pool is full; a description that fails its checks
// still gets a handle, in FAILED state.
sg_buffer sg_make_buffer(const sg_buffer_desc* desc)
{
    if (!Ready("sg_make_buffer")) return {};
    const sg_buffer_desc d = ResolveBuffer(desc != nullptr ? *desc : sg_buffer_desc{});
    const uint32_t id = gfx.buffers.alloc();
    if (id == 0) {
        GFX_ERROR("sg_make_buffer '%s': buffer pool exhausted", Named(d.label));
        return {};
    }
    auto* slot = gfx.buffers.lookup(id);
    // A failed slot stays taken until sg_destroy_buffer releases it.
    slot->state = CreateBuffer(slot->res, d) ? SG_RESOURCESTATE_VALID : SG_RESOURCESTATE_FAILED;
    GL_CHECK("sg_make_buffer");
    return {id};
}

// ============================================================== IMAGES

namespace {

// Example: a 256 x 256 RGBA8 array image of 4 slices needs 256 * 256 * 4 * 4 = 1048576 bytes.
size_t ImageBytes(const Image& img)
{
    return size_t(img.width) * size_t(img.height) * size_t(PixelGL(img.format).bytes) * size_t(img.slices);
}

// Replaces level 0 whole (every slice for array images) and unbinds, so no texture binding is left
// behind.
void UploadImage(const Image& img, const void* data)
{
    const PixelFormatGL pf = PixelGL(img.format);
    glBindTexture(img.target, img.gl);
    if (img.target == GL_TEXTURE_2D_ARRAY)
        glTexSubImage3D(img.target, 0, 0, 0, 0, img.width, img.height, img.slices, pf.format, pf.type, data);
    else
        glTexSubImage2D(img.target, 0, 0, 0, img.width, img.height, pf.format, pf.type, data);
    glBindTexture(img.target, 0);
}

bool ValidateImage(const sg_image_desc& d)
{
    const char* name = Named(d.label);
    if (d.type != SG_IMAGETYPE_2D && d.type != SG_IMAGETYPE_ARRAY) {
        GFX_ERROR("sg_make_image '%s': only 2D and array images are supported", name);
        return false;
    }
    if (PixelGL(d.pixel_format).bytes == 0) {
        GFX_ERROR("sg_make_image '%s': unsupported pixel format %d", name, int(d.pixel_format));
        return false;
    }
    // The limits are read from the current context on every call.
    GLint maxSize = 0, maxLayers = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    if (d.width <= 0 || d.height <= 0 || d.width > maxSize || d.height > maxSize) {
        GFX_ERROR("sg_make_image '%s': size %d x %d outside 1 .. %d", name, d.width, d.height, int(maxSize));
        return false;
    }
    // Only array images may have more than one slice; num_slices was already defaulted to 1.
    if (d.num_slices > (d.type == SG_IMAGETYPE_ARRAY ? maxLayers : 1)) {
        GFX_ERROR("sg_make_image '%s': %d slices are too many for this image type", name, d.num_slices);
        return false;
    }
    if (d.num_mipmaps != 1 || d.sample_count != 1) {
        GFX_ERROR("sg_make_image '%s': only one mip level and one sample are supported", name);
        return false;
    }
    const bool updatable = d.usage.dynamic_update || d.usage.stream_update;
    if (d.usage.color_attachment && (updatable || d.type != SG_IMAGETYPE_2D)) {
        GFX_ERROR("sg_make_image '%s': a colour attachment must be an immutable 2D image", name);
        return false;
    }
    const size_t expected = size_t(d.width) * size_t(d.height) * size_t(PixelGL(d.pixel_format).bytes) * size_t(d.num_slices);
    const sg_range& data = d.data.mip_levels[0];
    // Updatable images and colour attachments may start without data; their contents are
    // unspecified until written or rendered to.
    if (data.ptr == nullptr && !updatable && !d.usage.color_attachment) {
        GFX_ERROR("sg_make_image '%s': an immutable image needs data", name);
        return false;
    }
    // The size must match exactly: a 64 x 32 R8 image takes exactly 2048 bytes, neither more nor
    // less.
    if (data.ptr != nullptr && data.size != expected) {
        GFX_ERROR("sg_make_image '%s': %zu bytes of data where %zu are expected", name, data.size, expected);
        return false;
    }
    return true;
}

bool CreateImage(Image& img, const sg_image_desc& d)
{
    if (!ValidateImage(d)) return false;
    img.type = d.type;
    img.target = d.type == SG_IMAGETYPE_ARRAY ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    img.format = d.pixel_format;
    img.width = d.width;
    img.height = d.height;
    img.slices = d.num_slices;
    img.colorAttachment = d.usage.color_attachment;
    img.updatable = d.usage.dynamic_update || d.usage.stream_update;
    img.label = d.label;
    const PixelFormatGL pf = PixelGL(img.format);
    glGenTextures(1, &img.gl);
    glBindTexture(img.target, img.gl);
    // The texture has only level 0; nearest filtering keeps it complete without mipmaps, and the
    // sampler bound at draw time overrides these filters.
    glTexParameteri(img.target, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(img.target, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(img.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(img.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Storage is allocated empty here; any initial data is uploaded just after, through the same
    // path as updates.
    if (img.target == GL_TEXTURE_2D_ARRAY)
        glTexImage3D(img.target, 0, GLint(pf.internal), img.width, img.height, img.slices, 0, pf.format, pf.type, nullptr);
    else
        glTexImage2D(img.target, 0, GLint(pf.internal), img.width, img.height, 0, pf.format, pf.type, nullptr);
    glBindTexture(img.target, 0);
    if (d.data.mip_levels[0].ptr != nullptr) UploadImage(img, d.data.mip_levels[0].ptr);
    return true;
}

} // namespace

// Reserves a handle in ALLOC state that sg_init_image fills later; a full pool logs and returns id
// 0.
sg_image sg_alloc_image()
{
    if (!Ready("sg_alloc_image")) return {};
    const uint32_t id = gfx.images.alloc();
    if (id == 0) GFX_ERROR("sg_alloc_image: image pool exhausted");
    return {id};
}

void sg_init_image(sg_image image, const sg_image_desc* desc)
{
    if (!Ready("sg_init_image")) return;
    auto* slot = gfx.images.lookup(image.id);
    // Only a freshly allocated slot can be initialised, so an image is never created twice into
    // the same handle.
    if (slot == nullptr || slot->state != SG_RESOURCESTATE_ALLOC) {
        GFX_ERROR("sg_init_image: image %u is not a freshly allocated handle", image.id);
        return;
    }
    const sg_image_desc d = ResolveImage(desc != nullptr ? *desc : sg_image_desc{});
    slot->state = CreateImage(slot->res, d) ? SG_RESOURCESTATE_VALID : SG_RESOURCESTATE_FAILED;
    GL_CHECK("sg_init_image");
}

// An exhausted pool gives id 0, and then initialisation is skipped.
sg_image sg_make_image(const sg_image_desc* desc)
{
    const sg_image image = sg_alloc_image();
    if (image.id != 0) sg_init_image(image, desc);
    return image;
}

// ============================================================== VIEWS

sg_view sg_make_view(const sg_view_desc* desc)
{
    if (!Ready("sg_make_view")) return {};
    const sg_view_desc d = desc != nullptr ? *desc : sg_view_desc{};
    const uint32_t id = gfx.views.alloc();
    if (id == 0) {
        GFX_ERROR("sg_make_view '%s': view pool exhausted", Named(d.label));
        return {};
    }
    auto* slot = gfx.views.lookup(id);
    View& v = slot->res;
    // The kind of view is chosen by which of the two images is set; the checks below require
    // exactly one.
    const bool texture = d.texture.image.id != 0;
    const bool attachment = d.color_attachment.image.id != 0;
    v.texture = texture;
    v.image = texture ? d.texture.image : d.color_attachment.image;
    v.slice = attachment ? d.color_attachment.slice : 0;
    v.label = d.label;
    // Marked FAILED first, so every error branch below leaves it failed; the handle is returned
    // either way.
    slot->state = SG_RESOURCESTATE_FAILED;
    // The image must be valid now; if it is destroyed later, the view is only found out when
    // bound.
    const Image* img = gfx.images.valid(v.image.id);
    // Example: on an array image of 4 slices an attachment view accepts slices 0 to 3; texture
    // views always use slice 0.
    if (texture == attachment)
        GFX_ERROR("sg_make_view '%s': give exactly one of a texture image and a colour-attachment image", Named(d.label));
    else if (img == nullptr)
        GFX_ERROR("sg_make_view '%s': image %u is not a valid image", Named(d.label), v.image.id);
    else if (attachment && !img->colorAttachment)
        GFX_ERROR("sg_make_view '%s': image '%s' was not made as a colour attachment", Named(d.label), Named(img->label));
    else if (attachment && d.color_attachment.mip_level != 0)
        GFX_ERROR("sg_make_view '%s': only mip level 0 can be attached", Named(d.label));
    else if (v.slice < 0 || v.slice >= img->slices)
        GFX_ERROR("sg_make_view '%s': slice %d outside the image", Named(d.label), v.slice);
    else
        slot->state = SG_RESOURCESTATE_VALID;
    return {id};
}

// ============================================================== SAMPLERS

sg_sampler sg_make_sampler(const sg_sampler_desc* desc)
{
    if (!Ready("sg_make_sampler")) return {};
    const sg_sampler_desc d = ResolveSampler(desc != nullptr ? *desc : sg_sampler_desc{});
    const uint32_t id = gfx.samplers.alloc();
    if (id == 0) {
        GFX_ERROR("sg_make_sampler '%s': sampler pool exhausted", Named(d.label));
        return {};
    }
    auto* slot = gfx.samplers.lookup(id);
    // Sampler objects take precedence over a texture's own filter and wrap settings when bound to
    // a unit, which BindTextures does for each pair.
    glGenSamplers(1, &slot->res.gl);
    const GLuint s = slot->res.gl;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(FilterGL(d.min_filter)));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GLint(FilterGL(d.mag_filter)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(WrapGL(d.wrap_u)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(WrapGL(d.wrap_v)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(WrapGL(d.wrap_w)));
    slot->state = SG_RESOURCESTATE_VALID;
    GL_CHECK("sg_make_sampler");
    return {id};
}

// ============================================================== SHADERS

namespace {

// Serves both the bounds check in ValidateShader and the copy in SetUniform: a vec3 array of 4
// takes 12 * 4 = 48 bytes. Unknown types give 0.
int UniformTypeBytes(sg_uniform_type t)
{
    switch (t) {
    case SG_UNIFORMTYPE_FLOAT: case SG_UNIFORMTYPE_INT: return 4;
    case SG_UNIFORMTYPE_FLOAT2: case SG_UNIFORMTYPE_INT2: return 8;
    case SG_UNIFORMTYPE_FLOAT3: case SG_UNIFORMTYPE_INT3: return 12;
    case SG_UNIFORMTYPE_FLOAT4: case SG_UNIFORMTYPE_INT4: return 16;
    case SG_UNIFORMTYPE_MAT4: return 64;
    default: return 0;
    }
}

// Returns the shader name, or 0 after logging the info log, cut to 2048 bytes; the failed shader
// is deleted.
GLuint CompileStage(GLenum stage, const char* source, const char* label)
{
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    char info[2048] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    GFX_ERROR("sg_make_shader '%s': %s stage does not compile: %s", Named(label),
              stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(s);
    return 0;
}

GLuint LinkProgram(const sg_shader_desc& d)
{
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, d.vertex_func.source, d.label);
    // The fragment stage is compiled only when the vertex stage succeeded, so at most one compile
    // error is reported.
    const GLuint fs = vs != 0 ? CompileStage(GL_FRAGMENT_SHADER, d.fragment_func.source, d.label) : 0;
    if (fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations must be bound before linking to take effect; this makes layout attribute i feed
    // location i, as BindVertexBuffers assumes.
    for (int i = 0; i < SG_MAX_VERTEX_ATTRIBUTES; ++i)
        if (d.attrs[i].glsl_name != nullptr) glBindAttribLocation(program, GLuint(i), d.attrs[i].glsl_name);
    glLinkProgram(program);
    // The linked program keeps the compiled stages, so they can be deleted now whether or not the
    // link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    GFX_ERROR("sg_make_shader '%s': the program does not link: %s", Named(d.label), info);
    glDeleteProgram(program);
    return 0;
}

bool ValidateShader(const sg_shader_desc& d)
{
    const char* name = Named(d.label);
    if (d.vertex_func.source == nullptr || d.fragment_func.source == nullptr) {
        GFX_ERROR("sg_make_shader '%s': vertex and fragment sources are required", name);
        return false;
    }
    for (int b = 0; b < SG_MAX_UNIFORMBLOCK_BINDSLOTS; ++b) {
        const sg_shader_uniform_block& ub = d.uniform_blocks[b];
        if (ub.stage == SG_SHADERSTAGE_NONE) continue;
        for (const sg_glsl_shader_uniform& u : ub.glsl_uniforms) {
            if (u.type == SG_UNIFORMTYPE_INVALID) continue;
            // Computed in 64 bits so a large offset cannot wrap. Example: a float4 array of 2 at
            // offset 48 ends at 48 + 16 * 2 = 80, which a 64-byte block rejects.
            const uint64_t end = uint64_t(u.offset) + uint64_t(UniformTypeBytes(u.type)) * uint64_t(u.array_count > 0 ? u.array_count : 1);
            if (u.glsl_name == nullptr || end > ub.size) {
                GFX_ERROR("sg_make_shader '%s': uniform '%s' of block %d lies outside its %u bytes", name,
                          u.glsl_name != nullptr ? u.glsl_name : "(no name)", b, ub.size);
                return false;
            }
        }
    }
    for (const sg_shader_texture_sampler_pair& p : d.texture_sampler_pairs) {
        if (p.stage == SG_SHADERSTAGE_NONE) continue;
        // The slots must be in range and declared, because Reflect indexes d.views with view_slot
        // and BindTextures indexes the bindings with both.
        const bool viewOk = p.view_slot >= 0 && p.view_slot < SG_MAX_VIEW_BINDSLOTS &&
                            d.views[p.view_slot].texture.stage != SG_SHADERSTAGE_NONE;
        const bool samplerOk = p.sampler_slot >= 0 && p.sampler_slot < SG_MAX_SAMPLER_BINDSLOTS &&
                               d.samplers[p.sampler_slot].stage != SG_SHADERSTAGE_NONE;
        if (p.glsl_name == nullptr || !viewOk || !samplerOk) {
            GFX_ERROR("sg_make_shader '%s': texture-sampler pair '%s' names an undeclared view or sampler", name,
                      p.glsl_name != nullptr ? p.glsl_name : "(no name)");
            return false;
        }
    }
    return true;
}

// Looks up uniform locations and points every combined sampler at its unit.
void Reflect(Shader& sh, const sg_shader_desc& d)
{
    // glUniform1i below writes to the current program, so this one has to be made current first.
    glUseProgram(sh.program);
    for (int b = 0; b < SG_MAX_UNIFORMBLOCK_BINDSLOTS; ++b) {
        const sg_shader_uniform_block& ub = d.uniform_blocks[b];
        UniformBlock& block = sh.blocks[b];
        // A block whose stage is NONE stays unused, and sg_apply_uniforms refuses it.
        block.used = ub.stage != SG_SHADERSTAGE_NONE;
        block.size = ub.size;
        for (const sg_glsl_shader_uniform& u : ub.glsl_uniforms) {
            // Members of unused blocks are skipped, which leaves their memberCount at 0.
            if (!block.used || u.type == SG_UNIFORMTYPE_INVALID) continue;
            UniformMember& m = block.members[block.memberCount++];
            // -1 when the compiler dropped the uniform; SetUniform then skips it.
            m.location = glGetUniformLocation(sh.program, u.glsl_name);
            m.type = u.type;
            m.offset = u.offset;
            m.count = u.array_count > 0 ? u.array_count : 1;
        }
    }
    for (int i = 0; i < SG_MAX_TEXTURE_SAMPLER_PAIRS; ++i) {
        const sg_shader_texture_sampler_pair& p = d.texture_sampler_pairs[i];
        if (p.stage == SG_SHADERSTAGE_NONE) continue;
        TexturePair& pair = sh.pairs[i];
        pair.used = true;
        pair.viewSlot = p.view_slot;
        pair.samplerSlot = p.sampler_slot;
        const sg_image_type t = d.views[p.view_slot].texture.image_type;
        pair.imageType = t == _SG_IMAGETYPE_DEFAULT ? SG_IMAGETYPE_2D : t;
        const GLint location = glGetUniformLocation(sh.program, p.glsl_name);
        // Pair i samples from texture unit i, the same unit BindTextures binds that pair's image
        // and sampler to.
        if (location >= 0) glUniform1i(location, i);
    }
    // Leaves no program current; drawing needs sg_apply_pipeline to make one current again.
    glUseProgram(0);
}

} // namespace

// Id 0 comes back only before setup or when the pool is full; failed validation, compile or link
// still return a handle, in FAILED state.
sg_shader sg_make_shader(const sg_shader_desc* desc)
{
    if (!Ready("sg_make_shader")) return {};
    const sg_shader_desc d = desc != nullptr ? *desc : sg_shader_desc{};
    const uint32_t id = gfx.shaders.alloc();
    if (id == 0) {
        GFX_ERROR("sg_make_shader '%s': shader pool exhausted", Named(d.label));
        return {};
    }
    auto* slot = gfx.shaders.lookup(id);
    // The slot stays FAILED unless validation, both compiles, the link and reflection all
    // complete.
    slot->state = SG_RESOURCESTATE_FAILED;
    slot->res.label = d.label;
    if (ValidateShader(d)) {
        slot->res.program = LinkProgram(d);
        if (slot->res.program != 0) {
            Reflect(slot->res, d);
            slot->state = SG_RESOURCESTATE_VALID;
        }
    }
    // Reflect left no program current, so the remembered pipeline is dropped; sg_apply_bindings,
    // sg_apply_uniforms and sg_draw then find no pipeline until sg_apply_pipeline runs again.
    gfx.pipeline = 0;  // the program binding changed
    GL_CHECK("sg_make_shader");
    return {id};
}

// ============================================================== PIPELINES

namespace {

// Fills offsets (when a buffer's attributes all have offset 0) and strides
// (when 0) from the packed sizes of the attributes, in attribute order.
bool ResolveLayout(Pipeline& p, const sg_pipeline_desc& d)
{
    // packedSize sums the attribute sizes of each buffer in attribute order; explicitOffsets marks
    // each buffer in which any attribute gives a nonzero offset.
    int packedSize[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    bool explicitOffsets[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    for (const sg_vertex_attr_state& a : d.layout.attrs) {
        if (a.format == SG_VERTEXFORMAT_INVALID) continue;
        if (a.buffer_index < 0 || a.buffer_index >= SG_MAX_VERTEXBUFFER_BINDSLOTS || FormatInfo(a.format).bytes == 0) {
            GFX_ERROR("sg_make_pipeline '%s': bad vertex attribute (buffer %d, format %d)", Named(d.label),
                      a.buffer_index, int(a.format));
            return false;
        }
        // A single nonzero offset switches its whole buffer to the given offsets, so an attribute
        // left at 0 there really sits at byte 0.
        if (a.offset != 0) explicitOffsets[a.buffer_index] = true;
    }
    int extent[SG_MAX_VERTEXBUFFER_BINDSLOTS] = {};
    for (int i = 0; i < SG_MAX_VERTEX_ATTRIBUTES; ++i) {
        const sg_vertex_attr_state& a = d.layout.attrs[i];
        if (a.format == SG_VERTEXFORMAT_INVALID) continue;
        VertexAttr& va = p.attrs[i];
        const int bytes = FormatInfo(a.format).bytes;
        va.used = true;
        va.format = a.format;
        va.bufferIndex = a.buffer_index;
        // Example: float3 position and then ubyte4n colour in buffer 0 with no offsets get offsets
        // 0 and 12, an extent of 16, and so stride 16 when none is given.
        va.offset = explicitOffsets[a.buffer_index] ? a.offset : packedSize[a.buffer_index];
        packedSize[a.buffer_index] += bytes;
        // The extent is the furthest end of any attribute of the buffer: float4 at 0 and float2 at
        // 16 give 24, the stride used when the layout gives none.
        if (va.offset + bytes > extent[a.buffer_index]) extent[a.buffer_index] = va.offset + bytes;
    }
    for (VertexAttr& va : p.attrs) {
        if (!va.used) continue;
        const sg_vertex_buffer_layout_state& bl = d.layout.buffers[va.bufferIndex];
        va.stride = bl.stride > 0 ? bl.stride : extent[va.bufferIndex];
        // A per-instance step rate of 0 becomes 1; per-vertex buffers get divisor 0.
        va.divisor = bl.step_func == SG_VERTEXSTEP_PER_INSTANCE ? (bl.step_rate > 0 ? bl.step_rate : 1) : 0;
    }
    return true;
}

} // namespace

// Always returns a handle when the pool has room; an invalid shader or layout leaves it FAILED.
sg_pipeline sg_make_pipeline(const sg_pipeline_desc* desc)
{
    if (!Ready("sg_make_pipeline")) return {};
    const sg_pipeline_desc d = desc != nullptr ? *desc : sg_pipeline_desc{};
    const uint32_t id = gfx.pipelines.alloc();
    if (id == 0) {
        GFX_ERROR("sg_make_pipeline '%s': pipeline pool exhausted", Named(d.label));
        return {};
    }
    auto* slot = gfx.pipelines.lookup(id);
    slot->state = SG_RESOURCESTATE_FAILED;
    Pipeline& p = slot->res;
    p.label = d.label;
    // The shader must be valid now; sg_apply_pipeline looks it up again, since it may be destroyed
    // later.
    if (gfx.shaders.valid(d.shader.id) == nullptr) {
        GFX_ERROR("sg_make_pipeline '%s': shader %u is not a valid shader", Named(d.label), d.shader.id);
        // Like the other failures, this returns the handle in FAILED state, not id 0.
        return {id};
    }
    if (!ResolveLayout(p, d)) return {id};
    p.shader = d.shader;
    p.primitive = PrimitiveGL(d.primitive_type);
    // Unset means non-indexed, so sg_draw uses glDrawArraysInstanced.
    p.indexType = d.index_type == _SG_INDEXTYPE_DEFAULT ? SG_INDEXTYPE_NONE : d.index_type;
    p.cull = d.cull_mode == _SG_CULLMODE_DEFAULT ? SG_CULLMODE_NONE : d.cull_mode;
    p.winding = d.face_winding == _SG_FACEWINDING_DEFAULT ? SG_FACEWINDING_CW : d.face_winding;
    // Only colour target 0's blend state and write mask are stored; ApplyPipelineState uses them
    // for every attachment.
    p.blend = ResolveBlend(d.colors[0].blend);
    p.colorMask = d.colors[0].write_mask == _SG_COLORMASK_DEFAULT ? SG_COLORMASK_RGBA : d.colors[0].write_mask;
    p.depthFunc = CompareGL(d.depth.compare);
    p.depthWrite = d.depth.write_enabled;
    // The test is on only with a depth format and a compare or write that can matter: ALWAYS with
    // writes off could never change a pixel's outcome, so the test stays off.
    p.depthTest = d.depth.pixel_format != SG_PIXELFORMAT_NONE && (p.depthFunc != GL_ALWAYS || p.depthWrite);
    slot->state = SG_RESOURCESTATE_VALID;
    return {id};
}

// ============================================================== DESTROY

void sg_destroy_buffer(sg_buffer buffer)
{
    if (!Ready("sg_destroy_buffer")) return;
    auto* slot = gfx.buffers.lookup(buffer.id);
    if (slot == nullptr) {
        // Destroying id 0 is silently ignored; any other dead id is reported.
        if (buffer.id != 0) GFX_ERROR("sg_destroy_buffer: buffer %u is not a live handle", buffer.id);
        return;
    }
    // The GL name is deleted before release wipes the slot, since it would be lost afterwards;
    // failed buffers that got a name are deleted too.
    if (slot->res.gl != 0) glDeleteBuffers(1, &slot->res.gl);
    gfx.buffers.release(buffer.id);
}

void sg_destroy_image(sg_image image)
{
    if (!Ready("sg_destroy_image")) return;
    auto* slot = gfx.images.lookup(image.id);
    if (slot == nullptr) {
        if (image.id != 0) GFX_ERROR("sg_destroy_image: image %u is not a live handle", image.id);
        return;
    }
    if (slot->res.gl != 0) glDeleteTextures(1, &slot->res.gl);
    gfx.images.release(image.id);
}

void sg_destroy_view(sg_view view)
{
    if (!Ready("sg_destroy_view")) return;
    // Views own no GL object, so only the slot is freed.
    if (gfx.views.lookup(view.id) == nullptr) {
        if (view.id != 0) GFX_ERROR("sg_destroy_view: view %u is not a live handle", view.id);
        return;
    }
    gfx.views.release(view.id);
}

void sg_destroy_sampler(sg_sampler sampler)
{
    if (!Ready("sg_destroy_sampler")) return;
    auto* slot = gfx.samplers.lookup(sampler.id);
    if (slot == nullptr) {
        if (sampler.id != 0) GFX_ERROR("sg_destroy_sampler: sampler %u is not a live handle", sampler.id);
        return;
    }
    if (slot->res.gl != 0) glDeleteSamplers(1, &slot->res.gl);
    gfx.samplers.release(sampler.id);
}

void sg_destroy_shader(sg_shader shader)
{
    if (!Ready("sg_destroy_shader")) return;
    auto* slot = gfx.shaders.lookup(shader.id);
    if (slot == nullptr) {
        if (shader.id != 0) GFX_ERROR("sg_destroy_shader: shader %u is not a live handle", shader.id);
        return;
    }
    if (slot->res.program != 0) glDeleteProgram(slot->res.program);
    gfx.shaders.release(shader.id);
    // Pipelines built on this shader stay VALID but fail in sg_apply_pipeline, because their
    // shader no longer looks up.
    gfx.pipeline = 0;
}

void sg_destroy_pipeline(sg_pipeline pipeline)
{
    if (!Ready("sg_destroy_pipeline")) return;
    if (gfx.pipelines.lookup(pipeline.id) == nullptr) {
        if (pipeline.id != 0) GFX_ERROR("sg_destroy_pipeline: pipeline %u is not a live handle", pipeline.id);
        return;
    }
    // The remembered pipeline is cleared only when it is the one being destroyed, so draws cannot
    // go on with a freed slot.
    if (gfx.pipeline == pipeline.id) gfx.pipeline = 0;
    gfx.pipelines.release(pipeline.id);
}

// Deletes every GL object still held in the pools, including those of failed slots, then resets
// all state so sg_setup can run again. Views and pipelines own no GL objects.
void sg_shutdown()
{
    if (!gfx.valid) return;
    for (auto& s : gfx.buffers.slots) if (s.res.gl != 0) glDeleteBuffers(1, &s.res.gl);
    for (auto& s : gfx.images.slots) if (s.res.gl != 0) glDeleteTextures(1, &s.res.gl);
    for (auto& s : gfx.samplers.slots) if (s.res.gl != 0) glDeleteSamplers(1, &s.res.gl);
    for (auto& s : gfx.shaders.slots) if (s.res.program != 0) glDeleteProgram(s.res.program);
    // The default framebuffer is made current before the layer's framebuffers are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &gfx.passFramebuffer);
    glDeleteFramebuffers(1, &gfx.readFramebuffer);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &gfx.vao);
    glUseProgram(0);
    GL_CHECK("sg_shutdown");
    gfx = GfxState{};
    // After shutdown, Log falls back to stderr.
    logger = {};
}

// ============================================================== UPDATES

namespace {

// Once-per-frame rule of updatable resources: a second update in one frame
// is a caller error; it is reported, and the data is still written.
void NoteUpdate(uint64_t& updateFrame, const char* what, const char* label)
{
    // Example: an update in frame 5 stores 5; a second one before sg_commit is reported, while
    // after the commit the frame is 6 and the update passes.
    if (updateFrame == gfx.frame) GFX_ERROR("%s '%s': updated twice in one frame", what, Named(label));
    updateFrame = gfx.frame;
}

// Shared by both buffer-update calls; what names the public call in every message.
void WriteBuffer(sg_buffer buffer, const sg_range* data, const char* what)
{
    if (!Ready(what)) return;
    Buffer* b = gfx.buffers.valid(buffer.id);
    if (b == nullptr) {
        GFX_ERROR("%s: buffer %u is not a valid buffer", what, buffer.id);
        return;
    }
    if (!b->updatable) {
        GFX_ERROR("%s '%s': the buffer is immutable", what, Named(b->label));
        return;
    }
    // Null or empty data returns quietly and does not count as this frame's update.
    if (data == nullptr || data->ptr == nullptr || data->size == 0) return;
    // Data larger than the size given at creation is refused whole; smaller data becomes the new
    // store, as described below.
    if (data->size > b->size) {
        GFX_ERROR("%s '%s': %zu bytes do not fit into %zu; nothing written", what, Named(b->label), data->size, b->size);
        return;
    }
    NoteUpdate(b->updateFrame, what, b->label);
    glBindBuffer(GL_ARRAY_BUFFER, b->gl);
    // Fresh storage of just the bytes written, so the driver need not wait
    // for draws still using the old. Storage of the buffer's whole size
    // would be a large block that a software renderer allocates and clears
    // in every frame, for a few kilobytes of sprites.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->size), data->ptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GL_CHECK(what);
}

} // namespace

void sg_update_buffer(sg_buffer buffer, const sg_range* data) { WriteBuffer(buffer, data, "sg_update_buffer"); }

void sg_write_buffer_transient(sg_buffer buffer, const sg_range* data)
{
    WriteBuffer(buffer, data, "sg_write_buffer_transient");
}

// Replaces the whole image at once; partial updates go through sg_update_image_rows.
void sg_update_image(sg_image image, const sg_image_data* data)
{
    if (!Ready("sg_update_image")) return;
    Image* img = gfx.images.valid(image.id);
    if (img == nullptr) {
        GFX_ERROR("sg_update_image: image %u is not a valid image", image.id);
        return;
    }
    if (!img->updatable) {
        GFX_ERROR("sg_update_image '%s': the image is immutable", Named(img->label));
        return;
    }
    const sg_range r = data != nullptr ? data->mip_levels[0] : sg_range{};
    // Example: a 128 x 64 RGBA8 2D image takes exactly 32768 bytes.
    if (r.ptr == nullptr || r.size != ImageBytes(*img)) {
        GFX_ERROR("sg_update_image '%s': %zu bytes of data where %zu are expected; nothing written", Named(img->label),
                  r.size, ImageBytes(*img));
        return;
    }
    NoteUpdate(img->updateFrame, "sg_update_image", img->label);
    UploadImage(*img, r.ptr);
    GL_CHECK("sg_update_image");
}

// Writes one whole layer as rows 0 to height; an invalid image gives a row count of 0, which
// sg_update_image_rows rejects.
void sg_update_image_layer(sg_image image, int layer, const sg_range& data)
{
    const Image* img = gfx.images.valid(image.id);
    sg_update_image_rows(image, layer, 0, img != nullptr ? img->height : 0, data);
}

void sg_update_image_rows(sg_image image, int layer, int firstRow, int rows, const sg_range& data)
{
    if (!Ready("sg_update_image_rows")) return;
    Image* img = gfx.images.valid(image.id);
    // Only updatable array images take row updates. The range test is written as rows > height -
    // firstRow so it cannot overflow: with height 64 and firstRow 60, rows 1 to 4 pass.
    if (img == nullptr || !img->updatable || img->target != GL_TEXTURE_2D_ARRAY || layer < 0 || layer >= img->slices ||
        firstRow < 0 || rows <= 0 || rows > img->height - firstRow) {
        GFX_ERROR("sg_update_image_rows: image %u has no updatable rows %d + %d of layer %d", image.id, firstRow, rows,
                  layer);
        return;
    }
    // Bytes per row times rows: a 256-wide RGBA8 array image gives 1024 bytes per row, so 8 rows
    // need 8192.
    const size_t bytes = ImageBytes(*img) / size_t(img->slices) / size_t(img->height) * size_t(rows);
    if (data.ptr == nullptr || data.size != bytes) {
        GFX_ERROR("sg_update_image_rows '%s': %zu bytes of data where %zu are expected; nothing written",
                  Named(img->label), data.size, bytes);
        return;
    }
    const PixelFormatGL pf = PixelGL(img->format);
    glBindTexture(img->target, img->gl);
    // Row updates skip NoteUpdate, so several may be made in one frame.
    glTexSubImage3D(img->target, 0, 0, firstRow, layer, img->width, rows, 1, pf.format, pf.type, data.ptr);
    glBindTexture(img->target, 0);
    GL_CHECK("sg_update_image_rows");
}

// ============================================================== PASSES

namespace {

// The images of an off-screen pass's colour views, attached to the pass
// framebuffer. Returns the size of the first, or false on a bad view.
bool AttachColors(const sg_attachments& att, int& width, int& height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, gfx.passFramebuffer);
    GLenum drawBuffers[SG_MAX_COLOR_ATTACHMENTS] = {};
    int count = 0;
    for (int i = 0; i < SG_MAX_COLOR_ATTACHMENTS; ++i) {
        const GLenum point = GL_COLOR_ATTACHMENT0 + GLenum(i);
        // Empty slots are detached, so images from an earlier pass do not linger on the shared
        // framebuffer.
        if (att.colors[i].id == 0) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, 0, 0);
            continue;
        }
        const View* v = gfx.views.valid(att.colors[i].id);
        const Image* img = v != nullptr ? gfx.images.valid(v->image.id) : nullptr;
        // Texture views are refused here; only colour-attachment views of valid images can be
        // attached.
        if (v == nullptr || v->texture || img == nullptr) {
            GFX_ERROR("sg_begin_pass: colour attachment %d (view %u) is not a valid colour-attachment view", i,
                      att.colors[i].id);
            return false;
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, img->gl, 0);
        // Only filled slots become draw buffers, listed in slot order.
        drawBuffers[count++] = point;
        // The pass takes its size from slot 0, which sg_begin_pass requires to be set for
        // off-screen passes.
        if (i == 0) {
            width = img->width;
            height = img->height;
        }
    }
    glDrawBuffers(count, drawBuffers);
    // The framebuffer is left bound after this error; sg_begin_pass unbinds it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        GFX_ERROR("sg_begin_pass: the off-screen framebuffer is incomplete");
        return false;
    }
    return true;
}

// Clears draw buffers 0 to colorCount - 1; an unset load action counts as clear, so only LOAD or
// DONTCARE keep the old contents.
void ClearTargets(const sg_pass_action& action, int colorCount, bool hasDepthStencil)
{
    // Clears obey the write masks and the scissor test: open them first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (int i = 0; i < colorCount; ++i) {
        const sg_color_attachment_action& c = action.colors[i];
        // Any action other than unset or CLEAR leaves the attachment as it was.
        if (c.load_action != _SG_LOADACTION_DEFAULT && c.load_action != SG_LOADACTION_CLEAR) continue;
        const GLfloat value[4] = {c.clear_value.r, c.clear_value.g, c.clear_value.b, c.clear_value.a};
        glClearBufferfv(GL_COLOR, i, value);
    }
    if (!hasDepthStencil) return;
    if (action.depth.load_action == _SG_LOADACTION_DEFAULT || action.depth.load_action == SG_LOADACTION_CLEAR) {
        // Depth writes are opened because the last pipeline may have turned them off, which would
        // block the clear; the next sg_apply_pipeline sets the mask again.
        glDepthMask(GL_TRUE);
        glClearBufferfv(GL_DEPTH, 0, &action.depth.clear_value);
    }
    if (action.stencil.load_action == _SG_LOADACTION_DEFAULT || action.stencil.load_action == SG_LOADACTION_CLEAR) {
        // The stencil write mask is opened for the same reason, so all 8 bits clear.
        glStencilMask(0xFF);
        const GLint stencil = action.stencil.clear_value;
        glClearBufferiv(GL_STENCIL, 0, &stencil);
    }
}

} // namespace

// A failed begin still leaves a pass open; it must be ended with sg_end_pass, and nothing is drawn
// in between.
void sg_begin_pass(const sg_pass* pass)
{
    if (!Ready("sg_begin_pass")) return;
    // A nested begin is refused, and the open pass keeps its state.
    if (gfx.inPass) {
        GFX_ERROR("sg_begin_pass '%s': the previous pass was not ended", Named(pass != nullptr ? pass->label : nullptr));
        return;
    }
    const sg_pass p = pass != nullptr ? *pass : sg_pass{};
    // inPass is set before any failure below, and the pipeline and bindings are dropped, so a
    // pipeline from an earlier pass is never reused.
    gfx.inPass = true;
    gfx.passValid = false;
    gfx.pipeline = 0;
    gfx.pipelineValid = false;
    gfx.bindingsValid = false;
    // Whether a pass is off-screen is decided by colour slot 0 alone.
    const bool offscreen = p.attachments.colors[0].id != 0;
    int width = 0, height = 0, colorCount = 1;
    bool depthStencil = false;
    if (p.attachments.depth_stencil.id != 0) {
        GFX_ERROR("sg_begin_pass '%s': depth-stencil attachments are not supported", Named(p.label));
        return;
    }
    if (offscreen) {
        if (!AttachColors(p.attachments, width, height)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        // Counts the filled slots from 0 up to the first empty one: colours set in slots 0 and 1
        // give 2.
        colorCount = 0;
        while (colorCount < SG_MAX_COLOR_ATTACHMENTS && p.attachments.colors[colorCount].id != 0) ++colorCount;
    } else {
        // Binds the framebuffer name the swapchain gives; 0 is the window's default framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, p.swapchain.gl.framebuffer);
        width = p.swapchain.width;
        height = p.swapchain.height;
        // Depth and stencil are cleared only for the swapchain, and only when it declares a depth
        // format.
        depthStencil = p.swapchain.depth_format != SG_PIXELFORMAT_NONE;
        if (width <= 0 || height <= 0) {
            GFX_ERROR("sg_begin_pass '%s': the swapchain has no size (%d x %d)", Named(p.label), width, height);
            return;
        }
    }
    gfx.passWidth = width;
    gfx.passHeight = height;
    // The viewport covers the whole target; ClearTargets then turns the scissor test off.
    glViewport(0, 0, width, height);
    ClearTargets(p.action, colorCount, depthStencil);
    gfx.passValid = true;
    GL_CHECK("sg_begin_pass");
}

void sg_apply_viewport(int x, int y, int width, int height, bool origin_top_left)
{
    if (!Ready("sg_apply_viewport") || !gfx.passValid) return;
    // GL counts y from the bottom: in a pass 600 high, a top-left rectangle at y 10 and 100 high
    // becomes y = 600 - 110 = 490.
    glViewport(x, origin_top_left ? gfx.passHeight - (y + height) : y, width, height);
}

void sg_apply_scissor_rect(int x, int y, int width, int height, bool origin_top_left)
{
    if (!Ready("sg_apply_scissor_rect") || !gfx.passValid) return;
    // The scissor test stays on until the pass ends or a clear turns it off.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, origin_top_left ? gfx.passHeight - (y + height) : y, width, height);
}

void sg_end_pass()
{
    if (!Ready("sg_end_pass")) return;
    if (!gfx.inPass) {
        GFX_ERROR("sg_end_pass: no pass is open");
        return;
    }
    // Leaves the default framebuffer bound with no scissor, so code running between passes is not
    // clipped by the last pass's rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    gfx.inPass = false;
    gfx.passValid = false;
    gfx.pipeline = 0;
    gfx.pipelineValid = false;
    gfx.bindingsValid = false;
    GL_CHECK("sg_end_pass");
}

void sg_commit()
{
    if (!Ready("sg_commit")) return;
    if (gfx.inPass) GFX_ERROR("sg_commit: a pass is still open");
    // The frame advances even with a pass still open, so the once-per-frame update rule keeps
    // counting.
    ++gfx.frame;
}

// ============================================================== DRAWING

namespace {

// Sets every piece of state a pipeline controls on each apply, so the result never depends on the
// previous pipeline; the stencil test is always off.
void ApplyPipelineState(const Pipeline& p)
{
    const sg_blend_state& b = p.blend;
    if (b.enabled) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(BlendFactorGL(b.src_factor_rgb), BlendFactorGL(b.dst_factor_rgb),
                            BlendFactorGL(b.src_factor_alpha), BlendFactorGL(b.dst_factor_alpha));
        glBlendEquationSeparate(BlendOpGL(b.op_rgb), BlendOpGL(b.op_alpha));
    } else {
        glDisable(GL_BLEND);
    }
    const bool none = p.colorMask == SG_COLORMASK_NONE;
    // Each channel is written when its bit is set, and none are when the mask is NONE.
    glColorMask(!none && (p.colorMask & SG_COLORMASK_R), !none && (p.colorMask & SG_COLORMASK_G),
                !none && (p.colorMask & SG_COLORMASK_B), !none && (p.colorMask & SG_COLORMASK_A));
    if (p.cull == SG_CULLMODE_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(p.cull == SG_CULLMODE_FRONT ? GL_FRONT : GL_BACK);
    }
    glFrontFace(p.winding == SG_FACEWINDING_CCW ? GL_CCW : GL_CW);
    if (p.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(p.depthFunc);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The depth mask is set even with the test off; GL only writes depth while the test is
    // enabled.
    glDepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
    glDisable(GL_STENCIL_TEST);
}

} // namespace

// A failed apply leaves draws skipped until a valid pipeline is applied.
void sg_apply_pipeline(sg_pipeline pipeline)
{
    if (!Ready("sg_apply_pipeline") || !gfx.passValid) return;
    gfx.pipeline = pipeline.id;
    gfx.pipelineValid = false;
    // Vertex layouts and texture pairs differ between pipelines, so bindings must be applied again
    // after every pipeline.
    gfx.bindingsValid = false;
    const Pipeline* p = gfx.pipelines.valid(pipeline.id);
    const Shader* sh = p != nullptr ? gfx.shaders.valid(p->shader.id) : nullptr;
    if (p == nullptr || sh == nullptr) {
        GFX_ERROR("sg_apply_pipeline: pipeline %u (or its shader) is not valid; draws are skipped", pipeline.id);
        return;
    }
    // The program stays current, and sg_apply_uniforms writes its values into it.
    glUseProgram(sh->program);
    ApplyPipelineState(*p);
    gfx.pipelineValid = true;
    GL_CHECK("sg_apply_pipeline");
}

namespace {

bool BindVertexBuffers(const Pipeline& p, const sg_bindings& b)
{
    for (int i = 0; i < SG_MAX_VERTEX_ATTRIBUTES; ++i) {
        const VertexAttr& a = p.attrs[i];
        // Locations the pipeline does not use are disabled, so a previous pipeline's arrays do not
        // feed this one.
        if (!a.used) {
            glDisableVertexAttribArray(GLuint(i));
            continue;
        }
        const Buffer* buf = gfx.buffers.valid(b.vertex_buffers[a.bufferIndex].id);
        // An index buffer cannot stand in as a vertex buffer.
        if (buf == nullptr || buf->index) {
            GFX_ERROR("sg_apply_bindings: pipeline '%s' needs a valid vertex buffer in slot %d", Named(p.label),
                      a.bufferIndex);
            return false;
        }
        const VertexFormatInfo f = FormatInfo(a.format);
        // GL takes this "pointer" as a byte offset into the bound buffer: an attribute at 12 in a
        // binding offset by 4096 reads from byte 4108.
        const auto offset = reinterpret_cast<const void*>(intptr_t(a.offset + b.vertex_buffer_offsets[a.bufferIndex]));
        // glVertexAttribPointer records the buffer bound to ARRAY_BUFFER at the time of the call,
        // so each attribute binds its own buffer first.
        glBindBuffer(GL_ARRAY_BUFFER, buf->gl);
        if (f.integer)
            glVertexAttribIPointer(GLuint(i), f.components, f.type, a.stride, offset);
        else
            glVertexAttribPointer(GLuint(i), f.components, f.type, f.normalized ? GL_TRUE : GL_FALSE, a.stride, offset);
        glVertexAttribDivisor(GLuint(i), GLuint(a.divisor));
        glEnableVertexAttribArray(GLuint(i));
    }
    // Unbinding ARRAY_BUFFER does not affect the attributes, which keep the buffers recorded in
    // the VAO.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool BindIndexBuffer(const Pipeline& p, const sg_bindings& b)
{
    if (p.indexType == SG_INDEXTYPE_NONE) {
        // Non-indexed pipelines clear the VAO's element binding, so no index buffer from an
        // earlier pipeline stays attached.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return true;
    }
    const Buffer* buf = gfx.buffers.valid(b.index_buffer.id);
    if (buf == nullptr || !buf->index) {
        GFX_ERROR("sg_apply_bindings: pipeline '%s' needs a valid index buffer", Named(p.label));
        return false;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buf->gl);
    // Kept for sg_draw, which checks the requested index range against this buffer's size.
    gfx.indexBuffer = b.index_buffer;
    gfx.indexBufferOffset = b.index_buffer_offset;
    return true;
}

bool BindTextures(const Shader& sh, const sg_bindings& b)
{
    for (int i = 0; i < SG_MAX_TEXTURE_SAMPLER_PAIRS; ++i) {
        const TexturePair& pair = sh.pairs[i];
        if (!pair.used) continue;
        const View* v = gfx.views.valid(b.views[pair.viewSlot].id);
        const Image* img = v != nullptr ? gfx.images.valid(v->image.id) : nullptr;
        // Checks run in order (view, image type, sampler), and the first failure ends the binding.
        const Sampler* smp = gfx.samplers.valid(b.samplers[pair.samplerSlot].id);
        if (v == nullptr || !v->texture || img == nullptr) {
            GFX_ERROR("sg_apply_bindings: shader '%s' needs a valid texture view in view slot %d", Named(sh.label),
                      pair.viewSlot);
            return false;
        }
        // The image's type must match the one the shader declared for this view slot, since the
        // image is bound to the target of its own type.
        if (img->type != pair.imageType) {
            GFX_ERROR("sg_apply_bindings: shader '%s' expects another image type in view slot %d", Named(sh.label),
                      pair.viewSlot);
            return false;
        }
        if (smp == nullptr) {
            GFX_ERROR("sg_apply_bindings: shader '%s' needs a valid sampler in sampler slot %d", Named(sh.label),
                      pair.samplerSlot);
            return false;
        }
        // Unit i matches the sampler uniform that Reflect pointed at i for this pair.
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(img->target, img->gl);
        glBindSampler(GLuint(i), smp->gl);
    }
    // Leaves unit 0 active, the GL default.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace

void sg_apply_bindings(const sg_bindings* bindings)
{
    if (!Ready("sg_apply_bindings") || !gfx.passValid || !gfx.pipelineValid) return;
    gfx.bindingsValid = false;
    const Pipeline* p = gfx.pipelines.valid(gfx.pipeline);
    const Shader* sh = p != nullptr ? gfx.shaders.valid(p->shader.id) : nullptr;
    if (p == nullptr || sh == nullptr || bindings == nullptr) {
        GFX_ERROR("sg_apply_bindings: no valid pipeline or bindings; draws are skipped");
        return;
    }
    // The steps stop at the first failure, and bindingsValid then stays false until a later
    // successful apply; bindings made by earlier steps remain in GL.
    gfx.bindingsValid = BindVertexBuffers(*p, *bindings) && BindIndexBuffer(*p, *bindings) && BindTextures(*sh, *bindings);
    GL_CHECK("sg_apply_bindings");
}

namespace {

void SetUniform(const UniformMember& m, const uint8_t* block)
{
    if (m.location < 0) return;  // optimised away by the compiler
    // Copy out of the caller's bytes: they need not be aligned.
    alignas(16) uint8_t value[64 * SG_MAX_UNIFORMBLOCK_MEMBERS];
    // Example: a mat4 array of 2 takes 128 bytes. The local buffer holds 64 bytes per possible
    // member, and a larger value is silently not set.
    const size_t bytes = size_t(UniformTypeBytes(m.type)) * size_t(m.count);
    if (bytes > sizeof value) return;
    // Creation checked offset plus size against the block size, and sg_apply_uniforms requires
    // data of exactly that size, so the copy stays within the caller's bytes.
    std::memcpy(value, block + m.offset, bytes);
    const auto* f = reinterpret_cast<const GLfloat*>(value);
    const auto* i = reinterpret_cast<const GLint*>(value);
    switch (m.type) {
    case SG_UNIFORMTYPE_FLOAT: glUniform1fv(m.location, m.count, f); break;
    case SG_UNIFORMTYPE_FLOAT2: glUniform2fv(m.location, m.count, f); break;
    case SG_UNIFORMTYPE_FLOAT3: glUniform3fv(m.location, m.count, f); break;
    case SG_UNIFORMTYPE_FLOAT4: glUniform4fv(m.location, m.count, f); break;
    case SG_UNIFORMTYPE_INT: glUniform1iv(m.location, m.count, i); break;
    case SG_UNIFORMTYPE_INT2: glUniform2iv(m.location, m.count, i); break;
    case SG_UNIFORMTYPE_INT3: glUniform3iv(m.location, m.count, i); break;
    case SG_UNIFORMTYPE_INT4: glUniform4iv(m.location, m.count, i); break;
    // GL_FALSE: the matrix is passed as stored, column by column.
    case SG_UNIFORMTYPE_MAT4: glUniformMatrix4fv(m.location, m.count, GL_FALSE, f); break;
    default: break;
    }
}

} // namespace

void sg_apply_uniforms(int ub_slot, const sg_range* data)
{
    if (!Ready("sg_apply_uniforms") || !gfx.passValid || !gfx.pipelineValid) return;
    const Pipeline* p = gfx.pipelines.valid(gfx.pipeline);
    const Shader* sh = p != nullptr ? gfx.shaders.valid(p->shader.id) : nullptr;
    // With no valid pipeline or shader, the call does nothing and logs nothing.
    if (sh == nullptr) return;
    if (ub_slot < 0 || ub_slot >= SG_MAX_UNIFORMBLOCK_BINDSLOTS || !sh->blocks[ub_slot].used) {
        GFX_ERROR("sg_apply_uniforms: shader '%s' has no uniform block %d", Named(sh->label), ub_slot);
        return;
    }
    const UniformBlock& block = sh->blocks[ub_slot];
    // The data must be exactly the block's declared size, not merely large enough.
    if (data == nullptr || data->ptr == nullptr || data->size != block.size) {
        GFX_ERROR("sg_apply_uniforms: shader '%s' block %d takes %u bytes, got %zu", Named(sh->label), ub_slot,
                  block.size, data != nullptr ? data->size : size_t(0));
        return;
    }
    for (int i = 0; i < block.memberCount; ++i) SetUniform(block.members[i], static_cast<const uint8_t*>(data->ptr));
    GL_CHECK("sg_apply_uniforms");
}

void sg_draw(int base_element, int num_elements, int num_instances)
{
    if (!Ready("sg_draw") || !gfx.passValid || !gfx.pipelineValid || !gfx.bindingsValid) return;
    // A zero or negative count, or a negative base, silently draws nothing.
    if (base_element < 0 || num_elements <= 0 || num_instances <= 0) return;
    const Pipeline* p = gfx.pipelines.valid(gfx.pipeline);
    if (p == nullptr) return;
    if (p->indexType == SG_INDEXTYPE_NONE) {
        glDrawArraysInstanced(p->primitive, base_element, num_elements, num_instances);
    } else {
        const Buffer* ib = gfx.buffers.valid(gfx.indexBuffer.id);
        const size_t indexSize = p->indexType == SG_INDEXTYPE_UINT16 ? 2 : 4;
        // Example: index offset 64, base 10, 16-bit indices: first = 64 + 10 * 2 = 84, and 30
        // indices end at 84 + 60 = 144, which must not exceed the buffer's size.
        const size_t first = size_t(gfx.indexBufferOffset) + size_t(base_element) * indexSize;
        if (ib == nullptr || first + size_t(num_elements) * indexSize > ib->size) {
            GFX_ERROR("sg_draw: %d indices from %d run past the index buffer; draw skipped", num_elements, base_element);
            return;
        }
        // GL takes this "pointer" as a byte offset into the element buffer bound in
        // BindIndexBuffer.
        glDrawElementsInstanced(p->primitive, num_elements,
                                p->indexType == SG_INDEXTYPE_UINT16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(first), num_instances);
    }
    GL_CHECK("sg_draw");
}

// Blits an attachment image into the current pass at the lower-left corner, clipped to the smaller
// size in each direction: a 320 x 240 image in a 640 x 480 pass fills the lower-left 320 x 240.
void Platform_CopyImageIntoPass(sg_image image)
{
    if (!Ready("Platform_CopyImageIntoPass") || !gfx.passValid) return;
    const Image* img = gfx.images.valid(image.id);
    if (img == nullptr || !img->colorAttachment) {
        GFX_ERROR("Platform_CopyImageIntoPass: image %u is not a valid colour attachment", image.id);
        return;
    }
    GLint target = 0;
    // Inside a pass, the draw binding is the pass's framebuffer; the read binding is restored to
    // it afterwards, which is how glBindFramebuffer(GL_FRAMEBUFFER) left it.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gfx.readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, img->gl, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int width = std::min(img->width, gfx.passWidth);
    const int height = std::min(img->height, gfx.passHeight);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target));
    // The colour mask and framebuffer bindings were changed here, so draws wait for
    // sg_apply_pipeline and sg_apply_bindings again.
    gfx.pipelineValid = false;
    gfx.bindingsValid = false;
    GL_CHECK("Platform_CopyImageIntoPass");
}

void Platform_ClearPass(float r, float g, float b, float a)
{
    if (!Ready("Platform_ClearPass") || !gfx.passValid) return;
    // Clears only colour target 0, without depth or stencil; ClearTargets also turns off the
    // scissor test and opens the colour mask, so the pipeline must be applied again.
    sg_pass_action action;
    action.colors[0].load_action = SG_LOADACTION_CLEAR;
    action.colors[0].clear_value = {r, g, b, a};
    ClearTargets(action, 1, false);
    gfx.pipelineValid = false;
    GL_CHECK("Platform_ClearPass");
}

// 0 outside a pass, or after a begin that failed.
int Platform_PassWidth() { return gfx.valid && gfx.passValid ? gfx.passWidth : 0; }
int Platform_PassHeight() { return gfx.valid && gfx.passValid ? gfx.passHeight : 0; }

// ============================================================== QUERIES

sg_resource_state sg_query_buffer_state(sg_buffer b) { return gfx.valid ? gfx.buffers.state(b.id) : SG_RESOURCESTATE_INVALID; }
// Before setup every handle reads as INVALID; after it, a handle reads as ALLOC, FAILED or VALID,
// and a freed one reads as INVALID, since lookup rejects it.
sg_resource_state sg_query_image_state(sg_image i) { return gfx.valid ? gfx.images.state(i.id) : SG_RESOURCESTATE_INVALID; }
sg_resource_state sg_query_view_state(sg_view v) { return gfx.valid ? gfx.views.state(v.id) : SG_RESOURCESTATE_INVALID; }
sg_resource_state sg_query_sampler_state(sg_sampler s) { return gfx.valid ? gfx.samplers.state(s.id) : SG_RESOURCESTATE_INVALID; }
sg_resource_state sg_query_shader_state(sg_shader s) { return gfx.valid ? gfx.shaders.state(s.id) : SG_RESOURCESTATE_INVALID; }
sg_resource_state sg_query_pipeline_state(sg_pipeline p) { return gfx.valid ? gfx.pipelines.state(p.id) : SG_RESOURCESTATE_INVALID; }

// ============================================================== READ-BACK

std::vector<uint8_t> Platform_ReadPixels(sg_image image, int x, int y, int width, int height)
{
    // Bad arguments give an empty vector; rows come back bottom row first, as GL counts y from the
    // bottom.
    if (!Ready("Platform_ReadPixels") || width <= 0 || height <= 0 || x < 0 || y < 0) return {};
    // Always 4 bytes per pixel (RGBA, unsigned bytes): a 16 x 8 read returns 512 bytes.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    // Id 0 reads the back buffer of the default framebuffer, that is, the frame not yet shown.
    if (image.id == 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    } else {
        const Image* img = gfx.images.valid(image.id);
        // Only 2D images can be read, and the rectangle must lie inside the image.
        if (img == nullptr || img->target != GL_TEXTURE_2D || x + width > img->width || y + height > img->height) {
            GFX_ERROR("Platform_ReadPixels: image %u cannot be read at %d,%d %dx%d", image.id, x, y, width, height);
            return {};
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gfx.readFramebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, img->gl, 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The image is detached after each read, so the shared read framebuffer never keeps a texture
    // attached.
    if (image.id != 0) glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // The caller's read binding is restored, so a pass in progress keeps its framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    GL_CHECK("Platform_ReadPixels");
    return pixels;
}

// ============================================================== INSPECTION

namespace {

template <typename T, typename Describe>
void ListPool(const Pool<T>& pool, const char* kind, std::vector<Platform_GfxResource>& out, Describe describe)
{
    // Slot 0 and free slots are skipped; ALLOC and FAILED slots are listed alongside valid ones.
    for (size_t i = 1; i < pool.slots.size(); ++i) {
        const auto& slot = pool.slots[i];
        if (slot.state == SG_RESOURCESTATE_INITIAL) continue;
        // The id is rebuilt from generation and slot index the same way alloc builds it, so it
        // matches the handle the caller holds.
        Platform_GfxResource r{kind, slot.generation << 16 | uint32_t(i), "(no label)", 0, 0, 0};
        describe(slot.res, r);
        out.push_back(r);
    }
}

} // namespace

std::vector<Platform_GfxResource> Platform_GfxResources()
{
    std::vector<Platform_GfxResource> out;
    ListPool(gfx.buffers, "buffer", out, [](const Buffer& b, Platform_GfxResource& r) {
        r.label = Named(b.label);
        // A buffer's byte size goes into width with height 0, which the inspector prints as bytes.
        r.width = int(b.size);
    });
    ListPool(gfx.images, "image", out, [](const Image& img, Platform_GfxResource& r) {
        r.label = Named(img.label);
        r.width = img.width;
        r.height = img.height;
        r.layers = img.slices;
    });
    ListPool(gfx.views, "view", out, [](const View& v, Platform_GfxResource& r) { r.label = Named(v.label); });
    ListPool(gfx.samplers, "sampler", out, [](const Sampler&, Platform_GfxResource&) {});
    ListPool(gfx.shaders, "shader", out, [](const Shader& s, Platform_GfxResource& r) { r.label = Named(s.label); });
    ListPool(gfx.pipelines, "pipeline", out,
             [](const Pipeline& p, Platform_GfxResource& r) { r.label = Named(p.label); });
    return out;
}
