/*
 * Encodes samples pulled from a callback as a variable-bitrate Vorbis stream and writes it to a
 * file. Data goes from the analysis buffer to blocks, from blocks to packets and from packets to
 * Ogg pages. The three header packets must come first, and the libraries' state is cleared in
 * reverse order of setup.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace assets {

bool writeOgg(const std::string& path, int rate, int channels, long frames,
              const std::function<float(int, long)>& sample, float quality) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet h1, h2, h3;
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_stream_packetin(&os, &h3);
    ogg_page og;
    // A page is a header and a body in separate buffers, written back to back. Flushing after the
    // headers starts the audio on a fresh page.
    auto put = [&] {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    };
    while (ogg_stream_flush(&os, &og)) put();
    long done = 0;
    bool eos = false;
    while (!eos) {
        // 2500 frames go in as 1024, 1024 and 452; the next n is 0 and marks the end.
        const long n = std::min(1024L, frames - done);
        if (n <= 0) {
            vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < channels; ++c)
                for (long i = 0; i < n; ++i) buf[c][i] = sample(c, done + i);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // The encoder gathers input until a block is ready, so a chunk may yield none.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    put();
                    eos = ogg_page_eos(&og);
                }
            }
        }
        // Ends the loop even if no end page has come out; the flush below writes what is left.
        if (n <= 0) break;
    }
    while (ogg_stream_flush(&os, &og)) put();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

}  // namespace assets
