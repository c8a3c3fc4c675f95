// Brace formatting for the audio part. The generator links no fmt library,
// so fmt is used header-only here.
#pragma once

#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fmt/format.h>
