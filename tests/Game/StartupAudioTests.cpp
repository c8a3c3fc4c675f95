// The submix tree start-up builds: its shape, its limiter and mute, and that
// the music player, the interface sounds and the game's sound functions each
// end up on their own submix.
#include "Missions/GameSoundFixture.h"

#include "Game/Engine.h"
#include "Game/Missions/Music.h"
#include "Game/Missions/Sounds.h"
#include "Game/Missions/UISound.h"
#include "Generated/AssetSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts the channels whose generation is nonzero; the last test compares these counts, submix by
// submix, after each player starts a sound.
unsigned LiveVoices(const AudioSubmix& submix) {
    unsigned live = 0;
    for (const AudioSubmix::Channel& channel : submix.voices) live += channel.generation != 0 ? 1 : 0;
    return live;
}

// Each test gets a fresh Engine whose sound bank is the fixture's own bank, so the tree
// SetUpSubmixTree builds must point every submix at that bank, as the first test checks.
class StartupSound : public testing::Test {
protected:
    GameSoundBank sounds;
    std::unique_ptr<Engine> e = std::make_unique<Engine>();

    void SetUp() override { e->soundBank = &sounds.bank; }

    // UISound and the game's sound functions hold a submix outside the engine; resetting both to
    // null leaves them no pointer into this test's Engine, which is freed with the fixture.
    void TearDown() override {
        SetGameSoundSubmix(nullptr);
        UISound::setSubmix(nullptr);
    }
};

TEST_F(StartupSound, TreeHasItsNamesVoicesAndChildOrder) {
    SetUpSubmixTree(*e, false);
    struct Expected {
        const AudioSubmix* submix;
        const char* name;
        size_t voices;
    };
    // Master first, then its three children in the order checked below; only the game submix has
    // 64 voices, the others 8.
    const Expected expected[] = {
        {&e->mixer, "master", 8}, {&e->uiSubmix, "ui", 8}, {&e->musicSubmix, "music", 8}, {&e->gameSubmix, "game", 64}};
    for (const Expected& x : expected) {
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.submix->name, x.name);
        EXPECT_EQ(x.submix->voices.size(), x.voices);
        EXPECT_EQ(x.submix->bank, &sounds.bank);
        EXPECT_EQ(x.submix->sampleRate, 44100u);
    }
    const std::vector<AudioSubmix*> children = {&e->uiSubmix, &e->musicSubmix, &e->gameSubmix};
    EXPECT_EQ(e->mixer.children, children);
    EXPECT_TRUE(e->uiSubmix.children.empty());
    EXPECT_TRUE(e->musicSubmix.children.empty());
    EXPECT_TRUE(e->gameSubmix.children.empty());
}

TEST_F(StartupSound, LimiterCatchesPeaksAtOnceAndReleasesInTenMilliseconds) {
    SetUpSubmixTree(*e, false);
    const AudioLimiter& limiter = e->mixer.limiter;
    EXPECT_EQ(limiter.threshold, 32600.0f);
    for (const AudioLimiter::Channel* channel : {&limiter.left, &limiter.right}) {
        EXPECT_LT(channel->attack, 1e-6f);
        EXPECT_NEAR(channel->release, 0.9896117f, 1e-6f);
    }
}

TEST_F(StartupSound, MuteSilencesTheWholeTree) {
    SetUpSubmixTree(*e, true);
    EXPECT_TRUE(e->mixer.muted);
    // A second call on the same engine clears the mute again, so the flag is set from the argument
    // on every call rather than only turned on.
    SetUpSubmixTree(*e, false);
    EXPECT_FALSE(e->mixer.muted);
}

TEST_F(StartupSound, EachPlayerSoundsOnItsOwnSubmix) {
    SetUpSubmixTree(*e, false);
    const AudioSubmix* const all[] = {&e->mixer, &e->uiSubmix, &e->musicSubmix, &e->gameSubmix};
    // Counts come in the order master, ui, music, game, so {0, 1, 0, 0} means one live voice on ui
    // and none elsewhere.
    auto liveVoices = [&] {
        std::vector<unsigned> live;
        for (const AudioSubmix* submix : all) live.push_back(LiveVoices(*submix));
        return live;
    };

    // Each step adds one voice on its own submix while the earlier ones keep playing; master never
    // counts a voice here.
    UISound::press();
    EXPECT_EQ(liveVoices(), (std::vector<unsigned>{0, 1, 0, 0}));

    e->music.play({Assets::Sound::music_theme, 0.5f, true});
    e->music.update();
    EXPECT_EQ(liveVoices(), (std::vector<unsigned>{0, 1, 1, 0}));

    PlaySound(Sounds::Thunder(), 1.0f);
    EXPECT_EQ(liveVoices(), (std::vector<unsigned>{0, 1, 1, 1}));
}

}  // namespace
