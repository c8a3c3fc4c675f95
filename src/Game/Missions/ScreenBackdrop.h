// The black backdrop behind the full-screen pictures (credits, campaign
// completed): the renderer's white square tinted black, stretched well past
// the logical screen.
#pragma once

#include "Common/Vector2.h"

struct Renderer;

void DrawBlackBackdrop(const Renderer& renderer, Vector2 screenSize);
