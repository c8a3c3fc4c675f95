#include "Common/TextureUploadSokol.h"

#include "Common/DataFileCheck.h"
#include "Common/File.h"
#include "Common/LargeBuffer.h"

#include <fmt/format.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The decoder takes its capacity as a signed 32-bit int.
constexpr uint64_t MaxDecodedBytes = uint64_t(std::numeric_limits<int32_t>::max());

uint64_t ArrayBytes(IVector2 size, size_t layers)
{
    return uint64_t(size.y) * 4u * uint64_t(size.x) * uint64_t(layers);
}

// An RGBA8 array of one mip level.
sg_image_desc ArrayDesc(IVector2 size, size_t layers)
{
    sg_image_desc d;
    d.type = SG_IMAGETYPE_ARRAY;
    d.width = size.x;
    d.height = size.y;
    d.num_slices = int(layers);
    d.num_mipmaps = 1;
    d.pixel_format = SG_PIXELFORMAT_RGBA8;
    return d;
}

sg_image MakeArray(IVector2 size, const void* data, size_t layers)
{
    const sg_image image = sg_alloc_image();
    sg_image_desc d = ArrayDesc(size, layers);
    d.usage.immutable = true;
    d.data.mip_levels[0] = {data, size_t(ArrayBytes(size, layers))};
    sg_init_image(image, d);
    return image;
}

// An array whose pixels are written once later (sg_update_image): the
// storage is made now, and the pixels need no second copy of their own.
sg_image MakeEmptyArray(IVector2 size, size_t layers)
{
    sg_image_desc d = ArrayDesc(size, layers);
    d.usage.dynamic_update = true;
    return sg_make_image(d);
}

// Decodes one LZ4 block; the bytes decoded, or a negative error. A capacity
// beyond the decoder's range is capped: the block then cannot reach `size`
// and fails CheckDecoded instead of overflowing.
int DecodeBlock(const File::Loaded& packed, void* destination, size_t size)
{
    const int capacity = int(std::min<uint64_t>(size, MaxDecodedBytes));
    return LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data), static_cast<char*>(destination),
                               int(std::min(packed.size, MaxDecodedBytes)), capacity);
}

// A negative result is the decoder's error: the block is malformed, or it
// would decode to more than the destination holds.
void CheckDecoded(const std::filesystem::path& path, int decoded, size_t size)
{
    if (decoded < 0)
        File::fatal(path, fmt::format("cannot be decoded (its compressed data is malformed or holds more than "
                                      "the {} bytes expected)",
                                      size));
    if (uint64_t(decoded) != size)
        File::fatal(path, fmt::format("decodes to {} bytes where {} were expected", decoded, size));
}

void RefuseOversized(const std::filesystem::path& path, uint64_t expected)
{
    // Refused before allocating: no block can decode to this much.
    if (expected > MaxDecodedBytes)
        File::fatal(path, fmt::format("would decode to {} bytes where at most {} can be decoded", expected,
                                      MaxDecodedBytes));
}

void* DecodeOnThread(void* argument)
{
    TextureArrayLoad& load = *static_cast<TextureArrayLoad*>(argument);
    load.intact = DataFileIntact(load.packed, load.checksum);
    if (load.intact)
        load.decoded = DecodeBlock(load.packed, load.pixels, size_t(ArrayBytes(load.size, load.layers)));
    load.done.store(true, std::memory_order_release);
    return nullptr;
}

} // namespace

sg_image LoadTextureArrayFromFile(const std::filesystem::path& path, IVector2 size, size_t layers,
                                  std::optional<uint64_t> checksum)
{
    TextureArrayLoad load;
    load.start(path, size, layers, checksum);
    return load.finish();
}

void DecompressTextureFile(const std::filesystem::path& path, void* destination, size_t size)
{
    File::Loaded loaded = File(path).load(0);
    const int decoded = DecodeBlock(loaded, destination, size);
    loaded.unload();
    CheckDecoded(path, decoded, size);
}

sg_image CreateTextureArrayFromData(IVector2 size, const void* data, size_t layers)
{
    return MakeArray(size, data, layers);
}

// ============================================================== LOADING ON A THREAD

void TextureArrayLoad::start(const std::filesystem::path& file, IVector2 arraySize, size_t arrayLayers,
                             std::optional<uint64_t> fileChecksum)
{
    path = file;
    checksum = fileChecksum;
    intact = true;
    size = arraySize;
    layers = arrayLayers;
    const uint64_t expected = ArrayBytes(size, layers);
    if (path.extension() != ".lz4") {
        packed = File(path).load(expected); // the pixels themselves, used in place
        CheckDataFile(path, packed, checksum);
        done.store(true, std::memory_order_release);
        return;
    }
    RefuseOversized(path, expected);
    packed = File(path).load(0);
    pixels = static_cast<uint8_t*>(AllocateLargeBuffer(size_t(expected)));
    if (pixels == nullptr) {
        packed.unload();
        File::fatal(path, fmt::format("cannot be decoded: no memory for {} bytes", expected));
    }
    threaded = pthread_create(&thread, nullptr, DecodeOnThread, this) == 0;
    if (!threaded)
        DecodeOnThread(this);
}

void TextureArrayLoad::makeImage()
{
    // The driver clears the new storage while the pixels decode.
    if (pixels != nullptr && image.id == 0)
        image = MakeEmptyArray(size, layers);
}

bool TextureArrayLoad::ready() const
{
    return done.load(std::memory_order_acquire);
}

sg_image TextureArrayLoad::finish()
{
    if (threaded)
        pthread_join(thread, nullptr);
    threaded = false;
    sg_image made;
    if (pixels) {
        packed.unload();
        const size_t bytes = size_t(ArrayBytes(size, layers));
        if (!intact || decoded < 0 || uint64_t(decoded) != bytes) {
            cancel();
            if (!intact)
                File::fatal(path, DamagedDataFileReason);
            CheckDecoded(path, decoded, bytes);
        }
        makeImage();
        sg_image_data data;
        data.mip_levels[0] = {pixels, bytes};
        sg_update_image(image, data);
        made = std::exchange(image, sg_image{});
    } else {
        made = MakeArray(size, packed.data, layers);
        packed.unload();
    }
    stopDecoding(); // the thread has ended: this frees the pixels
    return made;
}

void TextureArrayLoad::cancel()
{
    stopDecoding();
    if (image.id != 0)
        sg_destroy_image(std::exchange(image, sg_image{}));
}

void TextureArrayLoad::stopDecoding()
{
    if (threaded)
        pthread_join(thread, nullptr);
    threaded = false;
    packed.unload();
    FreeLargeBuffer(pixels, size_t(ArrayBytes(size, layers)));
    pixels = nullptr;
}
