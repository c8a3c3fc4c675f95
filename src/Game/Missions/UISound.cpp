/*
 * Plays the menu hover and press sounds through the submix given to setSubmix. Playing does
 * nothing until a submix with a sound bank is set, or when the bank has no sound for the
 * identifier.
 */
#include "Game/Missions/UISound.h"

#include "Common/AudioMixer.h"
#include "Common/SoundBank.h"
#include "Generated/AssetSounds.h"

#include <cstdint>

namespace {

// Null until setSubmix is called; shared by every Play call.
AudioSubmix* uiSubmix = nullptr;

// 20 x log10(0.6): the interface sounds play at 0.6 of full level.
constexpr float interfaceDb = -4.436975f;

void Play(int32_t identifier)
{
    if (!uiSubmix || !uiSubmix->bank)
        return;
    const uint32_t sound = uiSubmix->bank->lookup(static_cast<uint32_t>(identifier));
    if (sound == SoundBank::none)
        return;
    SoundParameters p;
    p.pitch = {1.0f, 1.0f, 1.0f};
    // Both gain bounds use the same level, so every interface sound plays at that one level.
    p.gain = {interfaceDb, interfaceDb, 60.0f};
    p.pan = {0.0f, 0.0f, 1.0f};
    p.lowPass = {20000.0f, 20000.0f, 10.0f};
    p.highPass = {20.0f, 20.0f, 10.0f};
    uiSubmix->playSound(sound, p, SoundFlags{});
}

} // namespace

void UISound::setSubmix(AudioSubmix* submix)
{
    uiSubmix = submix;
}

void UISound::hot()
{
    Play(Assets::Sound::MenuBlip);
}

void UISound::press()
{
    Play(Assets::Sound::MenuClick);
}
