/*
 * An active widget keeps every other id from becoming hot or active until id 0 is made active,
 * which clears it.
 */
#include "Common/GUI.h"

bool GUI::makeHot(int64_t id, uint64_t pointerId) {
    const bool allowed = id == 0 || active == 0 || id == active;
    if (allowed && hot != id) {
        hot = id;
        pointer = pointerId;
    }
    return allowed;
}

void GUI::makeActive(int64_t id, uint64_t pointerId) {
    if (active != 0 && id != 0) {
        return;
    }
    active = id;
    pointer = pointerId;
}

void GUI::reset() {
    hot = 0;
    active = 0;
    pointer = 0;
}
