/*
 * Advances each voice parameter toward its target, stopping exactly on it. Pitch and pan move
 * linearly, gain moves in decibels and filter cut-offs move in octaves. An infinite rate jumps at
 * once, and for pitch and pan so does a non-positive one.
 */
#include "Common/Sound.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves value toward goal by at most delta (delta >= 0), never past it.
float MoveToward(float value, float goal, float delta)
{
    if (value < goal)
        return std::min(value + delta, goal);
    return std::max(value - delta, goal);
}

bool Immediate(float rate)
{
    return std::isinf(rate) && rate > 0.0f;
}

} // namespace

void SoundParameter::step(double seconds)
{
    if (current == target)
        return;
    // The negated test also treats a NaN rate as "jump at once".
    if (!(secondsPerUnit > 0.0f)) {
        current = target;
        return;
    }
    const float delta = std::max(0.0f, static_cast<float>(seconds) / secondsPerUnit);
    current = MoveToward(current, target, delta);
}

void GainParameter::step(double seconds)
{
    if (current == target)
        return;
    if (Immediate(dbPerSecond)) {
        current = target;
        return;
    }
    // A negative or unknown rate never moves the gain away from its target.
    const float delta = static_cast<float>(seconds) * dbPerSecond;
    current = MoveToward(current, target, delta > 0.0f ? delta : 0.0f);
}

float GainParameter::linear() const
{
    // The negated comparison also turns a NaN gain into silence.
    if (!(current > silenceDb))
        return 0.0f;
    return std::pow(10.0f, current * 0.05f);
}

float FrequencyParameter::step(double seconds)
{
    if (std::isnan(target))
        return current;
    const float goal = std::clamp(target, lowest, highest);
    if (current == goal)
        return current;
    // Current is clamped as well, since it may lie outside the range. For example, 10000 Hz moving
    // toward 20000 Hz at 1 octave per second for 0.5 s reaches exp2(log2 10000 + 0.5) ≈ 14142 Hz.
    const float from = std::log2(std::clamp(current, lowest, highest));
    const float to = std::log2(goal);
    float moved = to;
    if (!Immediate(octavesPerSecond)) {
        const float delta = static_cast<float>(seconds) * octavesPerSecond;
        moved = MoveToward(from, to, delta > 0.0f ? delta : 0.0f);
    }
    // Snapping to goal matters because exp2(log2 goal) may round away from goal. Without it,
    // current might never compare equal to goal.
    current = moved == to ? goal : std::exp2(moved);
    return current;
}
