// The engine's submix tree ("master" over "ui", "music" and "game") over an
// in-memory bank that holds every sound identifier of the game, each a
// 1000-frame mono sound, with the game's sound functions pointed at it.
// Each test starts the shared generator as the program starts it, so that
// it draws the same whatever ran before it, and puts it back afterwards.
#pragma once

#include "Common/AudioMixer.h"
#include "Common/Random.h"
#include "Common/SoundBank.h"
#include "Game/Missions/Sounds.h"
#include "Game/Missions/UISound.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct GameSoundBank {
    static constexpr uint64_t frames = 1000;

    std::vector<int16_t> samples = std::vector<int16_t>(frames, 1000);
    std::vector<SoundBuffer> table = std::vector<SoundBuffer>(sound_ids_count, SoundBuffer{1, frames, 0, nullptr});
    SoundBank bank;

    GameSoundBank()
    {
        for (SoundBuffer& sound : table)
            sound.data = samples.data();
        bank.sounds = table.data();
        bank.soundCount = table.size();
        bank.ids = sound_ids;
        bank.idCount = sound_ids_count;
    }
    GameSoundBank(const GameSoundBank&) = delete;
    GameSoundBank& operator=(const GameSoundBank&) = delete;
};

class GameSoundTree : public ::testing::Test {
protected:
    GameSoundBank sounds;
    AudioMixer mixer{"master"};
    AudioSubmix ui{"ui"};
    AudioSubmix music{"music"};
    AudioSubmix game{"game"};
    Random::Xorshift128 savedRandom = Random::state128;

    void SetUp() override
    {
        for (AudioSubmix* submix : {static_cast<AudioSubmix*>(&mixer), &ui, &music, &game})
            submix->bank = &sounds.bank;
        mixer.init(8);
        ui.init(8);
        music.init(8);
        game.init(64);
        mixer.children = {&ui, &music, &game};
        SetGameSoundSubmix(&game);
        UISound::setSubmix(&ui);
        SetSoundListener({0.0f, 0.0f});
        Random::state128 = Random::Xorshift128{};
    }

    void TearDown() override
    {
        SetGameSoundSubmix(nullptr);
        UISound::setSubmix(nullptr);
        SetSoundListener({0.0f, 0.0f});
        Random::state128 = savedRandom;
    }

    // Mixes the tree as the audio thread does for one output buffer.
    void refill(uint32_t frames = 1024)
    {
        std::vector<float> output(2 * frames, 0.0f);
        mixer.refill(output.data(), frames);
    }

    const AudioSubmix::Channel& voice(const AudioSubmix& submix, SoundID id) const
    {
        return submix.voices.at(id.index);
    }

    unsigned liveVoices(const AudioSubmix& submix) const
    {
        unsigned live = 0;
        for (const AudioSubmix::Channel& channel : submix.voices)
            live += channel.generation != 0 ? 1 : 0;
        return live;
    }

    uint32_t bankIndex(int32_t identifier) const
    {
        return sounds.bank.lookup(static_cast<uint32_t>(identifier));
    }
};
