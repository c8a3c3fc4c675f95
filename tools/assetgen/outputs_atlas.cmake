# Files written by "assetgen atlas". Keep in step with what the part writes.
set(ASSETGEN_ATLAS_OUTPUTS
  ${MORLICET_BIN_DIR}/textures.lz4
  ${MORLICET_GENERATED_DIR}/Slices.h
  ${MORLICET_GENERATED_DIR}/Slices.cpp
  ${MORLICET_GENERATED_DIR}/SliceList.h
  ${MORLICET_GENERATED_DIR}/AssetImages.h
  ${MORLICET_GENERATED_DIR}/AssetImages.cpp
  ${MORLICET_GENERATED_DIR}/FrameOffsets.h
  ${MORLICET_GENERATED_DIR}/AtlasFile.h
)
