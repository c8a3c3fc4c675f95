#include "Game/Parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The argument words live as long as the test: `capture` points into them,
// as it points into the process's own argv in the game.
std::vector<std::string>& KeptWords() {
    static std::vector<std::string> words;
    return words;
}

Parameters Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "morlicet");
    std::vector<std::string>& kept = KeptWords();
    kept = std::move(words);
    std::vector<char*> argv;
    for (std::string& w : kept) argv.push_back(w.data());
    argv.push_back(nullptr);
    Parameters p;
    p.parse(static_cast<int>(kept.size()), argv.data());
    return p;
}

TEST(Parameters, NoArgumentsGiveDefaults) {
    const Parameters p = Parse({});
    EXPECT_FALSE(p.mute);
    EXPECT_FALSE(p.here);
    EXPECT_FALSE(p.debug);
    EXPECT_FALSE(p.overlays);
    EXPECT_FALSE(p.checklevels);
    EXPECT_FALSE(p.report);
    EXPECT_EQ(p.capture, nullptr);
    EXPECT_FALSE(p.test);
    EXPECT_EQ(p.level, std::nullopt);
    EXPECT_EQ(p.soak, std::nullopt);
    EXPECT_EQ(p.speed, 0.0f);
}

TEST(Parameters, EveryFlagReachesItsField) {
    const Parameters p = Parse({"--mute", "--here", "--debug", "--overlays", "--checklevels", "--report", "--test"});
    EXPECT_TRUE(p.mute);
    EXPECT_TRUE(p.here);
    EXPECT_TRUE(p.debug);
    EXPECT_TRUE(p.overlays);
    EXPECT_TRUE(p.checklevels);
    EXPECT_TRUE(p.report);
    EXPECT_TRUE(p.test);
}

TEST(Parameters, ValuedOptionsTakeTheNextWord) {
    const Parameters p = Parse({"--capture", "movie.mp4", "--level", "grass-2-03.xml", "--soak", "hq.xml",
                                "--speed", "2"});
    ASSERT_NE(p.capture, nullptr);
    EXPECT_STREQ(p.capture, "movie.mp4");
    EXPECT_EQ(p.level, "grass-2-03.xml");
    EXPECT_EQ(p.soak, "hq.xml");
    EXPECT_EQ(p.speed, 2.0f);
    // The value word is consumed, not read as an option of its own.
    EXPECT_EQ(Parse({"--level", "--test"}).level, "--test");
    EXPECT_FALSE(Parse({"--level", "--test"}).test);
}

TEST(Parameters, ValuedOptionAsLastWordIsIgnored) {
    const Parameters p = Parse({"--mute", "--capture"});
    EXPECT_TRUE(p.mute);
    EXPECT_EQ(p.capture, nullptr);
    EXPECT_EQ(Parse({"--speed"}).speed, 0.0f);
}

// "--level" and "--soak" without a name are not dropped: they are there with
// an empty name, which matches no level, so that the game says so instead of
// starting as if they had not been given.
TEST(Parameters, LevelAndSoakWithoutANameHaveAnEmptyName) {
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> level;
        std::optional<std::string> soak;
    };
    const Case cases[] = {
        {{"--level", ""}, "", std::nullopt},
        {{"--mute", "--level"}, "", std::nullopt},
        {{"--soak", ""}, std::nullopt, ""},
        {{"--mute", "--soak"}, std::nullopt, ""},
        {{"--level", "hq", "--soak"}, "hq", ""},
    };
    for (const Case& c : cases) {
        const Parameters p = Parse(c.words);
        EXPECT_EQ(p.level, c.level) << testing::PrintToString(c.words);
        EXPECT_EQ(p.soak, c.soak) << testing::PrintToString(c.words);
    }
}

TEST(Parameters, LastValueWins) {
    EXPECT_EQ(Parse({"--level", "a.xml", "--level", "b.xml"}).level, "b.xml");
}

TEST(Parameters, UnknownAndMalformedWordsAreIgnored) {
    const Parameters p = Parse({"--speed=2", "--MUTE", "-mute", "mute", "--levels", "x"});
    EXPECT_EQ(p.speed, 0.0f);
    EXPECT_FALSE(p.mute);
    EXPECT_EQ(p.level, std::nullopt);
}

TEST(Parameters, SpeedReadsTheLeadingNumber) {
    struct Case { const char* word; float speed; };
    const Case cases[] = {
        {"2", 2.0f}, {"0.5", 0.5f}, {"1.5x", 1.5f}, {"abc", 0.0f}, {"-1", -1.0f}, {"", 0.0f}, {"3e1", 30.0f},
        // Beyond a float's range, or no number at all: as a word that is no number.
        {"3.4e38", 3.4e38f}, {"1e39", 0.0f}, {"-1e39", 0.0f}, {"1e400", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse({"--speed", c.word}).speed, c.speed) << c.word;
}

TEST(SokolLog, ErrorsAndPanicsPrintOneLineWarningsNothing) {
    struct Case { uint32_t level; const char* message; const char* file; const char* expected; };
    const Case cases[] = {
        {0, "boom", "gfx.cpp", "Sokol [panic] boom at gfx.cpp:12\n"},
        {1, "bad handle", "gfx.cpp", "Sokol [error] bad handle at gfx.cpp:12\n"},
        {1, nullptr, nullptr, "Sokol [error] null at null:12\n"},
        {2, "warn", "gfx.cpp", ""},
        {3, "info", "gfx.cpp", ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        SokolLog("sg", c.level, 7, c.message, 12, c.file, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.level;
    }
}

}  // namespace
