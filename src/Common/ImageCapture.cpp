/*
 * Saves BGRA pixel buffers as RGB PNG files. The sizes are checked, every row is converted into
 * one packed RGB buffer, stb_image_write encodes that in memory, and WriteWhole puts the bytes on
 * disk. Each failure path logs one error and returns false.
 */
#include "Common/ImageCapture.h"

#include "Common/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// One source row of BGRA pixels to RGB.
void ConvertRow(const uint8_t* source, uint8_t* destination, int width)
{
    // Channels are swapped from blue, green, red to red, green, blue, and the fourth source byte,
    // alpha, is skipped.
    for (int x = 0; x < width; ++x) {
        destination[0] = source[2];
        destination[1] = source[1];
        destination[2] = source[0];
        source += 4;
        destination += 3;
    }
}

bool WriteWhole(const std::filesystem::path& path, const unsigned char* data, int size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    // A failed close also fails the write, because buffered bytes are written out there.
    return std::fclose(file) == 0 && written;
}

} // namespace

bool WriteBGRAAsPNG(const std::filesystem::path& path, const uint8_t* pixels, int width,
                    int height, int rowStride)
{
    if (width <= 0 || height <= 0 || !pixels) {
        Log::error("Nothing to write to '{}'.", path.string());
        return false;
    }
    // Rows that overlap would read past the caller's pixels.
    const int64_t rgbStride = int64_t{width} * 3;
    // Each source row needs width*4 bytes, so an image 100 pixels wide needs a rowStride of at
    // least 400; the RGB row length must also fit the int that stb takes.
    if (int64_t{rowStride} < int64_t{width} * 4 || rgbStride > INT32_MAX) {
        Log::error("Could not write '{}'.", path.string());
        return false;
    }

    std::error_code ignored;
    // A failure to create the folders is ignored here; fopen then fails and the error is logged
    // below.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);

    const size_t rgbSize = static_cast<size_t>(rgbStride) * static_cast<size_t>(height);
    // With nothrow, a failed allocation falls through to the logged error instead of throwing.
    const std::unique_ptr<uint8_t[]> rgb(new (std::nothrow) uint8_t[rgbSize]);
    bool written = false;
    if (rgb) {
        for (int y = 0; y < height; ++y)
            ConvertRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(rowStride),
                       rgb.get() + static_cast<size_t>(y) * static_cast<size_t>(rgbStride), width);
        int pngSize = 0;
        unsigned char* png = stbi_write_png_to_mem(rgb.get(), static_cast<int>(rgbStride), width,
                                                   height, 3, &pngSize);
        if (png) {
            written = WriteWhole(path, png, pngSize);
            // The encoder's buffer is released with stb's own free macro.
            STBIW_FREE(png);
        }
    }
    if (!written)
        Log::error("Could not write '{}'.", path.string());
    return written;
}
