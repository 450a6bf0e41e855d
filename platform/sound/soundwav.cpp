/*
 * Walks the RIFF chunks of a WAV file in memory. It takes the format from the first 16 bytes of a
 * "fmt " chunk and decodes the first "data" chunk after it into 16-bit interleaved values. It
 * returns there, so chunks after the data are never read.
 */
#include "platform/sound/soundwav.h"

#include "platform/bytereader.h"

#include <cstring>

namespace {

bool IsChunk(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

}  // namespace

bool CvSoundDecodeWav(const uint8_t* bytes, size_t size, CvSoundPcm& out)
{
    CvByteReader file(bytes, size);
    if (!file.Tag("RIFF")) return false;
    file.U32();  // the RIFF size is not trusted: the chunks are walked to the end of the bytes
    if (!file.Tag("WAVE") || !file.Ok()) return false;
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    // Each chunk header is 8 bytes, an id then a size. Fewer bytes left ends the walk, and a file
    // without a data chunk fails.
    while (file.Remaining() >= 8) {
        const uint8_t* id = file.Bytes(4);
        const size_t chunkSize = file.U32();
        const size_t available = file.Remaining();
        if (IsChunk(id, "fmt ")) {
            if (chunkSize < 16 || available < 16) return false;
            // A sub-reader over the first 16 bytes leaves the file position at the chunk body, so
            // a longer fmt chunk is skipped whole below.
            CvByteReader fmt = file.At(file.Pos(), 16);
            format = fmt.U16();
            channels = fmt.U16();
            rate = fmt.U32();
            fmt.U32();  // bytes per second
            fmt.U16();  // bytes per frame
            bits = fmt.U16();
            haveFormat = true;
        } else if (IsChunk(id, "data")) {
            if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || rate > 1000000)
                return false;
            const size_t length = chunkSize < available ? chunkSize : available;
            const size_t frameBytes = channels * (bits / 8);
            // A trailing partial frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame,
            // give 2 frames.
            const size_t frames = length / frameBytes;
            if (frames == 0) return false;
            CvByteReader data = file.At(file.Pos(), length);
            out.rate = static_cast<int>(rate);
            out.channels = static_cast<int>(channels);
            out.data.resize(frames * channels);
            for (int16_t& sample : out.data) {
                if (bits == 8)
                    sample = static_cast<int16_t>((static_cast<int>(data.U8()) - 128) * 256);
                else
                    sample = data.I16();
            }
            return true;
        }
        if (chunkSize > available) return false;
        file.Skip(chunkSize);
        // A chunk of odd size is followed by a pad byte, which must be there.
        if ((chunkSize & 1) && !file.Skip(1)) return false;
    }
    return false;
}
