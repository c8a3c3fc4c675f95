# Files written by "assetgen audio". Keep in step with what the part writes.
set(ASSETGEN_AUDIO_OUTPUTS
  ${MORLICET_BIN_DIR}/audio_mono.ogg
  ${MORLICET_BIN_DIR}/audio_stereo.ogg
  ${MORLICET_GENERATED_DIR}/AssetSounds.h
  ${MORLICET_GENERATED_DIR}/SoundTable.h
  ${MORLICET_GENERATED_DIR}/SoundTable.cpp
)
