/*
 * Platform hooks for this target: no insets, frame-rate requests ignored.
 */
#include "Common/Screen.h"

Screen::SafeAreaInsets Screen::safeAreaInsets() { return {}; }

void Screen::setPreferredFrameRate(int) {}
