#include "Common/TextureUploadSokol.h"

#include "Common/File.h"

#include <fmt/format.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The decoder takes its capacity as a signed 32-bit int.
constexpr uint64_t MaxDecodedBytes = uint64_t(std::numeric_limits<int32_t>::max());

uint64_t ArrayBytes(IVector2 size, size_t layers)
{
    return uint64_t(size.y) * 4u * uint64_t(size.x) * uint64_t(layers);
}

sg_image MakeArray(IVector2 size, const void* data, size_t layers)
{
    const sg_image image = sg_alloc_image();
    sg_image_desc d;
    d.type = SG_IMAGETYPE_ARRAY;
    d.usage.immutable = true;
    d.width = size.x;
    d.height = size.y;
    d.num_slices = int(layers);
    d.num_mipmaps = 1;
    d.pixel_format = SG_PIXELFORMAT_RGBA8;
    d.data.mip_levels[0] = {data, size_t(ArrayBytes(size, layers))};
    sg_init_image(image, d);
    return image;
}

} // namespace

sg_image LoadTextureArrayFromFile(const std::filesystem::path& path, IVector2 size, size_t layers)
{
    const uint64_t expected = ArrayBytes(size, layers);
    if (path.extension() == ".lz4") {
        // Refused before allocating: no block can decode to this much.
        if (expected > MaxDecodedBytes)
            File::fatal(path, fmt::format("would decode to {} bytes where at most {} can be decoded", expected,
                                          MaxDecodedBytes));
        const std::unique_ptr<uint8_t[]> pixels(new uint8_t[expected]);
        DecompressTextureFile(path, pixels.get(), size_t(expected));
        return MakeArray(size, pixels.get(), layers);
    }
    File::Loaded loaded = File(path).load(expected);
    const sg_image image = MakeArray(size, loaded.data, layers);
    loaded.unload();
    return image;
}

void DecompressTextureFile(const std::filesystem::path& path, void* destination, size_t size)
{
    File::Loaded loaded = File(path).load(0);
    // A capacity beyond the decoder's range is capped: the block then cannot
    // reach `size` and fails the check below instead of overflowing.
    const int capacity = int(std::min<uint64_t>(size, MaxDecodedBytes));
    const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(loaded.data),
                                            static_cast<char*>(destination),
                                            int(std::min(loaded.size, MaxDecodedBytes)), capacity);
    loaded.unload();
    if (decoded < 0 || uint64_t(decoded) != size)
        File::fatal(path, fmt::format("decodes to {} bytes where {} were expected", decoded, size));
}

sg_image CreateTextureArrayFromData(IVector2 size, const void* data, size_t layers)
{
    return MakeArray(size, data, layers);
}
