/*
 * Encodes interleaved float samples as one Ogg Vorbis stream using libvorbis in VBR mode and
 * libogg for paging. EncodeVorbis sets up an Encoder, which owns all codec and stream state, and
 * sends the three header packets to pages of their own. It then feeds the audio in chunks of at
 * most 4096 frames, splitting each frame into per-channel buffers and draining finished packets
 * into pages after each chunk. A final zero-length write marks the end of the stream, and the last
 * drain flushes whatever is left. The two ready flags let the destructor clear only the state that
 * was actually set up.
 */
#include "Audio/Vorbis.h"
#include "Audio/Dsp.h"

#include "Audio/Format.h"
#include <vorbis/vorbisenc.h>

namespace AssetGen::Audio {
namespace {

// An Ogg page is its header bytes followed by its body bytes.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis and libogg state of one encode.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set only after vorbis_encode_init_vbr succeeds, because dsp and block are left uninitialised
    // when it fails.
    bool analysisReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Tears down in the reverse order of setup; info and comment were initialised in the
    // constructor, so they are cleared in every case.
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (analysisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Moves every finished packet into pages.
    void drain(std::vector<uint8_t>& out, bool flush) {
        ogg_packet packet;
        // Each ready block goes through the bitrate manager, which libvorbis requires even in VBR
        // mode before packets can be taken out.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            // pageout returns only full pages; a partly filled page waits for more packets or a
            // flush.
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(page, out);
            }
        }
        // Forces out the partly filled page, both after the headers and at the end of the stream.
        if (flush) {
            ogg_page page;
            while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
        }
    }
};

}  // namespace

bool EncodeVorbis(std::span<const float> samples, int channels, float quality, uint32_t serial,
                  std::vector<uint8_t>& out, std::string& error) {
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, channels, kSampleRate, quality) != 0) {
        error = fmt::format("the Vorbis encoder refuses {} channels at quality {}", channels, quality);
        return false;
    }
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysisReady = true;
    ogg_stream_init(&enc.stream, static_cast<int>(serial));
    enc.streamReady = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // Cleared only after setup succeeds, so a refused encode leaves `out` untouched.
    out.clear();
    enc.drain(out, true);  // the audio starts on a fresh page

    constexpr int64_t kChunk = 4096;
    // Integer division drops a trailing partial frame: 9 samples in 2 channels give 4 frames.
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    for (int64_t at = 0; at < frames; at += kChunk) {
        const int64_t n = std::min(kChunk, frames - at);
        // vorbis_analysis_buffer returns one float array per channel, each with room for n frames.
        float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
        for (int64_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = samples[static_cast<size_t>((at + i) * channels + c)];
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
        enc.drain(out, false);
    }
    vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream: the last granule is the exact length
    enc.drain(out, true);
    return true;
}

}  // namespace AssetGen::Audio
