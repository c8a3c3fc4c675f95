// The music player: keeps one track going on the "music" submix and switches
// tracks by fading the old one out before the new one starts. The frame loop
// requests the track its screen wants every frame, then lets it advance.
#pragma once

#include "Common/Sound.h"

struct AudioSubmix;

// A music request: an Assets::Sound identifier (-1 for none), a linear
// volume (1 = full) and whether it loops.
struct MusicTrack {
    int sound = -1;
    float volume = 1.0f;
    bool loop = false;
};

struct Music {
    // A track with its bank index (-1 when the bank lacks it) and its voice.
    struct Slot {
        MusicTrack track;
        int bankIndex = -1;
        SoundID voice;
    };

    AudioSubmix* submix = nullptr; // the "music" submix, set at start-up; its bank is looked in
    Slot current;                  // what plays, or fades out
    Slot pending;                  // the requested track; its voice stays empty until it is current

    // Requests a track; the same request every frame is harmless.
    void play(MusicTrack track);
    // Ends the current track at once and forgets both tracks.
    void stop();
    // Starts the pending track once the current one has fallen silent.
    void update();
};
