// Sections: OUTPUT | PLACING | PLAYING | HANDLES | NAMES
#include "Game/Missions/Sounds.h"

#include "Common/AudioMixer.h"
#include "Common/Random.h"
#include "Common/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// ============================================================== OUTPUT

// Where the game's sounds go, and which numbering of its voices is current.
// The submix restarts its generations at 1 whenever all its voices are
// stopped (a level being cleared). Every play and every look at a handle
// first checks whether that happened since it last looked and, if so, opens
// a new epoch, so that a handle of the old numbering can never name a voice
// of the new one. This holds as long as the game's sounds start only here.
struct GameSoundOutput {
    AudioSubmix* submix = nullptr;
    uint64_t epoch = 1;
    uint64_t lastCounter = 0; // the submix's play counter as last seen
};

GameSoundOutput output;
Vector2 listener;

// The current epoch, opening a new one when the submix restarted its numbering.
uint64_t CurrentEpoch()
{
    if (!output.submix)
        return output.epoch;
    const std::lock_guard<std::recursive_mutex> hold(AudioSubmix::lock());
    const uint64_t counter = output.submix->playCounter;
    if (counter < output.lastCounter)
        ++output.epoch;
    output.lastCounter = counter;
    return output.epoch;
}

bool Live(const SoundHandle& handle)
{
    return output.submix && handle.epoch != 0 && handle.epoch == CurrentEpoch() &&
           output.submix->valid(handle.id);
}

// ============================================================== PLACING

float Decibels(float linear)
{
    return linear > 0.0f ? 20.0f * std::log10(linear) : GainParameter::silenceDb;
}

// The gain in decibels and the pan of a sound at a position, heard from the
// listener: distances count in units of 120 world units, the gain falls as
// 1 / distance beyond the first unit, the pan follows the horizontal offset.
struct SoundPlacement {
    float gainDb = 0.0f;
    float pan = 0.0f;
};

SoundPlacement PlaceSound(Vector2 from, Vector2 position, float volume)
{
    const float dx = (position.x - from.x) / 120.0f;
    const float dy = (position.y - from.y) / 120.0f;
    const float r = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    return {Decibels(volume * 0.7f / r), std::clamp(dx / r, -1.0f, 1.0f)};
}

SoundParameters VoiceParameters(float gainDb, float pan, float panSecondsPerUnit)
{
    SoundParameters p;
    p.pitch = {1.0f, 1.0f, 1.0f};
    p.gain = {gainDb, gainDb, 60.0f};
    p.pan = {pan, pan, panSecondsPerUnit};
    p.lowPass = {20000.0f, 20000.0f, 10.0f};
    p.highPass = {20.0f, 20.0f, 10.0f};
    return p;
}

// ============================================================== PLAYING

// Draws the member to play: one number from the shared generator for every
// play of a non-empty set, whether or not anything can be heard, so that the
// game's random sequence does not depend on the sound output.
// Returns the bank index of the member, or SoundBank::none.
uint32_t PickSound(SoundSet set)
{
    if (set.count == 0 || !set.ids)
        return SoundBank::none;
    const uint64_t draw = Random::xorshift128();
    const int32_t id = set.ids[draw % set.count];
    if (!output.submix || !output.submix->bank || id < 0)
        return SoundBank::none;
    return output.submix->bank->lookup(static_cast<uint32_t>(id));
}

SoundHandle Start(uint32_t sound, const SoundParameters& parameters, bool loop)
{
    if (sound == SoundBank::none || !output.submix)
        return {};
    const uint64_t epoch = CurrentEpoch();
    const SoundID id = output.submix->playSound(sound, parameters, SoundFlags{loop, false, false});
    output.lastCounter = output.submix->playCounter;
    if (id.generation == 0)
        return {};
    return {id, epoch};
}

SoundHandle PlayPlaced(SoundSet set, Vector2 position, float volume, bool loop)
{
    const uint32_t sound = PickSound(set);
    const SoundPlacement placed = PlaceSound(listener, position, volume);
    return Start(sound, VoiceParameters(placed.gainDb, placed.pan, 0.0f), loop);
}

} // namespace

void SetGameSoundSubmix(AudioSubmix* submix)
{
    output.submix = submix;
    ++output.epoch;
    output.lastCounter = submix ? submix->playCounter : 0;
}

void SetSoundListener(Vector2 position)
{
    listener = position;
}

void PlaySound(SoundSet set, Vector2 position, float volume)
{
    PlayPlaced(set, position, volume, false);
}

void PlaySound(SoundSet set, float volume)
{
    const uint32_t sound = PickSound(set);
    Start(sound, VoiceParameters(Decibels(volume * 0.7f), 0.0f, 1.0f), false);
}

SoundHandle PlaySoundTracked(SoundSet set, Vector2 position, float volume, bool loop)
{
    return PlayPlaced(set, position, volume, loop);
}

void MoveSound(SoundHandle handle, Vector2 position, float volume)
{
    if (!Live(handle))
        return;
    const SoundPlacement placed = PlaceSound(listener, position, volume);
    output.submix->setSoundGain(handle.id, {placed.gainDb, true, 0.0f});
    output.submix->setSoundParameter(handle.id, SoundParameterType::Pan, {placed.pan, true});
}

// ============================================================== HANDLES

bool SoundHandle::playing() const
{
    return Live(*this);
}

void SoundHandle::stop()
{
    if (Live(*this))
        output.submix->removeSound(id);
    *this = {};
}

// ============================================================== NAMES

int SoundNamed(std::string_view name)
{
    struct Entry {
        std::string_view name;
        int id = -1;
    };
    namespace S = Assets::Sound;
    static const Entry named[] = {
        {"AirportTraffic.wav", S::AirportTraffic},
        {"AtmoDesert1.wav", S::AtmoDesert1},
        {"AtmoGrass01.wav", S::AtmoGrass01},
        {"AtmoGrass02.wav", S::AtmoGrass02},
        {"AtmoSnow01.wav", S::AtmoSnow01},
        {"CarRemoteBeep.wav", S::CarRemoteBeep},
        {"cricket.wav", S::cricket},
        {"Finale01.wav", S::Finale01},
        {"rain2.wav", S::rain2},
        {"SaucerBackground1.wav", S::SaucerBackground1},
        {"SaucerBackground2.wav", S::SaucerBackground2},
        {"SaucerBackground3.wav", S::SaucerBackground3},
        {"SaucerBackground4.wav", S::SaucerBackground4},
        {"SaucerNoise1.wav", S::SaucerNoise1},
        {"SaucerNoise2.wav", S::SaucerNoise2},
        {"SaucerNoise3.wav", S::SaucerNoise3},
        {"SaucerNoise4.wav", S::SaucerNoise4},
        {"SaucerNoise5.wav", S::SaucerNoise5},
        {"SaucerNoise6.wav", S::SaucerNoise6},
        {"SaucerNoise7.wav", S::SaucerNoise7},
        {"SaucerNoise8.wav", S::SaucerNoise8},
        {"tuckaGold.wav", S::tuckaGold},
        {"tuckaSilver.wav", S::tuckaSilver},
    };
    for (const Entry& entry : named)
        if (entry.name == name)
            return entry.id;
    return -1;
}
