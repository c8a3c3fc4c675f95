// The 64-bit checksum of a data file. The asset generator records it in the
// tables it writes beside the file, and the game compares it with the file
// it maps, so one definition serves both; it needs nothing but the standard
// library.
//
// The XXH64 construction: four lanes of multiply-rotate rounds over 8-byte
// words run side by side, so a file is summed at close to memory speed, and
// every bit of the input reaches every bit of the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ChecksumDetail {

constexpr uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t Prime3 = 0x165667B19E3779F9ull;
constexpr uint64_t Prime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t Prime5 = 0x27D4EB2F165667C5ull;

inline uint64_t RotateLeft(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

inline uint64_t Read64(const uint8_t* bytes)
{
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline uint32_t Read32(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline uint64_t Round(uint64_t lane, uint64_t input)
{
    return RotateLeft(lane + input * Prime2, 31) * Prime1;
}

inline uint64_t MergeLane(uint64_t hash, uint64_t lane)
{
    return (hash ^ Round(0, lane)) * Prime1 + Prime4;
}

// The lanes' rounds over every whole 32-byte stripe in [bytes, end).
inline void StripeRounds(uint64_t (&lanes)[4], const uint8_t*& bytes, const uint8_t* end)
{
    for (; end - bytes >= 32; bytes += 32) {
        for (int i = 0; i < 4; ++i)
            lanes[i] = Round(lanes[i], Read64(bytes + 8 * i));
    }
}

// The four lanes over every whole 32-byte stripe, folded into one value;
// `read(bytes)` is told each time another `step` bytes have been read.
template <typename Read>
uint64_t Stripes(const uint8_t*& bytes, const uint8_t* end, size_t step, Read&& read)
{
    const uint8_t* const start = bytes;
    const size_t most = step >= 32 ? step / 32 * 32 : 32;
    uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    while (end - bytes >= 32) {
        const size_t stripes = size_t(end - bytes) / 32 * 32;
        StripeRounds(lanes, bytes, bytes + (stripes < most ? stripes : most));
        read(size_t(bytes - start));
    }
    uint64_t hash = RotateLeft(lanes[0], 1) + RotateLeft(lanes[1], 7) + RotateLeft(lanes[2], 12) +
                    RotateLeft(lanes[3], 18);
    for (const uint64_t lane : lanes)
        hash = MergeLane(hash, lane);
    return hash;
}

} // namespace ChecksumDetail

// The checksum of size bytes; byte order is the machine's, as the data files
// are made and read on the same kind of machine. `read(bytes)` is told each
// time another `step` bytes (a multiple of 32) have been read, for a caller
// that lets the pages it has read go as it goes.
template <typename Read>
uint64_t Checksum64(const void* data, size_t size, size_t step, Read&& read)
{
    using namespace ChecksumDetail;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* const end = bytes + size;
    uint64_t hash = size >= 32 ? Stripes(bytes, end, step, read) : Prime5;
    hash += uint64_t(size);
    for (; end - bytes >= 8; bytes += 8)
        hash = RotateLeft(hash ^ Round(0, Read64(bytes)), 27) * Prime1 + Prime4;
    if (end - bytes >= 4) {
        hash = RotateLeft(hash ^ (uint64_t(Read32(bytes)) * Prime1), 23) * Prime2 + Prime3;
        bytes += 4;
    }
    for (; bytes < end; ++bytes)
        hash = RotateLeft(hash ^ (*bytes * Prime5), 11) * Prime1;
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    hash ^= hash >> 32;
    return hash;
}

inline uint64_t Checksum64(const void* data, size_t size)
{
    return Checksum64(data, size, size, [](size_t) {});
}
