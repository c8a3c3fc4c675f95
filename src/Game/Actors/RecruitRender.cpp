// Sections: BODY | RANK BADGE
#include <cmath>
#include <numbers>

#include "Common/Realtime.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

namespace {

constexpr float PulseLength = std::numbers::pi_v<float> / 2.0f;  // real seconds of the badge pulse

} // namespace

// ============================================================== BODY

bool Recruit::shouldRender() const
{
    if (hidden) {
        return false;
    }
    if (deathTime != 0.0f) {
        // A dead recruit blinks in tenths of a second: 0.25 s after death gives 2, so it is drawn,
        // while 0.31 s gives 3, so it is hidden. This goes on until think removes it.
        const int tenths = static_cast<int>((game.timer.time - deathTime) * 10.0f);
        return tenths % 2 == 0;
    }
    return true;
}

void Recruit::render()
{
    if (!shouldRender()) {
        return;
    }
    const float now = game.timer.time;
    const Vector2 position = body.getPosition();
    const bool deep = waterState.deep;
    const bool shallow = waterState.shallow;
    // A recruit with no energy never plays the walking animation, even if something pushes its
    // body.
    const bool moving = energy.get() > 0.0f && movedByItself();

    const Animation& animation = Renderer::pickPlayerAnimation(shallow, deep, moving, 0.0f);
    const float fps = animation.sequences.empty() ? 0.0f : static_cast<float>(animation.sequences[0].fps);
    const float animationTime = (now + animationPhase) * fps;

    if ((deep || shallow) && !waterState.onRaft) {
        // The splash size swings between 0.2 and 0.6 around 0.4, and it swings faster while the
        // recruit moves.
        const float s = std::sin(now * (moving ? 4.0f : 1.5f) + animationPhase);
        renderer.drawWaterSplash(game.view, position, deep, 0.4f + 0.2f * s);
    }

    const float t = now - talkStart;
    // Unlike the impostor's speech, a recruit's bubble obeys game.hideSpeech.
    if (!bubble.lines.empty() && !game.hideSpeech && t >= 0.0f && t < talkDuration) {
        bubble.render(renderer, game.view, position, 1.0f, ComicBubble::talkOpacity(t, talkDuration));
    }

    renderer.renderRecruit(game.view, 1.0f, now,
                           Renderer::Recruit{position, blue, shallow, deep, moving, facing, animationTime});
    mineDetector.render(game, position);

    // Rank changes are noticed here, at render time, and the pulse that follows is timed in real
    // seconds.
    if (identity.rank != shownRank) {
        rankChangeTime = Realtime::now;
        shownRank = identity.rank;
    }
    // A carried item's icon takes the place of the rank badge.
    if (carriedItem != Variant::None) {
        renderer.drawCarryIcon(game.view, position, carriedItem, carryTime);
        return;
    }
    if (shouldRenderRank()) {
        renderRank();
    }
}

// ============================================================== RANK BADGE

bool Recruit::shouldRenderRank()
{
    // Badges never show during a cutscene or just after one completes.
    if (game.state == GameState::Cutscene || game.state == GameState::CutsceneCompleted) {
        return false;
    }
    const bool pulsing = rankChangeTime != 0.0 && Realtime::now - rankChangeTime < PulseLength;
    // Outside the pulse, a badge shows only on the squad under control.
    return pulsing || controlled || isControlledIndirectly();
}

bool Recruit::rankBadgePulses() const
{
    // A rank not yet shown counts as pulsing, because the next render will start the pulse.
    if (identity.rank != shownRank) return true;
    return rankChangeTime != 0.0 && Realtime::now - rankChangeTime < PulseLength;
}

void Recruit::renderRank() const
{
    float scale = 1.0f;
    if (rankChangeTime != 0.0) {
        const auto t = static_cast<float>(Realtime::now - rankChangeTime);
        if (t < PulseLength) {
            // At t = 0 the scale is 1 + (pi/2)/6, about 1.26. It then oscillates with cos(20t)
            // while the swing shrinks linearly to nothing at t = PulseLength.
            scale = 1.0f + std::cos(20.0f * t) * (PulseLength - t) / 6.0f;
        }
    }
    renderer.drawRank(game.view, body.getPosition(), identity.rank, scale);
}
