// The checksum of the data files and the check of a mapped file against it.
#include "Common/Checksum.h"
#include "Common/DataFileCheck.h"

#include "Common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Summed in steps, as the loaders do to let the pages read go, it is the
// same sum, and each step is told once, in order, up to the last stripe.
TEST(Checksum, InStepsItIsTheSameSumAndEachStepIsTold)
{
    std::vector<uint8_t> bytes(4133);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 73 + 5);
    for (const size_t size : {size_t{0}, size_t{31}, size_t{32}, size_t{100}, size_t{1000}, bytes.size()}) {
        for (const size_t step : {size_t{1}, size_t{32}, size_t{96}, size_t{100}, size_t{4096}}) {
            std::vector<size_t> told;
            const uint64_t sum = Checksum64(bytes.data(), size, step, [&told](size_t read) { told.push_back(read); });
            EXPECT_EQ(sum, Checksum64(bytes.data(), size)) << size << " in steps of " << step;
            const size_t most = std::max<size_t>(step / 32 * 32, 32);
            size_t before = 0;
            for (const size_t read : told) {
                EXPECT_GT(read, before);
                EXPECT_LE(read - before, most);
                before = read;
            }
            EXPECT_EQ(before, size / 32 * 32) << size << " in steps of " << step;
        }
    }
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

// The loaders' check gives the pages back as it reads: a file of several
// steps still sums right, and a change in its last step is seen.
TEST_F(DataFileCheckDeathTest, TheCheckThatLetsPagesGoSeesEveryStep)
{
    std::string large(size_t(3) << 20, 'y');
    large += "the end";
    WriteWhole(path, large);
    const uint64_t sum = Checksum64(large.data(), large.size());
    File::Loaded mapping = File(path).load();
    EXPECT_TRUE(DataFileIntact(mapping, sum));
    EXPECT_TRUE(DataFileIntact(mapping, sum)); // read again after its pages went
    EXPECT_FALSE(DataFileIntact(mapping, sum + 1));
    mapping.unload();
    large[large.size() - 2] = 'N';
    WriteWhole(path, large);
    mapping = File(path).load();
    EXPECT_FALSE(DataFileIntact(mapping, sum));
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
