// The page checksums of an Ogg stream held in memory. Every page carries a
// CRC-32 of its bytes; the decoder itself never looks at it, so a damaged
// sample of the right size would otherwise play as noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The Ogg checksum (polynomial 0x04c11db7, not reflected, no final xor) of
// size more bytes, continuing from crc (0 for the first bytes).
uint32_t OggChecksum(uint32_t crc, const uint8_t* data, size_t size);

// False when a whole page's checksum does not fit its bytes, or when a page
// is followed by something that is no page. Bytes that do not start with a
// page at all, and a stream cut inside its last page, are left for the
// decoder to judge. `read(bytes)`, when given, is told each time the pages
// checked have passed another `step` bytes.
bool OggPagesIntact(const uint8_t* data, uint64_t size, uint64_t step = 0,
                    const std::function<void(uint64_t)>& read = nullptr);
