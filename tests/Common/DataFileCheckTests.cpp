// The checksum of the data files and the check of a mapped file against it.
#include "Common/Checksum.h"
#include "Common/DataFileCheck.h"

#include "Common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The values of the XXH64 reference implementation (seed 0) for the same
// bytes: the short tail, the 8-byte words and the four-lane stripes.
TEST(Checksum, AgreesWithTheReferenceValues)
{
    const struct {
        std::string bytes;
        uint64_t checksum;
    } cases[] = {
        {"", 0xef46db3751d8e999ull},
        {"a", 0xd24ec4f1a98c6e5bull},
        {"abc", 0x44bc2cf5ad770999ull},
        {"Missing or damaged data files. Try reinstalling.", 0x8701f044beaea1a8ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Checksum64(c.bytes.data(), c.bytes.size()), c.checksum) << '"' << c.bytes << '"';
}

// Any one flipped bit, wherever it lies (stripe, word or tail), is seen.
TEST(Checksum, EverySingleBitFlipChangesIt)
{
    std::vector<uint8_t> bytes(77);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 37 + 11);
    const uint64_t whole = Checksum64(bytes.data(), bytes.size());
    std::set<uint64_t> seen = {whole};
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        bytes[bit / 8] ^= uint8_t(1u << (bit % 8));
        seen.insert(Checksum64(bytes.data(), bytes.size()));
        bytes[bit / 8] ^= uint8_t(1u << (bit % 8));
    }
    EXPECT_EQ(seen.size(), bytes.size() * 8 + 1);
}

class DataFileCheckDeathTest : public testing::Test {
protected:
    void SetUp() override { WriteWhole(path, contents); }

    ScratchFolder folder;
    std::filesystem::path path = folder / "font_din.lz4";
    std::string contents = std::string(5000, 'x') + "the end";
    uint64_t checksum = Checksum64(contents.data(), contents.size());
};

TEST_F(DataFileCheckDeathTest, AFileAsRecordedPassesAndOneWithoutARecordIsNotChecked)
{
    File::Loaded mapping = File(path).load();
    CheckDataFile(path, mapping, checksum);
    CheckDataFile(path, mapping, std::nullopt);
    mapping.unload();
}

TEST_F(DataFileCheckDeathTest, AnyChangedByteStopsTheProgram)
{
    for (const size_t at : {size_t{0}, size_t{2500}, contents.size() - 1}) {
        std::string damaged = contents;
        damaged[at] = char(damaged[at] ^ 0x10);
        WriteWhole(path, damaged);
        EXPECT_EXIT(CheckDataFile(path, File(path).load(), checksum), testing::ExitedWithCode(1),
                    testing::Eq("font_din.lz4 is damaged (its checksum does not match).\n\n"
                                "Missing or damaged data files. Try reinstalling. (" +
                                path.string() + ")\n"))
            << "byte " << at;
    }
}

} // namespace
