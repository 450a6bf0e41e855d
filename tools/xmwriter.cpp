/*
 * Serializes an XmSong into an Extended Module file. The output is the fixed song header with a
 * 256-entry order table, then each pattern as unpacked 5-byte cells, then each instrument with
 * exactly one 8-bit sample. The song and instrument names are fixed texts.
 */
#include "tools/xmwriter.h"

#include "tools/byteput.h"

namespace dmtools {

std::string WriteXm(const XmSong& song)
{
    std::string out = "Extended Module: ";
    PutText(out, "test song", 20);
    Put8(out, 0x1A);
    PutText(out, "dm xmwriter", 20);
    Put16(out, 0x0104);
    // This 4-byte field, eight 16-bit words and the 256-byte order table give 4+16+256 = 276.
    Put32(out, 276);  // header size, counted from this field
    Put16(out, static_cast<uint32_t>(song.orders.size()));
    Put16(out, 0);  // restart position
    Put16(out, static_cast<uint32_t>(song.channels));
    Put16(out, static_cast<uint32_t>(song.patterns.size()));
    Put16(out, static_cast<uint32_t>(song.instruments.size()));
    Put16(out, 1);  // linear frequency table
    Put16(out, static_cast<uint32_t>(song.speed));
    Put16(out, static_cast<uint32_t>(song.bpm));
    // Orders past the 256th are dropped, and unused entries are written as 0.
    for (size_t i = 0; i < 256; ++i) Put8(out, i < song.orders.size() ? song.orders[i] : 0);

    for (const XmPattern& pattern : song.patterns) {
        std::string data;
        for (const XmCell& cell : pattern.cells) {
            Put8(data, cell.note);
            Put8(data, cell.instrument);
            Put8(data, cell.volume);
            Put8(data, cell.effect);
            Put8(data, cell.param);
        }
        // The 9 bytes are this length field, a packing byte, the row count and the data size.
        Put32(out, 9);
        Put8(out, 0);
        Put16(out, static_cast<uint32_t>(pattern.rows));
        Put16(out, static_cast<uint32_t>(data.size()));
        out += data;
    }

    for (const XmInstrument& inst : song.instruments) {
        // The 263 bytes run up to the sample header: 4+22+1+2+4+96+96+14+2+22.
        Put32(out, 263);
        PutText(out, "instrument", 22);
        Put8(out, 0);
        Put16(out, 1);                    // one sample
        Put32(out, 40);                   // sample header size
        out.append(96, '\0');             // every note plays sample 0
        out.append(48 + 48, '\0');        // no envelopes
        out.append(14, '\0');             // envelope counts, sustain, loops, types, vibrato
        Put16(out, 0);                    // fade-out
        out.append(22, '\0');             // reserved
        const uint32_t length = static_cast<uint32_t>(inst.sample.size());
        Put32(out, length);
        Put32(out, 0);
        // A looping sample loops over its whole length, starting at 0.
        Put32(out, inst.loop ? length : 0);
        Put8(out, inst.volume);
        Put8(out, 0);                     // fine tune
        Put8(out, inst.loop ? 1 : 0);     // 8-bit, forward loop
        Put8(out, 128);                   // panning
        Put8(out, 0);                     // relative note
        Put8(out, 0);
        PutText(out, "sample", 22);
        int8_t previous = 0;              // sample data is stored as deltas
        for (int8_t value : inst.sample) {
            // The values 10 then 7 are stored as 10 and 253 (-3), because the uint8_t cast wraps
            // the difference.
            Put8(out, static_cast<uint8_t>(value - previous));
            previous = value;
        }
    }
    return out;
}

}  // namespace dmtools
