#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "Common/Random.h"
#include "Data/RecruitNames.h"

namespace {

using Draws = std::array<uint32_t, 4>;

// The next four values the name generator would draw from this state.
Draws Peek(Random::Xorshift96 state)
{
    Draws draws{};
    for (uint32_t& draw : draws) draw = Random::next(state);
    return draws;
}

Random::Xorshift96 Advanced(Random::Xorshift96 state, int steps)
{
    for (int i = 0; i < steps; ++i) Random::next(state);
    return state;
}

bool SameState(const Random::Xorshift96& a, const Random::Xorshift96& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Walks the generator's fixed sequence from its start to the first state
// whose next draws satisfy the wish.
Random::Xorshift96 FindState(const std::function<bool(const Draws&)>& wish)
{
    Random::Xorshift96 state;
    for (int step = 0; step < 20'000'000; ++step) {
        if (wish(Peek(state))) return state;
        Random::next(state);
    }
    ADD_FAILURE() << "no state in the first 20 million steps grants the wish";
    return state;
}

// Alias positions counted from 0 in the stored list.
constexpr uint32_t Ace = 0;
constexpr uint32_t SecondMac = 69;
constexpr uint32_t Wild = 102;
constexpr uint32_t WrongWay = 103;

// The wanted draws: a picks the alias, b allows the alliteration or not,
// then c mod cModulus and, when dModulus is set, d mod dModulus.
struct NameCase {
    const char* what;
    uint32_t alias;
    bool alliterationAllowed;
    uint32_t cModulus;
    uint32_t c;
    uint32_t dModulus;
    uint32_t d;
    std::string name;
    int draws;

    bool grants(const Draws& draws) const
    {
        return draws[0] % 104 == alias && (draws[1] % 4 != 0) == alliterationAllowed &&
               draws[2] % cModulus == c && (dModulus == 0 || draws[3] % dModulus == d);
    }
};

// Each case sets the global generator to a state whose next draws take one
// path of the generator, then checks the name and how many values it used.
TEST(CatalogRecruitNames, EachPathDrawsInItsOrder)
{
    const NameCase cases[] = {
        {"Ace alliterates on c mod 4 = 0", Ace, true, 4, 0, 0, 0, "Ace Adrian", 3},
        {"Ace alliterates on c mod 4 = 1", Ace, true, 4, 1, 0, 0, "Ace Alejandro", 3},
        {"Ace alliterates on c mod 4 = 2", Ace, true, 4, 2, 0, 0, "Ace Alex", 3},
        {"Ace alliterates on c mod 4 = 3", Ace, true, 4, 3, 0, 0, "Ace Alvaro", 3},
        {"the second Mac alliterates among five M names", SecondMac, true, 5, 4, 0, 0, "Mac Mike", 3},
        {"b mod 4 = 0: no alliteration; odd c, first name", Ace, false, 2, 1, 55, 54, "Ace Victor", 4},
        {"b mod 4 = 0: no alliteration; even c, last name", Ace, false, 2, 0, 999, 998, "Ace Zimmerman", 4},
        {"W never alliterates, even when b allows it", Wild, true, 2, 0, 999, 0, "Wild Abbott", 4},
        {"W with an odd c takes a common first name", WrongWay, true, 2, 1, 55, 0, "Wrong Way Adrian", 4},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Random::Xorshift96 start = FindState([&c](const Draws& draws) { return c.grants(draws); });
        Random::state96 = start;
        EXPECT_EQ(GenerateRecruitName(), c.name);
        EXPECT_TRUE(SameState(Random::state96, Advanced(start, c.draws)));
    }
}

// The generator keeps no state of its own, so a fresh run names its
// recruits the same way every time; these are the first names of a run.
TEST(CatalogRecruitNames, FreshGeneratorGivesTheSameNamesEveryRun)
{
    Random::state96 = Random::Xorshift96{};
    const std::string expected[] = {"Baby Face Lachlan", "Maniac Marlon", "Bulldozer Ben", "Barbecue Bill",
                                    "Spaghetti Sam"};
    for (const std::string& name : expected) EXPECT_EQ(GenerateRecruitName(), name);

    // The other generator is not touched.
    const Random::Xorshift128 before = Random::state128;
    Random::state96 = Random::Xorshift96{};
    GenerateRecruitName();
    EXPECT_EQ(Random::state128.w, before.w);
    EXPECT_EQ(Random::state128.x, before.x);
}

}  // namespace
