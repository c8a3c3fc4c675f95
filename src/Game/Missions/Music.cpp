/*
 * Switches music tracks with a fade. play records a new request and starts fading the current
 * voice to silence. Once that voice is silent, update removes it and starts the pending track
 * fading in. Repeating the current request only resets its volume.
 */
#include "Game/Missions/Music.h"

#include "Common/AudioMixer.h"
#include "Common/SoundBank.h"

#include <cmath>

namespace {

constexpr float fadeOutDbPerSecond = 60.0f;
constexpr float fadeInDbPerSecond = 2000.0f;

float VolumeDb(float volume)
{
    // Converts linear volume to decibels: 0.5 gives about -6 dB, and zero or less maps to silence.
    return volume > 0.0f ? 20.0f * std::log10(volume) : GainParameter::silenceDb;
}

int BankIndex(const AudioSubmix& submix, int sound)
{
    if (!submix.bank || sound < 0)
        return -1;
    const uint32_t index = submix.bank->lookup(static_cast<uint32_t>(sound));
    return index == SoundBank::none ? -1 : static_cast<int>(index);
}

SoundParameters FadeInParameters(float volume)
{
    SoundParameters p;
    p.pitch = {1.0f, 1.0f, 1.0f};
    p.gain = {GainParameter::silenceDb, VolumeDb(volume), fadeInDbPerSecond};
    p.pan = {0.0f, 0.0f, 1.0f};
    p.lowPass = {20000.0f, 20000.0f, 10.0f};
    p.highPass = {20.0f, 20.0f, 10.0f};
    return p;
}

} // namespace

void Music::play(MusicTrack track)
{
    if (!submix)
        return;
    // A request equal to the pending one is ignored, so calling play every frame does not restart
    // the fade.
    if (track.sound != -1 && track.sound != pending.track.sound) {
        pending = {track, BankIndex(*submix, track.sound), {}};
        if (current.track.sound != track.sound)
            submix->setSoundGain(current.voice, {GainParameter::silenceDb, true, fadeOutDbPerSecond});
    } else if (track.sound == current.track.sound) {
        // Repeating the playing track applies its new volume at once, without a fade.
        submix->setSoundGain(current.voice, {VolumeDb(track.volume), true, 0.0f});
    }
}

void Music::stop()
{
    if (submix)
        submix->removeSound(current.voice);
    current = {};
    pending = {};
}

void Music::update()
{
    if (!submix || pending.track.sound == current.track.sound)
        return;
    const float gain = submix->getSoundGain(current.voice);
    // update keeps returning here until the fade-out has reached silence.
    if (gain > GainParameter::silenceDb && std::pow(10.0f, gain * 0.05f) > 0.0f)
        return;
    submix->removeSound(current.voice);
    current = pending;
    const uint32_t sound = current.bankIndex < 0 ? AudioSubmix::noSound : static_cast<uint32_t>(current.bankIndex);
    current.voice = submix->playSound(sound, FadeInParameters(current.track.volume),
                                      SoundFlags{current.track.loop, false, false});
}
