#include "Game/Engine.h"

#include "Game/Missions/Sounds.h"
#include "Game/Missions/UISound.h"

Engine engine;

namespace {

// Voices per submix.
constexpr uint8_t gameVoices = 64;
constexpr uint8_t uiVoices = 8;
constexpr uint8_t musicVoices = 8;
constexpr uint8_t masterVoices = 8;

// The master limiter: next to instant attack, short release, a little
// headroom below full scale.
constexpr AudioLimiter::Config limiterTimes = {0.0001f, 10.0f};
constexpr float limiterThreshold = 32600.0f;

} // namespace

sg_pass_action SwapchainPassAction()
{
    sg_pass_action action{};
    action.colors[0].load_action = SG_LOADACTION_CLEAR;
    action.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    action.depth.load_action = SG_LOADACTION_CLEAR;
    action.depth.store_action = SG_STOREACTION_DONTCARE;
    action.depth.clear_value = 0.0f;
    action.stencil.load_action = SG_LOADACTION_CLEAR;
    action.stencil.store_action = SG_STOREACTION_DONTCARE;
    action.stencil.clear_value = 0;
    return action;
}

void SetUpSubmixTree(Engine& e, bool mute)
{
    e.music.submix = &e.musicSubmix;

    e.mixer.name = "master";
    e.uiSubmix.name = "ui";
    e.musicSubmix.name = "music";
    e.gameSubmix.name = "game";
    for (AudioSubmix* submix : {static_cast<AudioSubmix*>(&e.mixer), &e.uiSubmix, &e.musicSubmix, &e.gameSubmix})
        submix->bank = e.soundBank;

    e.gameSubmix.init(gameVoices);
    e.uiSubmix.init(uiVoices);
    e.musicSubmix.init(musicVoices);
    e.mixer.init(masterVoices);

    e.mixer.limiter.configure(limiterTimes, limiterThreshold);
    e.mixer.children = {&e.uiSubmix, &e.musicSubmix, &e.gameSubmix};
    e.mixer.muted = mute;

    SetGameSoundSubmix(&e.gameSubmix);
    UISound::setSubmix(&e.uiSubmix);
}

void WarmUpPipelines(Engine& e, Vector2 size)
{
    // Any picture with an area (a sprite of it that was not empty would
    // show), in each of the fills that have pipelines of their own.
    const Slice* slice = nullptr;
    for (size_t i = 0; i < e.dinFont.sliceCount && slice == nullptr; ++i)
        if (e.dinFont.slices[i].trimmedWidth > 0)
            slice = &e.dinFont.slices[i];
    if (slice == nullptr)
        return;
    Slice fills[3] = {*slice, *slice, *slice};
    fills[1].fill = SliceFill::Opaque;
    fills[2].fill = SliceFill::Uniform;
    Sprite empty;
    empty.slice = &fills[0];
    empty.transform.m00 = empty.transform.m11 = 0.0f; // every corner on the screen's middle
    empty.transform.m02 = 0.5f * size.x;
    empty.transform.m12 = 0.5f * size.y;
    empty.layer = Layer::ScreenBackdrop; // unblended over the clear
    e.sprites.draw(empty);
    empty.layer = Layer::ScreenContent;
    for (const Slice& fill : fills) {
        empty.slice = &fill;
        e.sprites.draw(empty);
    }
    empty.slice = &fills[0];
    e.dinFont.renderer.draw(empty);
    e.comicFont.renderer.draw(empty);
    const Affine2 identity;
    e.sprites.render(size, identity, 0, true);
    e.dinFont.renderer.render(size, identity, 0);
    e.comicFont.renderer.render(size, identity, 0);
}
