// The per-step memo of trigger values: within one step every trigger is
// evaluated at most once, and every reader gets the same value. The game
// empties the memo at the end of each step.
#pragma once

#include <vector>

class Trigger;

struct TriggerEvaluator {
    struct Result {
        Trigger* subject = nullptr;  // compared only, never dereferenced
        bool holds = false;
    };

    // One entry per trigger evaluated this step, in order of first
    // evaluation. The storage is kept from step to step.
    std::vector<Result> results;

    // The trigger's value in this step. Null reads false and leaves no
    // entry. A trigger read again while its own evaluation runs (a cycle
    // among linked triggers) reads false there; the outer evaluation still
    // completes and its result is kept.
    bool eval(Trigger* trigger);

    // Forgets this step's values; called at the end of every step.
    void clear() { results.clear(); }
};
