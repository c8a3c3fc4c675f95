/*
 * Tests Random's two xorshift generators, its squirrel3 noise and its seeding against values fixed
 * in advance. Each generator is a plain state struct stepped by Random::next, and the globals
 * state96 and state128 are stepped by xorshift96() and xorshift128(). Seed() refills state128 from
 * the noise. The tests share those globals, so each one compares against a snapshot taken at its
 * start rather than assuming fresh states.
 */
#include "Common/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The state is taken by value, so drawing steps a copy and leaves the caller's snapshot free for
// comparison.
template <typename State>
std::vector<uint32_t> Draw(State state, int count)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::next(state));
    return values;
}

} // namespace

// The values were worked out from the generators' definitions on paper
// (well, in a calculator), starting from the fixed initial states.
TEST(Random, GeneratorsStartFromTheirFixedStates)
{
    EXPECT_EQ(Draw(Random::Xorshift96{}, 4),
              (std::vector<uint32_t>{1588437975u, 2268752316u, 3071397075u, 1066942004u}));
    EXPECT_EQ(Draw(Random::Xorshift128{}, 4),
              (std::vector<uint32_t>{3465545897u, 157440483u, 2267219177u, 1115513815u}));
}

TEST(Random, GlobalGeneratorsStepTheirOwnStates)
{
    const Random::Xorshift96 before96 = Random::state96;
    const Random::Xorshift128 before128 = Random::state128;

    // The same two values drawn from a copy of the snapshot show that xorshift128() steps state128
    // exactly as next() does.
    const std::vector<uint32_t> drawn128 = {Random::xorshift128(), Random::xorshift128()};
    EXPECT_EQ(Draw(before128, 2), drawn128);
    EXPECT_EQ(Random::state96.z, before96.z) << "xorshift128 must not touch the 96-bit state";

    const uint32_t drawn96 = Random::xorshift96();
    EXPECT_EQ(Draw(before96, 1).front(), drawn96);
    // This relies on the 128-bit generator returning its new w word, so w still equal to the last
    // value drawn means the 96-bit draw left it alone.
    EXPECT_EQ(Random::state128.w, drawn128.back()) << "xorshift96 must not touch the 128-bit state";
}

TEST(Random, Squirrel3Noise)
{
    struct Case {
        int32_t position;
        uint32_t seed;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 0, 436901570u},
        {1, 0, 725778245u},
        {-1, 7, 1190120702u},
        {1, 42, 607966935u},
        {4, 42, 2489475396u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Random::squirrel3noise(c.position, c.seed), c.expected)
            << c.position << ", " << c.seed;
}

TEST(Random, SeedSetsOddWordsFromTheNoiseAndLeavesThe96BitStateAlone)
{
    const Random::Xorshift96 before96 = Random::state96;
    const Random::Xorshift128 saved = Random::state128;
    Random::seed(42);
    // x is the noise at position 1 with seed 42 from the table above (607966935, already odd), and
    // w is the noise at position 4 (2489475396) with its low bit set, giving 2489475397.
    EXPECT_EQ(Random::state128.x, 607966935u);
    EXPECT_EQ(Random::state128.y, 2629819403u);
    EXPECT_EQ(Random::state128.z, 409600899u);
    EXPECT_EQ(Random::state128.w, 2489475397u) << "the even noise value gets its low bit set";

    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456u}) {
        Random::seed(seed);
        for (uint32_t word : {Random::state128.x, Random::state128.y, Random::state128.z,
                              Random::state128.w})
            EXPECT_EQ(word & 1u, 1u) << "seed " << seed;
    }
    EXPECT_EQ(Random::state96.x, before96.x);
    EXPECT_EQ(Random::state96.y, before96.y);
    EXPECT_EQ(Random::state96.z, before96.z);
    // Puts the saved state back so the seeding does not carry into other tests in the same
    // process.
    Random::state128 = saved;
}
