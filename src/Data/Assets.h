// The asset identifiers: fonts, atlas pictures and sounds share one number space.
#pragma once

#include "Generated/AssetImages.h"

#if __has_include("Generated/AssetSounds.h")
#include "Generated/AssetSounds.h"
#endif
