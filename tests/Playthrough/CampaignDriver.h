// The game's frame loop run headless, one frame per fixed step of the game,
// with the engine's input state as the only way in: whoever drives it sets
// the held keys, the pointer and the mouse buttons (and the frame's events)
// as the window would. Progress and roster go to a scratch store of the
// test's own, removed at the end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Common/Event.h"
#include "Game/Headless.h"
#include "Game/Missions/CampaignProgress.h"

class CampaignDriver {
public:
    // Real seconds of one frame: one fixed step at the game's speed.
    static double FrameSeconds();

    HeadlessRenderer headless;
    std::filesystem::path storeFile;
    std::vector<Input> recorded;  // every frame's input, in order
    uint64_t frames = 0;

    CampaignDriver();
    ~CampaignDriver();
    CampaignDriver(const CampaignDriver&) = delete;
    CampaignDriver& operator=(const CampaignDriver&) = delete;

    // The campaign as a player finds it who has won the first `finished`
    // map levels, in a process that has played nothing yet: the globals as
    // a fresh process has them, a fresh store with that progress, the
    // campaign map shown.
    void openCampaignMap(int finished);
    // One frame of the loop with this input (its events are this frame's).
    void frame(const Input& input);

    // The levels the scratch store holds as finished, read back from the file.
    std::vector<std::string> storedLevels() const;

private:
    float now() const;
};
