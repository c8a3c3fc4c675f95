#include "Common/SoundBank.h"

#include "Generated/SoundTable.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::filesystem::path binFolder = MORLICET_BIN_DIR;

// The reason line the fatal stop writes for a bank file.
std::string Fatal(const std::string& file, const std::string& reason)
{
    return file + " " + reason + "\\.\n\nMissing or damaged data files\\. Try reinstalling\\.";
}

// Offsets of the Ogg pages of a stream, and the end of the last one.
std::vector<size_t> Pages(const std::string& bytes)
{
    std::vector<size_t> pages;
    size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        pages.push_back(at);
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            size += static_cast<uint8_t>(bytes[at + 27 + i]);
        at += size;
    }
    pages.push_back(at);
    return pages;
}

// The Ogg page checksum: CRC-32 with the polynomial 0x04c11db7, no
// reflection, initial value and final xor 0, over the page with its
// checksum field zeroed.
uint32_t PageChecksum(std::string page)
{
    page.replace(22, 4, 4, '\0');
    uint32_t crc = 0;
    for (const char c : page) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Gives the page that starts at offset a checksum that fits its bytes again.
void Reseal(std::string& bytes, size_t offset)
{
    const std::vector<size_t> pages = Pages(bytes.substr(offset));
    const uint32_t crc = PageChecksum(bytes.substr(offset, pages[1]));
    for (int i = 0; i < 4; ++i)
        bytes[offset + 22 + i] = static_cast<char>(crc >> (8 * i));
}

// A bank over the shipped files whose table has one sound per file, each
// as long as the decoded bank, so every sample is reachable.
class SoundBankFiles : public ::testing::Test {
protected:
    ScratchFolder folder;
    SoundBuffer table[2] = {{1, sound_bank_mono_bytes / 2, 0, nullptr},
                            {2, sound_bank_stereo_bytes / 2, 0, nullptr}};
    const uint32_t ids[2] = {10, 20};
    SoundBank bank = MakeBank();

    SoundBank MakeBank()
    {
        SoundBank b;
        b.expectedMonoBytes = sound_bank_mono_bytes;
        b.expectedStereoBytes = sound_bank_stereo_bytes;
        b.sounds = table;
        b.soundCount = 2;
        b.ids = ids;
        b.idCount = 2;
        return b;
    }

    void TearDown() override { bank.close(); }

    std::string Shipped(const char* name) { return ReadWhole(binFolder / name); }
    void Write(const char* name, const std::string& bytes) { WriteWhole(folder / name, bytes); }
    void ShipBoth()
    {
        Write("audio_mono.ogg", Shipped("audio_mono.ogg"));
        Write("audio_stereo.ogg", Shipped("audio_stereo.ogg"));
    }
    void Open() { bank.open({folder / "audio_mono", folder / "audio_stereo"}); }
};

int FailToStart(pthread_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

} // namespace

// ---------------------------------------------------------------------------
// Opening

TEST_F(SoundBankFiles, OpensBothShippedBanksAndPointsEverySoundAtItsSamples)
{
    ShipBoth();
    bank.open({folder / "audio_mono.wav", folder / "audio_stereo"}); // the extension is replaced
    ASSERT_NE(bank.monoSamples, nullptr);
    ASSERT_NE(bank.stereoSamples, nullptr);
    EXPECT_EQ(table[0].data, bank.monoSamples);
    EXPECT_EQ(table[1].data, bank.stereoSamples);
    EXPECT_EQ(bank.monoMapping.data, nullptr); // the compressed files are unmapped
    EXPECT_EQ(bank.stereoMapping.data, nullptr);

    // Real sound, not silence, to the last sample of each bank.
    int64_t energy = 0;
    for (uint64_t i = 0; i < table[1].samples; i += 97)
        energy += std::abs(table[1].data[i]);
    EXPECT_GT(energy, 0);

    bank.close();
    EXPECT_EQ(table[0].data, nullptr);
    EXPECT_EQ(bank.monoSamples, nullptr);
    bank.close(); // closing twice is harmless
}

TEST_F(SoundBankFiles, FallsBackToOneThreadWhenTheDecodeThreadCannotStart)
{
    Write("audio_mono.ogg", Shipped("audio_mono.ogg"));
    const File::Loaded mono = File(folder / "audio_mono.ogg").load();
    File::Loaded garbage = mono;
    garbage.size = 1000; // the stream's first kilobyte: its headers only
    BankDecode first{&mono, 1, sound_bank_mono_bytes};
    BankDecode second{&garbage, 1, sound_bank_mono_bytes};

    testing::internal::CaptureStderr();
    DecodeBanks(first, second, FailToStart);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot start a decoding thread"), std::string::npos) << log;
    EXPECT_EQ(first.reason, nullptr);
    ASSERT_NE(first.samples, nullptr);
    EXPECT_NE(second.reason, nullptr);
    EXPECT_EQ(second.samples, nullptr);
    std::free(first.samples);
    File::Loaded unmap = mono;
    unmap.unload();
}

TEST_F(SoundBankFiles, RawBanksAreUsedInPlaceAndMustBeLongEnough)
{
    bank.format = 0;
    bank.expectedMonoBytes = 8;
    bank.expectedStereoBytes = 8;
    table[0] = {1, 4, 0, nullptr};
    table[1] = {2, 4, 0, nullptr};
    Write("audio_mono.raw", std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8));
    Write("audio_stereo.raw", std::string(12, '\x7f'));
    Open();
    ASSERT_NE(table[0].data, nullptr);
    EXPECT_EQ(table[0].data[3], 4);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(table[1].data), bank.stereoMapping.data);
    bank.close();

    Write("audio_stereo.raw", std::string(6, '\x7f'));
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1),
                Fatal("audio_stereo.raw", "is 6 bytes where 8 were expected, so it is truncated or corrupt"));
}

TEST_F(SoundBankFiles, OpensInTwoHalvesWithEachSoundPlayableOnceDecoded)
{
    ShipBoth();
    bank.startOpening({folder / "audio_mono", folder / "audio_stereo"});
    // Every sound knows its place at once; how much of it can be played
    // grows as the decoding goes on.
    ASSERT_NE(bank.monoSamples, nullptr);
    EXPECT_EQ(table[0].data, bank.monoSamples);
    EXPECT_EQ(table[1].data, bank.stereoSamples);
    uint64_t seen = 0;
    while (!bank.ready()) {
        const uint64_t now = bank.decodedFrames(1);
        EXPECT_GE(now, seen);
        EXPECT_LE(now, table[1].samples / 2);
        seen = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bank.finishOpening();
    EXPECT_EQ(bank.decodedFrames(0), table[0].samples);
    EXPECT_EQ(bank.decodedFrames(1), table[1].samples / 2);
    EXPECT_EQ(bank.monoMapping.data, nullptr); // the compressed files are let go
    EXPECT_EQ(bank.stereoMapping.data, nullptr);

    // The same samples as one decode of the whole stream on one thread.
    const File::Loaded stereo = File(folder / "audio_stereo.ogg").load();
    int16_t* whole = nullptr;
    ASSERT_EQ(DecodeVorbis(stereo, 2, sound_bank_stereo_bytes, &whole), nullptr);
    EXPECT_EQ(std::memcmp(whole, bank.stereoSamples, sound_bank_stereo_bytes), 0);
    std::free(whole);
    File::Loaded unmap = stereo;
    unmap.unload();
}

TEST_F(SoundBankFiles, ClosingWhileDecodingStopsTheThreadsAndFreesEverything)
{
    ShipBoth();
    for (int i = 0; i < 3; ++i) {
        bank.startOpening({folder / "audio_mono", folder / "audio_stereo"});
        bank.close(); // the sanitizer build reports anything left behind
        EXPECT_FALSE(bank.opening);
        EXPECT_EQ(bank.monoMapping.data, nullptr);
        EXPECT_EQ(table[0].data, nullptr);
    }
    // And the bank opens as usual afterwards.
    Open();
    EXPECT_NE(table[0].data, nullptr);
}

TEST_F(SoundBankFiles, DecodesOnTheCallingThreadWhenNoThreadCanStart)
{
    ShipBoth();
    const int niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    testing::internal::CaptureStderr();
    bank.startOpening({folder / "audio_mono", folder / "audio_stereo"}, SoundBank::none, true, FailToStart);
    const std::string log = testing::internal::GetCapturedStderr();
    // Decoding here, this thread keeps its priority although the decode was to give way.
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), niceness);
    EXPECT_NE(log.find("cannot start a decoding thread"), std::string::npos) << log;
    EXPECT_TRUE(bank.ready()); // already decoded
    bank.finishOpening();
    EXPECT_NE(table[0].data, nullptr);
    EXPECT_NE(table[1].data, nullptr);
}

TEST_F(SoundBankFiles, ADamagedBankFoundWhileDecodingStopsAtFinish)
{
    Write("audio_mono.ogg", Shipped("audio_mono.ogg"));
    Write("audio_stereo.ogg", "not a sound");
    EXPECT_EXIT(
        {
            bank.startOpening({folder / "audio_mono", folder / "audio_stereo"}); // no stop yet
            while (!bank.ready())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::fputs("ready\n", stderr);
            bank.finishOpening();
        },
        testing::ExitedWithCode(1), "ready\n(.|\n)*" + Fatal("audio_stereo.ogg", "cannot be decoded"));
}

// ---------------------------------------------------------------------------
// Damaged banks

TEST_F(SoundBankFiles, MissingBankStopsTheProgram)
{
    Write("audio_stereo.ogg", Shipped("audio_stereo.ogg"));
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_mono.ogg", "cannot be opened \\(it does not exist\\)"));
}

TEST_F(SoundBankFiles, StereoBankHoldingAMonoStreamDoesNotMatch)
{
    Write("audio_mono.ogg", Shipped("audio_mono.ogg"));
    Write("audio_stereo.ogg", Shipped("audio_mono.ogg"));
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_stereo.ogg", "does not match the generated code"));
}

TEST_F(SoundBankFiles, WithBothBanksDamagedTheMonoOneIsReported)
{
    Write("audio_mono.ogg", "not a sound");
    Write("audio_stereo.ogg", "not one either");
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_mono.ogg", "cannot be decoded"));
}

TEST_F(SoundBankFiles, OneFrameLessThanTheTableExpectsDoesNotMatch)
{
    ShipBoth();
    bank.expectedStereoBytes += 4; // the table wants one more stereo frame than the stream holds
    table[1].samples += 2;
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_stereo.ogg", "does not match the generated code"));
}

TEST_F(SoundBankFiles, MissingAudioPagesAreTruncatedOrCorrupt)
{
    // The first pages and the last page stay, so the stream still claims its
    // full length, but most of its audio is gone.
    Write("audio_stereo.ogg", Shipped("audio_stereo.ogg"));
    const std::string mono = Shipped("audio_mono.ogg");
    const std::vector<size_t> pages = Pages(mono);
    ASSERT_GT(pages.size(), 20u);
    const size_t keepUntil = pages[10];
    const size_t lastPage = pages[pages.size() - 2];
    Write("audio_mono.ogg", mono.substr(0, keepUntil) + mono.substr(lastPage));
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_mono.ogg", "is truncated or corrupt"));
}

TEST_F(SoundBankFiles, OneFlippedByteInAnyPageIsCaughtByItsChecksum)
{
    Write("audio_stereo.ogg", Shipped("audio_stereo.ogg"));
    const std::string mono = Shipped("audio_mono.ogg");
    const std::vector<size_t> pages = Pages(mono);
    ASSERT_EQ(pages.back(), mono.size());
    const size_t middle = pages[pages.size() / 2];
    const size_t last = pages[pages.size() - 2];
    const struct {
        const char* where;
        size_t offset;
    } cases[] = {
        {"a sample in the middle of the bank", middle + 27 + static_cast<uint8_t>(mono[middle + 26]) + 500},
        {"a sample of the last page", last + 27 + static_cast<uint8_t>(mono[last + 26]) + 10},
        {"a lacing value", middle + 27},
        {"the identification header", 40},
    };
    for (const auto& c : cases) {
        std::string damaged = mono;
        damaged[c.offset] = static_cast<char>(damaged[c.offset] ^ 0x10);
        Write("audio_mono.ogg", damaged);
        EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_mono.ogg", "is truncated or corrupt"))
            << c.where;
    }
}

// With the checksums the generator recorded, a changed byte is refused as
// soon as the bank is mapped, even one whose page checksum was made to fit
// again, which the decoder alone would play as wrong sound.
TEST_F(SoundBankFiles, ABankThatDoesNotMatchItsRecordedChecksumIsRefused)
{
    bank.monoChecksum = sound_bank_mono_checksum;
    bank.stereoChecksum = sound_bank_stereo_checksum;
    ShipBoth();
    Open(); // the shipped banks match
    bank.close();

    std::string stereo = Shipped("audio_stereo.ogg");
    const std::vector<size_t> pages = Pages(stereo);
    const size_t middle = pages[pages.size() / 2];
    const size_t sample = middle + 27 + static_cast<uint8_t>(stereo[middle + 26]) + 300;
    stereo[sample] = static_cast<char>(stereo[sample] ^ 0x01);
    Reseal(stereo, middle);
    Write("audio_stereo.ogg", stereo);
    EXPECT_EXIT(Open(), testing::ExitedWithCode(1),
                Fatal("audio_stereo.ogg", "is damaged \\(its checksum does not match\\)"));
}

// With the bank split where the first sound begins, the file is summed once,
// by the part that begins the bank, while the part of the first sound
// decodes at once; a changed byte is still named by its checksum, also when
// that other part has already met the page whose own checksum no longer fits.
TEST_F(SoundBankFiles, ASplitBankIsStillCheckedAgainstItsRecordedChecksum)
{
    bank.monoChecksum = sound_bank_mono_checksum;
    bank.stereoChecksum = sound_bank_stereo_checksum;
    const uint64_t monoHalf = sound_bank_mono_bytes / 4 * 2;   // a whole frame
    const uint64_t stereoHalf = sound_bank_stereo_bytes / 8 * 4;
    SoundBuffer sounds[4] = {table[0], table[1], {1, (sound_bank_mono_bytes - monoHalf) / 2, monoHalf, nullptr},
                             {2, (sound_bank_stereo_bytes - stereoHalf) / 2, stereoHalf, nullptr}};
    bank.sounds = sounds;
    bank.soundCount = 4;
    const struct {
        const char* file;
        uint32_t first;
        bool resealed;
    } cases[] = {
        {"audio_stereo.ogg", 3, true},
        {"audio_stereo.ogg", 3, false},
        {"audio_mono.ogg", 2, true},
        {"audio_mono.ogg", 2, false},
    };
    for (const auto& c : cases) {
        ShipBoth();
        std::string bytes = Shipped(c.file);
        const std::vector<size_t> pages = Pages(bytes);
        const size_t late = pages[pages.size() * 3 / 4]; // in the part of the first sound
        const size_t sample = late + 27 + static_cast<uint8_t>(bytes[late + 26]) + 100;
        bytes[sample] = static_cast<char>(bytes[sample] ^ 0x01);
        if (c.resealed)
            Reseal(bytes, late);
        Write(c.file, bytes);
        EXPECT_EXIT(
            {
                bank.startOpening({folder / "audio_mono", folder / "audio_stereo"}, c.first);
                bank.finishOpening();
            },
            testing::ExitedWithCode(1), Fatal(c.file, "is damaged \\(its checksum does not match\\)"))
            << c.file << (c.resealed ? ", resealed" : "");
    }
    ShipBoth();
    bank.startOpening({folder / "audio_mono", folder / "audio_stereo"}, 3); // the shipped banks match
    bank.finishOpening();
    EXPECT_EQ(bank.decodedFrames(3), sounds[3].samples / 2);
    bank.close(); // before the table goes
    bank.sounds = table;
    bank.soundCount = 2;
}

TEST_F(SoundBankFiles, AHeaderThatAsksForAHugeAllocationCannotBeDecoded)
{
    // The comment header's vendor length made 2^31 - 1: the decoder's
    // request for that many bytes plus one wraps to about 2^64. The page's
    // checksum is made to fit, as a faulty tool would write it.
    Write("audio_stereo.ogg", Shipped("audio_stereo.ogg"));
    std::string mono = Shipped("audio_mono.ogg");
    const size_t commentPage = Pages(mono)[1];
    const size_t packet = commentPage + 27 + static_cast<uint8_t>(mono[commentPage + 26]);
    ASSERT_EQ(mono.compare(packet, 7, "\x03vorbis"), 0);
    mono.replace(packet + 7, 4, "\xff\xff\xff\x7f");
    Reseal(mono, commentPage);
    Write("audio_mono.ogg", mono);

    EXPECT_EXIT(Open(), testing::ExitedWithCode(1), Fatal("audio_mono.ogg", "cannot be decoded"));
}

TEST_F(SoundBankFiles, AFileCutShortOfWhatItsPagesClaimEndsThroughTheFatalStop)
{
    Write("audio_mono.ogg", Shipped("audio_mono.ogg"));
    const std::string stereo = Shipped("audio_stereo.ogg");
    const std::vector<size_t> pages = Pages(stereo);
    ASSERT_GT(pages.size(), 8u);
    // Cut inside a page header, inside a page body, and inside the codebooks.
    for (const size_t cut : {pages[pages.size() / 2] + 10, pages[pages.size() - 2] + 100, pages[2] + 50}) {
        Write("audio_stereo.ogg", stereo.substr(0, cut));
        EXPECT_EXIT(Open(), testing::ExitedWithCode(1),
                    "audio_stereo\\.ogg (does not match the generated code|is truncated or corrupt|cannot be decoded)\\.")
            << cut;
    }
}

// ---------------------------------------------------------------------------
// Lookup

TEST(SoundBankLookup, BisectsTheSortedIdentifiers)
{
    const uint32_t ids[] = {939, 940, 945, 1000, 1212};
    SoundBank bank;
    bank.ids = ids;
    bank.idCount = 5;
    struct Case {
        uint32_t id;
        uint32_t index;
    };
    const Case cases[] = {{939, 0},   {940, 1},   {945, 2},   {1212, 4},         {941, SoundBank::none},
                          {938, SoundBank::none}, {1213, SoundBank::none}, {0, SoundBank::none}};
    for (const Case& c : cases)
        EXPECT_EQ(bank.lookup(c.id), c.index) << c.id;

    const uint32_t wanted[] = {1212, 7, 939, 946, 1000};
    EXPECT_EQ(bank.lookup(wanted), (std::vector<uint32_t>{4, 0, 3}));
    EXPECT_EQ(SoundBank{}.lookup(939), SoundBank::none);
}
