// The last stage every rendered sound passes before it goes into its bank:
// no DC, clean edges and a peak that leaves the codec room.
//
// The banks hold their sounds back to back in one Vorbis stream, and the
// codec's blocks straddle each boundary. A one-shot therefore starts with a
// short stretch of silence, so that the codec's pre-echo of its attack stays
// inside the sound itself instead of landing in the end of the sound before
// it, and it fades to silence before its end, so nothing of it is left to
// smear into the sound after it. A loop keeps its edges as they are (they
// join each other); it only loses its DC.
#pragma once

#include "Audio/Dsp.h"

namespace AssetGen::Audio {

// Silence at the start of a one-shot, before its first sample of sound.
constexpr int64_t kLeadFrames = 512;
// A one-shot fades out over kFadeOutFrames and is silent for its last kTailFrames.
constexpr int64_t kFadeOutFrames = 1024;
constexpr int64_t kTailFrames = 384;
// The peak every sound is scaled to before encoding; the codec adds a
// little on top, which the encoder's check takes off again.
constexpr double kMasterPeak = 0.891;  // -1 dBFS

// Takes out a DC that follows a one-shot's envelope (a lopsided pulse wave
// carries one): a 10 Hz high-pass.
void BlockDc(Buffer& samples, int channels);

// Makes each channel's mean 0 (within rounding). A loop loses a constant,
// so it still joins; a one-shot loses it under a Hann window, which is zero
// at both ends, so its silent edges stay silent.
void RemoveMean(Buffer& samples, int channels, bool loop);

// Turns a loop so that it starts and ends at its quietest moment (the
// loudness over kSeamWindowFrames around the seam is least), searching
// the whole loop, or only `searchFrames` either side of its start when that
// is not 0. The loop still joins (it is the same circle of samples); its
// quiet seam gives the codec little to smear into the neighbouring sounds.
constexpr int64_t kSeamWindowFrames = 1024;
void TurnLoopToQuietSeam(Buffer& samples, int channels, int64_t searchFrames = 0);

// A one-shot's edges: kLeadFrames of silence (the sound moves later by as
// much, and its last kLeadFrames frames drop off the end), the fade-out and
// the silent tail.
void ShapeOneShotEdges(Buffer& samples, int channels);

// All of the above: a loop is turned to its quiet seam and loses its mean;
// a one-shot loses its DC, gets its edges and loses what is left of its
// mean. Then the largest peak is scaled down to `peak` if it is above.
// `loopSearchFrames` bounds how far a loop may turn (0: anywhere).
void Master(Buffer& samples, int channels, bool loop, int64_t loopSearchFrames = 0, double peak = kMasterPeak);

}  // namespace AssetGen::Audio
