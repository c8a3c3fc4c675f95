/*
 * Prepares a rendered interleaved buffer for encoding, in place. Master is the entry point and
 * chooses the path. A loop is rotated so its quietest stretch sits at the wrap point. A one-shot
 * is high-passed, delayed, faded in and faded out. Both then have each channel's remaining mean
 * subtracted, and the buffer is scaled down only when its peak exceeds the target. Every helper
 * takes its frame count as samples.size() / channels, so the buffer is expected to hold whole
 * frames.
 */
#include "Audio/Mastering.h"

#include <algorithm>
#include <vector>

namespace AssetGen::Audio {

void BlockDc(Buffer& samples, int channels) {
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    for (int c = 0; c < channels; ++c) {
        // A fresh filter for each channel, so no filter state carries from one channel's last
        // frame into the next channel's first.
        OnePoleHighPass dcBlock;
        for (int64_t i = 0; i < frames; ++i) {
            float& s = samples[static_cast<size_t>(i * channels + c)];
            s = static_cast<float>(dcBlock.next(s, 10.0));
        }
    }
}

void RemoveMean(Buffer& samples, int channels, bool loop) {
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    if (frames == 0) return;
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (int64_t i = 0; i < frames; ++i) sum += samples[static_cast<size_t>(i * channels + c)];
        const double mean = sum / static_cast<double>(frames);
        // The window's mean is 1 (a constant for a loop, a Hann window of
        // mean 1/2 scaled by 2 for a one-shot), so subtracting mean x window
        // takes the whole mean away.
        for (int64_t i = 0; i < frames; ++i) {
            // Sampling the window at frame midpoints, (i + 0.5) / frames, keeps it symmetric over
            // the buffer.
            const double w = loop ? 1.0 : 2.0 * Hann((static_cast<double>(i) + 0.5) / static_cast<double>(frames));
            float& s = samples[static_cast<size_t>(i * channels + c)];
            s = static_cast<float>(s - mean * w);
        }
    }
}

void ShapeOneShotEdges(Buffer& samples, int channels) {
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    // Each edge length is capped at a quarter of the sound, so short sounds keep some body: at 100
    // frames, lead, tail and fade are all 25 frames.
    const int64_t lead = std::min(kLeadFrames, frames / 4);
    const int64_t tail = std::min(kTailFrames, frames / 4);
    const int64_t fade = std::min(kFadeOutFrames, frames / 4);
    // Move the sound later by `lead` frames.
    const size_t shift = static_cast<size_t>(lead * channels);
    // The shift is by whole frames, so channels stay aligned; the last `lead` frames are
    // overwritten and lost.
    std::copy_backward(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(shift), samples.end());
    std::fill(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(shift), 0.0f);
    // A short rise, so the first sample of sound is not a step from silence.
    const int64_t rise = std::min<int64_t>(32, frames / 8);
    for (int64_t i = 0; i < rise; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>((lead + i) * channels + c)] *= static_cast<float>(
                0.5 - 0.5 * std::cos(kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(rise)));
    // Raised-cosine fade to zero, then silence.
    const int64_t fadeEnd = frames - tail;
    // The loop covers fade + tail frames and ends on the last frame. At 48000 frames, fadeEnd is
    // 47616 and the loop covers frames 46592..47999: the first 1024 under a cosine falling from
    // about 1 to about 0, the last 384 set to 0.
    for (int64_t i = 0; i < frames - fadeEnd + fade; ++i) {
        const int64_t at = fadeEnd - fade + i;
        const double g =
            i < fade ? 0.5 + 0.5 * std::cos(kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(fade)) : 0.0;
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(at * channels + c)] *= static_cast<float>(g);
    }
}

void TurnLoopToQuietSeam(Buffer& samples, int channels, int64_t searchFrames) {
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    const int64_t half = std::min(kSeamWindowFrames, frames) / 2;
    if (frames < 4 || half < 1) return;
    // Energy per frame, and a running sum over the circle for the window.
    std::vector<double> energy(static_cast<size_t>(frames), 0.0);
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = samples[static_cast<size_t>(i * channels + c)];
            energy[static_cast<size_t>(i)] += v * v;
        }
    // Wraps any index, negative ones included, onto the circle of frames: with 1000 frames, at(-3)
    // reads frame 997.
    auto at = [&](int64_t i) { return energy[static_cast<size_t>(((i % frames) + frames) % frames)]; };
    const int64_t reach = searchFrames > 0 ? std::min(searchFrames, frames / 2) : frames / 2;
    double window = 0.0;
    // The window sums the energy of frames [start - half, start + half), so the seam for a given
    // start sits in its middle.
    for (int64_t i = -reach - half; i < -reach + half; ++i) window += at(i);
    double best = window;
    int64_t bestStart = -reach;
    for (int64_t start = -reach + 1; start <= reach; ++start) {
        // Slides the window by one frame: adds the frame entering on the right and drops the one
        // leaving on the left.
        window += at(start + half - 1) - at(start - half - 1);
        // A candidate must beat the best by more than 1e-12, so on near ties the start found first
        // in the scan, nearest -reach, is kept.
        if (window < best - 1e-12) {
            best = window;
            bestStart = start;
        }
    }
    // With 48000 frames and bestStart -300, turn is 47700: frame 47700 becomes the first, and the
    // old start lands 300 frames after it.
    const int64_t turn = ((bestStart % frames) + frames) % frames;
    std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(turn * channels), samples.end());
}

void Master(Buffer& samples, int channels, bool loop, int64_t loopSearchFrames, double peak) {
    // A loop gets no high-pass and no edge shaping, so its ends still join; its DC is removed in
    // RemoveMean as a constant.
    if (loop) {
        TurnLoopToQuietSeam(samples, channels, loopSearchFrames);
    } else {
        BlockDc(samples, channels);
        ShapeOneShotEdges(samples, channels);
    }
    RemoveMean(samples, channels, loop);
    // This step only ever scales down: a sound already below the peak keeps its level.
    const double current = Peak(samples);
    if (current > peak) Normalize(samples, peak);
}

}  // namespace AssetGen::Audio
