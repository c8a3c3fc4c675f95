#include "Common/TextureUploadSokol.h"

#include "Common/DataFileCheck.h"
#include "Common/File.h"
#include "Common/LargeBuffer.h"
#include "Common/Lz4BlockReader.h"

#include <fmt/format.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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
void CheckDecoded(const std::filesystem::path& path, int64_t decoded, size_t size)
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

// The decoded room holds a band of rows of one layer at a time, with the
// bytes a match reaches back to in front of it: 2 MiB in all, or a row.
constexpr uint64_t RoomBytes = uint64_t(2) << 20;

int BandRows(IVector2 size)
{
    const uint64_t rowBytes = ArrayBytes({size.x, 1}, 1);
    const uint64_t rows = rowBytes > 0 ? (RoomBytes - Lz4BlockReader::history) / rowBytes : 1;
    return int(std::clamp<uint64_t>(rows, 1, uint64_t(std::max(size.y, 1))));
}

uint64_t BandBytes(IVector2 size)
{
    return ArrayBytes({size.x, BandRows(size)}, 1);
}

void* DecodeOnThread(void* argument)
{
    TextureArrayLoad& load = *static_cast<TextureArrayLoad*>(argument);
    load.intact = DataFileIntact(load.packed, load.checksum);
    load.packed.dropPages(load.packed.size); // read by the check; the decoding reads them once more
    if (load.intact)
        load.decodeLayers(false);
    {
        const std::lock_guard<std::mutex> hold(load.lock);
        load.done.store(true, std::memory_order_release);
    }
    load.changed.notify_all();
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
    decoded = 0;
    done.store(false);
    bandsDecoded = bandsWritten = 0;
    stop = false;
    finishing = false;
    const uint64_t expected = ArrayBytes(size, layers);
    if (path.extension() != ".lz4") {
        packed = File(path).load(expected); // the pixels themselves, used in place
        CheckDataFile(path, packed, checksum);
        done.store(true, std::memory_order_release);
        return;
    }
    RefuseOversized(path, expected);
    packed = File(path).load(0);
    const uint64_t room = Lz4BlockReader::history + BandBytes(size);
    pixels = static_cast<uint8_t*>(AllocateLargeBuffer(size_t(room)));
    if (pixels == nullptr) {
        packed.unload();
        File::fatal(path, fmt::format("cannot be decoded: no memory for {} bytes", room));
    }
    threaded = pthread_create(&thread, nullptr, DecodeOnThread, this) == 0;
    if (!threaded)
        done.store(true, std::memory_order_release); // finish decodes
}

// Band after band, layer after layer, into the room behind the bytes
// decoded before it; a band waits until the one before is in the image.
// Afterwards the block must hold nothing more.
void TextureArrayLoad::decodeLayers(bool here)
{
    uint8_t* room = pixels + Lz4BlockReader::history;
    Lz4BlockReader reader(packed.data, size_t(std::min(packed.size, MaxDecodedBytes)));
    const size_t bands = bandsPerLayer() * layers;
    size_t previousBytes = 0;
    for (size_t band = 0; band < bands; ++band) {
        if (band > 0) {
            if (here)
                writeDecodedLayers();
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return stop || bandsWritten == band; });
            if (stop)
                return;
            std::memmove(pixels, pixels + previousBytes, Lz4BlockReader::history);
        }
        const size_t bandBytes = size_t(ArrayBytes({size.x, bandRows(band)}, 1));
        const size_t got = reader.read(room, bandBytes);
        decoded = reader.failed ? -1 : int64_t(reader.produced);
        packed.dropPages(uint64_t(reader.in - packed.data)); // matches reach back into the pixels, never the file
        if (got < bandBytes)
            return;
        previousBytes = bandBytes;
        {
            const std::lock_guard<std::mutex> hold(lock);
            bandsDecoded = band + 1;
        }
        changed.notify_all();
    }
    uint8_t more = 0;
    if (!reader.finished() && reader.read(&more, 1) > 0)
        decoded = -1; // more than the array holds
    else if (reader.failed)
        decoded = -1;
}

size_t TextureArrayLoad::bandsPerLayer() const
{
    const size_t rows = size_t(BandRows(size));
    return (size_t(std::max(size.y, 1)) + rows - 1) / rows;
}

int TextureArrayLoad::bandFirstRow(size_t band) const
{
    return int(band % bandsPerLayer()) * BandRows(size);
}

int TextureArrayLoad::bandRows(size_t band) const
{
    return std::min(BandRows(size), size.y - bandFirstRow(band));
}

void TextureArrayLoad::writeDecodedLayers()
{
    // Without an image (no GPU layer) finish lets the bands go unwritten,
    // so that the decoding still runs to its end and its checks.
    if (pixels == nullptr || (image.id == 0 && !finishing))
        return;
    {
        const std::lock_guard<std::mutex> hold(lock);
        // The thread waits for this before it reuses the room.
        while (bandsWritten < bandsDecoded) {
            const int rows = bandRows(bandsWritten);
            const size_t bytes = size_t(ArrayBytes({size.x, rows}, 1));
            if (image.id != 0)
                sg_update_image_rows(image, int(bandsWritten / bandsPerLayer()), bandFirstRow(bandsWritten), rows,
                                     {pixels + Lz4BlockReader::history, bytes});
            ++bandsWritten;
        }
    }
    changed.notify_all();
}

void TextureArrayLoad::makeImage()
{
    // The driver clears the new storage while the pixels decode.
    if (pixels != nullptr && image.id == 0)
        image = MakeEmptyArray(size, layers);
}

// The decoding waits for each band's hand-over, so the bands go into the
// image as fast as they come rather than one a frame.
void TextureArrayLoad::handOverUntilDone()
{
    std::unique_lock<std::mutex> hold(lock);
    while (!done.load(std::memory_order_acquire)) {
        hold.unlock();
        writeDecodedLayers();
        hold.lock();
        changed.wait(hold, [&] { return done.load() || bandsDecoded > bandsWritten; });
    }
}

bool TextureArrayLoad::ready(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
        writeDecodedLayers();
        if (done.load(std::memory_order_acquire))
            return true;
        std::unique_lock<std::mutex> hold(lock);
        // Without an image the decoding can go no further than one band until finish.
        if (image.id == 0 && bandsDecoded > bandsWritten)
            return true;
        const bool more = changed.wait_until(hold, until, [&] { return done.load() || bandsDecoded > bandsWritten; });
        if (!more)
            return false;
    }
}

sg_image TextureArrayLoad::finish()
{
    sg_image made;
    if (pixels) {
        makeImage();
        finishing = true;
        if (threaded) {
            handOverUntilDone();
        } else {
            intact = DataFileIntact(packed, checksum);
            if (intact)
                decodeLayers(true);
        }
        if (threaded)
            pthread_join(thread, nullptr);
        threaded = false;
        packed.unload();
        const uint64_t bytes = ArrayBytes(size, layers);
        if (!intact || decoded < 0 || uint64_t(decoded) != bytes) {
            cancel();
            if (!intact)
                File::fatal(path, DamagedDataFileReason);
            CheckDecoded(path, decoded, size_t(bytes));
        }
        writeDecodedLayers(); // the last one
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
    {
        const std::lock_guard<std::mutex> hold(lock);
        stop = true;
    }
    changed.notify_all();
    if (threaded)
        pthread_join(thread, nullptr);
    threaded = false;
    packed.unload();
    FreeLargeBuffer(pixels, size_t(Lz4BlockReader::history + BandBytes(size)));
    pixels = nullptr;
}
