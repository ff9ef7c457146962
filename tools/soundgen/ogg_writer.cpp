/*
 * Encodes a mono sample buffer as a variable-bitrate Vorbis stream in an Ogg file. Three header
 * packets go out first, then samples pass in small blocks through analysis, the bitrate stage and
 * the Ogg stream, which groups packets into pages for the file. Submitting zero samples marks the
 * end and drains what the encoder still holds.
 */
#include "tools/soundgen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace soundgen {
namespace {

constexpr int kRate = 44100;
constexpr float kQuality = 0.4f;  // about 128 kbit/s for stereo; plenty for a synthesised tune
constexpr int kBlock = 1024;

// Reports no failure itself: the ofstream keeps its error state, which writeOgg tests after the
// last page.
void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool writeOgg(const std::string& path, const Buffer& samples, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    error = "the Vorbis encoder refused its settings";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // a fixed serial number: the same input gives the same file

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the headers out even though the page isn't full, so audio starts on a fresh
  // page, as Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);

  bool ended = false;
  std::size_t at = 0;
  while (!ended) {
    // 2500 samples give blocks of 1024, 1024 and 452, then 0, which takes the end branch; an empty
    // buffer goes there at once.
    const std::size_t n = std::min<std::size_t>(kBlock, samples.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    // One submission may yield no block or several, since the encoder buffers input until it has
    // enough.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
          writePage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Ends the loop even if no page carried the end-of-stream flag.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);
      ended = true;
    }
  }
  // dsp refers to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace soundgen
