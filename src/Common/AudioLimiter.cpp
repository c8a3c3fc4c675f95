/*
 * Limits each stereo channel with its own envelope follower. The envelope follows each sample's
 * magnitude divided by the threshold, rising with the attack coefficient and falling with the
 * release one. While it exceeds 1, the sample is divided by it. configure derives both
 * coefficients from sampleRate, so that must be set first.
 */
#include "Common/AudioLimiter.h"

#include <cmath>
#include <initializer_list>

namespace {

float Coefficient(float milliseconds, float sampleRate)
{
    const float samples = milliseconds * sampleRate * 0.001f;
    // The negated test also catches NaN; a coefficient of 0 makes the envelope equal x at once.
    if (!(samples > 0.0f))
        return 0.0f;
    // After that many samples, 1 % of a step remains: 2 ms at 44100 Hz is 88.2 samples, giving
    // about 0.9491.
    return std::pow(0.01f, 1.0f / samples);
}

float Limit(AudioLimiter::Channel& channel, float sample, float threshold)
{
    const float x = std::fabs(sample) / threshold;
    const float coefficient = channel.envelope < x ? channel.attack : channel.release;
    channel.envelope = (channel.envelope - x) * coefficient + x;
    return channel.envelope > 1.0f ? sample / channel.envelope : sample;
}

} // namespace

void AudioLimiter::configure(const Config& config, float newThreshold)
{
    for (Channel* channel : {&left, &right}) {
        channel->envelope = 0.0f;
        channel->attack = Coefficient(config.attackMs, sampleRate);
        channel->release = Coefficient(config.releaseMs, sampleRate);
    }
    threshold = newThreshold;
}

void AudioLimiter::process2(float* samples, uint32_t frames)
{
    for (uint32_t i = 0; i < frames; ++i) {
        samples[2 * i] = Limit(left, samples[2 * i], threshold);
        samples[2 * i + 1] = Limit(right, samples[2 * i + 1], threshold);
    }
}
