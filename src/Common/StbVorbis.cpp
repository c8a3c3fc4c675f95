// The Ogg Vorbis decoder itself, in a file of its own so that it can be built
// optimised and uninstrumented in every configuration (see CMakeLists.txt):
// the sound banks are decoded at every start.
//
// The decoder sizes its tables from the stream's headers, and a damaged
// header can ask for anything: a vendor length of 2^31 - 1 makes it ask for
// about 2^64 bytes, which a plain malloc refuses in one build and a
// sanitizer build treats as a fatal error. Every allocation of the decoder
// therefore goes through a budget: a request that would take the decoder
// past it fails like an allocation failure, and the decoder reports that
// it cannot open the stream.
#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cstddef>

namespace {

// All the decoder holds at once on one thread. The shipped banks need less
// than 0.4 MB each (their largest single request is about 80 kB).
constexpr size_t decoderBudget = size_t{32} << 20;
// What the decoder on this thread holds now; each bank decodes on one thread.
thread_local size_t decoderHeld = 0;

void* DecoderAllocate(size_t size)
{
    if (size > decoderBudget || decoderHeld + size > decoderBudget)
        return nullptr;
    void* block = malloc(size);
    if (block)
        decoderHeld += malloc_usable_size(block);
    return block;
}

void DecoderFree(void* block)
{
    if (block)
        decoderHeld -= malloc_usable_size(block);
    free(block);
}

void* DecoderReallocate(void* block, size_t size)
{
    const size_t before = block ? malloc_usable_size(block) : 0;
    if (size > decoderBudget || decoderHeld - before + size > decoderBudget)
        return nullptr;
    void* moved = realloc(block, size);
    if (moved)
        decoderHeld = decoderHeld - before + malloc_usable_size(moved);
    return moved;
}

} // namespace

#define malloc(size) DecoderAllocate(size)
#define free(block) DecoderFree(block)
#define realloc(block, size) DecoderReallocate(block, size)

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

#undef malloc
#undef free
#undef realloc

// Nothing of the decoder's but its header guard outlives this file: where
// it is compiled in a batch (the tests' copies of the audio code and of the
// game), the files after it see none of its macros, among them L, R and C.
// The list is what `g++ -dM -E` of this file shows beyond the macros of its
// system headers.
#undef ADDEND
#undef C
#undef CHECK
#undef CODEBOOK_ELEMENT
#undef CODEBOOK_ELEMENT_BASE
#undef CODEBOOK_ELEMENT_FAST
#undef CRC32_POLY
#undef DECODE
#undef DECODE_RAW
#undef DECODE_VQ
#undef EOP
#undef FALSE
#undef FASTDEF
#undef FAST_HUFFMAN_TABLE_MASK
#undef FAST_HUFFMAN_TABLE_SIZE
#undef FAST_SCALED_FLOAT_TO_INT
#undef INVALID_BITS
#undef IS_PUSH_MODE
#undef L
#undef LIBVORBIS_MDCT
#undef LINE_OP
#undef MAGIC
#undef MAX_BLOCKSIZE
#undef MAX_BLOCKSIZE_LOG
#undef NO_CODE
#undef PAGEFLAG_continued_packet
#undef PAGEFLAG_first_page
#undef PAGEFLAG_last_page
#undef PLAYBACK_LEFT
#undef PLAYBACK_MONO
#undef PLAYBACK_RIGHT
#undef R
#undef SAMPLE_unknown
#undef STBV_CDECL
#undef STBV_NOTUSED
#undef STB_VORBIS_ENDIAN
#undef STB_VORBIS_FAST_HUFFMAN_LENGTH
#undef STB_VORBIS_FAST_HUFFMAN_SHORT
#undef STB_VORBIS_MAX_CHANNELS
#undef STB_VORBIS_NO_PUSHDATA_API
#undef STB_VORBIS_NO_STDIO
#undef STB_VORBIS_PUSHDATA_CRC_COUNT
#undef TRUE
#undef USE_MEMORY
#undef __forceinline
#undef array_size_required
#undef check_endianness
#undef temp_alloc
#undef temp_alloc_restore
#undef temp_alloc_save
#undef temp_block_array
#undef temp_free
