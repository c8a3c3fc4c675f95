# Files written by "assetgen audio". Keep in step with what the part writes.
set(ASSETGEN_AUDIO_OUTPUTS
)
