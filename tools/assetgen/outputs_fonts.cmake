# Files written by "assetgen fonts". Keep in step with what the part writes.
set(ASSETGEN_FONTS_OUTPUTS
)
