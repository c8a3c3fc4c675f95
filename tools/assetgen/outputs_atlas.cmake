# Files written by "assetgen atlas". Keep in step with what the part writes.
set(ASSETGEN_ATLAS_OUTPUTS
)
