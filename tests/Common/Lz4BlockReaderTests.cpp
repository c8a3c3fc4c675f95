#include "Common/Lz4BlockReader.h"

#include <gtest/gtest.h>

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Compress(const std::string& data, bool high)
{
    std::string block(static_cast<size_t>(LZ4_compressBound(static_cast<int>(data.size()))), '\0');
    const int size = high ? LZ4_compress_HC(data.data(), block.data(), static_cast<int>(data.size()),
                                            static_cast<int>(block.size()), 9)
                          : LZ4_compress_default(data.data(), block.data(), static_cast<int>(data.size()),
                                                 static_cast<int>(block.size()));
    block.resize(static_cast<size_t>(size));
    return block;
}

// Pixels as an atlas has them: long runs of one pixel (overlapping
// matches), noise (literals), and rows repeated from far back.
std::string AtlasLike()
{
    std::mt19937 random(7);
    std::string data;
    while (data.size() < 600000) {
        switch (random() % 3) {
        case 0: data.append(4 * (1 + random() % 5000), '\0'); break;
        case 1:
            for (int i = 0; i < 3000; ++i)
                data.push_back(static_cast<char>(random()));
            break;
        default: {
            const size_t back = std::min<size_t>(data.size(), 1 + random() % 65535);
            const std::string row = data.substr(data.size() - back, std::min<size_t>(back, 2000));
            data += row;
        }
        }
    }
    return data;
}

// Decodes the block in pieces of `piece` bytes the way a caller must: each
// piece behind the last history bytes of the ones before. Returns what came
// out; `reader` tells how it ended.
std::string ReadInPieces(Lz4BlockReader& reader, size_t piece, size_t most)
{
    std::vector<uint8_t> room(Lz4BlockReader::history + piece);
    std::string out;
    while (out.size() < most) {
        const size_t got = reader.read(room.data() + Lz4BlockReader::history, std::min(piece, most - out.size()));
        out.append(reinterpret_cast<const char*>(room.data() + Lz4BlockReader::history), got);
        if (got == 0)
            break;
        std::memmove(room.data(), room.data() + got, Lz4BlockReader::history);
    }
    return out;
}

} // namespace

// Each read moves the whole history in front of the next piece, so small
// pieces go over a small block (still reaching back across thousands of
// pieces) and large ones over one bigger than the history.
TEST(Lz4BlockReader, DecodesInPiecesOfAnySizeAsOneDecodeDoes)
{
    const std::string atlas = AtlasLike();
    const size_t large = atlas.size();
    struct Case {
        size_t piece;
        size_t size;  // of the decoded data
    } const cases[] = {{1, 3000}, {7, 20000}, {4096, large}, {65536 + 13, large}, {large, large}};
    for (const bool high : {false, true}) {
        for (const Case& c : cases) {
            const std::string data = atlas.substr(0, c.size);
            const std::string block = Compress(data, high);
            Lz4BlockReader reader(reinterpret_cast<const uint8_t*>(block.data()), block.size());
            const std::string out = ReadInPieces(reader, c.piece, data.size() + 1);
            EXPECT_FALSE(reader.failed) << c.piece;
            EXPECT_TRUE(reader.finished()) << c.piece;
            ASSERT_EQ(out.size(), data.size()) << c.piece;
            EXPECT_TRUE(out == data) << "pieces of " << c.piece << (high ? ", high compression" : "");
        }
    }
}

TEST(Lz4BlockReader, RefusesBlocksThatReachOutsideWhatWasDecoded)
{
    const std::string good = Compress(std::string(5000, 'a') + "tail-literals", false);
    struct Case {
        const char* name;
        std::string block;
    } const cases[] = {
        // A match 2 bytes back with only 1 byte decoded.
        {"match before the start", std::string("\x14" "a" "\x02\x00" "\x50" "bcdef", 10)},
        {"offset zero", std::string("\x14" "a" "\x00\x00" "\x50" "bcdef", 10)},
        {"literals past the end", std::string("\xf0\x20" "abc", 5)},
        {"cut inside a length", std::string("\xf0\xff", 2)},
        {"cut after a match", good.substr(0, good.size() - 18)},
    };
    for (const Case& c : cases) {
        Lz4BlockReader reader(reinterpret_cast<const uint8_t*>(c.block.data()), c.block.size());
        ReadInPieces(reader, 4096, 100000);
        EXPECT_TRUE(reader.failed) << c.name;
        EXPECT_TRUE(reader.finished()) << c.name;
    }
}
