# Files written by "assetgen fonts". Keep in step with what the part writes.
set(ASSETGEN_FONTS_OUTPUTS
  ${MORLICET_BIN_DIR}/font_din.lz4
  ${MORLICET_BIN_DIR}/font_comic.lz4
  ${MORLICET_GENERATED_DIR}/Fonts.h
  ${MORLICET_GENERATED_DIR}/Fonts.cpp
)
