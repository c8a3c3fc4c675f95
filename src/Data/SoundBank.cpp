/*
 * Builds the global sound bank during static initialisation by copying the generated table's
 * format, expected sizes, checksums, sound buffers and ids with their counts.
 */
#include "Data/SoundBank.h"

#include "Generated/SoundTable.h"

SoundBank soundBank = [] {
    SoundBank bank;
    bank.format = sound_bank_format;
    bank.expectedMonoBytes = sound_bank_mono_bytes;
    bank.expectedStereoBytes = sound_bank_stereo_bytes;
    bank.monoChecksum = sound_bank_mono_checksum;
    bank.stereoChecksum = sound_bank_stereo_checksum;
    bank.sounds = sound_buffers;
    bank.soundCount = sound_buffers_count;
    bank.ids = sound_ids;
    bank.idCount = sound_ids_count;
    return bank;
}();
