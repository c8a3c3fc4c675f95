/*
 * Checks Ogg pages in memory against their stored CRC-32. The checksum uses eight lookup tables
 * built at compile time, taking eight bytes per step and single bytes for the rest. OggPagesIntact
 * walks the pages one after another by their header and segment table. It computes each page's
 * checksum with the stored field taken as zero, compares it with the stored little-endian value,
 * and reports progress through an optional callback.
 */
#include "Common/OggPages.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t polynomial = 0x04c11db7u;
constexpr size_t headerBytes = 27;     // up to and including the segment count
constexpr size_t checksumOffset = 22;  // four bytes, little-endian
constexpr size_t segmentCountOffset = 26;

// tables[0] advances the checksum by one byte; tables[k] by one byte
// followed by k zero bytes, so eight bytes take one lookup each.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

// tables[0] is the plain byte table: the byte is placed in the top eight bits of the register and
// shifted through eight steps of the MSB-first polynomial division. Each further table pushes one
// more zero byte through the result of tables[k - 1]. That is what lets the first byte of an
// eight-byte chunk use tables[7].
constexpr Tables MakeTables()
{
    Tables tables{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ polynomial : crc << 1;
        tables[0][byte] = crc;
    }
    for (size_t k = 1; k < tables.size(); ++k) {
        for (size_t byte = 0; byte < 256; ++byte) {
            const uint32_t previous = tables[k - 1][byte];
            tables[k][byte] = (previous << 8) ^ tables[0][previous >> 24];
        }
    }
    return tables;
}

constexpr Tables tables = MakeTables();

uint32_t BigEndian(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

uint32_t LittleEndian(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// The page's checksum with its own checksum field read as zeros.
uint32_t PageChecksum(const uint8_t* page, size_t size)
{
    static constexpr uint8_t zeros[4] = {};
    uint32_t crc = OggChecksum(0, page, checksumOffset);
    crc = OggChecksum(crc, zeros, sizeof zeros);
    return OggChecksum(crc, page + checksumOffset + 4, size - checksumOffset - 4);
}

} // namespace

// The running CRC is xored into the first four bytes, read big-endian to match the MSB-first
// register. Each of the eight bytes is then looked up in the table for the number of bytes that
// still follow it, from tables[7] for the first to tables[0] for the last, and the results are
// xored together. The byte loop handles the remaining 0 to 7 bytes.
uint32_t OggChecksum(uint32_t crc, const uint8_t* data, size_t size)
{
    for (; size >= 8; data += 8, size -= 8) {
        const uint32_t high = crc ^ BigEndian(data);
        const uint32_t low = BigEndian(data + 4);
        crc = tables[7][high >> 24] ^ tables[6][(high >> 16) & 0xff] ^ tables[5][(high >> 8) & 0xff] ^
              tables[4][high & 0xff] ^ tables[3][low >> 24] ^ tables[2][(low >> 16) & 0xff] ^
              tables[1][(low >> 8) & 0xff] ^ tables[0][low & 0xff];
    }
    for (; size > 0; ++data, --size)
        crc = (crc << 8) ^ tables[0][(crc >> 24) ^ *data];
    return crc;
}

// The header is 27 bytes, followed by one lacing byte per segment; the page length is the header
// plus the lacing bytes plus their sum, so at most 27 + 255 + 255 * 255. A missing capture pattern
// at offset 0 leaves the data to the decoder, while a later one means junk after valid pages.
// Progress is reported after a page once at least step bytes have passed since the last report, so
// step 0 reports every page. Fewer than 27 trailing bytes end the walk as intact.
bool OggPagesIntact(const uint8_t* data, uint64_t size, uint64_t step, const std::function<void(uint64_t)>& read)
{
    uint64_t offset = 0;
    uint64_t told = 0;
    while (size - offset >= headerBytes) {
        const uint8_t* page = data + offset;
        if (std::memcmp(page, "OggS", 4) != 0)
            return offset == 0;
        const size_t segments = page[segmentCountOffset];
        if (size - offset < headerBytes + segments)
            return true; // cut inside the last page's header
        uint64_t length = headerBytes + segments;
        for (size_t i = 0; i < segments; ++i)
            length += page[headerBytes + i];
        if (length > size - offset)
            return true; // cut inside the last page
        if (PageChecksum(page, static_cast<size_t>(length)) != LittleEndian(page + checksumOffset))
            return false;
        offset += length;
        if (read && offset - told >= step) {
            read(offset);
            told = offset;
        }
    }
    return true;
}
