// The values with which game code starts and steers a voice, and the handle
// that names a playing voice. The mixer glides every parameter toward its
// target once per 128-frame chunk so that changes do not click.
#pragma once

#include <cstdint>

// A linearly slewed value: each step moves current toward target by
// seconds / secondsPerUnit, never past it. Pitch (1 = recorded speed,
// 0 = frozen, negative acts as 0) and pan (-1 left, 0 centre, +1 right).
struct SoundParameter {
    float current = 0.0f;
    float target = 0.0f;
    float secondsPerUnit = 0.0f; // 0 or less: reach the target at once

    void step(double seconds);
};

// A level in decibels, slewed at dbPerSecond. -60 dB and below is silence.
struct GainParameter {
    static constexpr float silenceDb = -60.0f;

    float current = 0.0f;
    float target = 0.0f;
    float dbPerSecond = 60.0f; // infinite: reach the target at once

    void step(double seconds);
    // 10^(current / 20), and exactly 0 at -60 dB or below.
    float linear() const;
};

// A cut-off in Hz, slewed in octaves per second and kept within 20..20000 Hz.
struct FrequencyParameter {
    static constexpr float lowest = 20.0f;
    static constexpr float highest = 20000.0f;

    float current = highest;
    float target = highest;
    float octavesPerSecond = 1.0f; // infinite: reach the target at once

    // Returns the new current value.
    float step(double seconds);
};

// The five slewed parameters of one voice. A low-pass at 20000 Hz and a
// high-pass at 20 Hz are off.
struct SoundParameters {
    SoundParameter pitch{1.0f, 1.0f, 0.0f};
    GainParameter gain{0.0f, 0.0f, 60.0f};
    SoundParameter pan{0.0f, 0.0f, 0.0f};
    FrequencyParameter lowPass{FrequencyParameter::highest, FrequencyParameter::highest, 1.0f};
    FrequencyParameter highPass{FrequencyParameter::lowest, FrequencyParameter::lowest, 1.0f};
};

// loop: wrap to the start instead of ending; silent: advance unheard and do
// not count as playing; paused: neither advance nor be heard.
struct SoundFlags {
    bool loop = false;
    bool silent = false;
    bool paused = false;
};

enum class SoundParameterType : int32_t { Pitch = 0, Pan = 1 };

enum class SoundFlagType : int32_t { Loop = 0, Silent = 1, Paused = 2 };

// A playing voice: its index within the submix that started it and the
// generation it got. Generation 0 names nothing, so {0, 0} is the empty
// handle. A handle goes stale when its voice ends or is reused.
struct SoundID {
    uint8_t index = 0;
    uint64_t generation = 0;

    bool operator==(const SoundID&) const = default;
};
