// Fuzz target: tracker modules handed to the sound system from memory (libopenmpt
// decodes them; this covers our wrapper's loading, seeking and rendering).
#include "platform/sound/soundmodule.h"

#include "tools/xmwriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The final true argument is passed straight to the loader; a null result means the bytes were
    // refused, and nothing more is tried.
    FMUSIC_MODULE* module = CvSoundLoadModule(data, size, true);
    if (!module) return 0;
    module->playing = true;
    // Room for 2 x 256 values, two for each of the 256 frames that each mix call asks for, so both
    // mixes can reuse the buffer.
    std::vector<int32_t> sums(2 * 256);
    CvSoundMixModule(module, sums.data(), 256, 8000, true);
    // Jumping to order 1 between the two mixes makes the second render start from a seek rather
    // than from where the first one stopped.
    CvSoundSetModuleOrder(module, 1);
    (void)CvSoundGetModuleOrder(module);
    CvSoundMixModule(module, sums.data(), 256, 8000, true);
    CvSoundFreeModule(module);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    // A song of two orders, so order 1 exists. Its one pattern has a single note in its first
    // cell, played by an eight-value looping instrument.
    dmtools::XmSong song;
    song.orders = {0, 0};
    dmtools::XmPattern pattern;
    pattern.rows = 2;
    pattern.cells.resize(4);
    pattern.cells[0].note = 49;
    pattern.cells[0].instrument = 1;
    song.patterns.push_back(pattern);
    dmtools::XmInstrument instrument;
    instrument.sample = {0, 50, 100, 50, 0, -50, -100, -50};
    instrument.loop = true;
    song.instruments.push_back(instrument);
    // The second seed is only the text that opens an XM file, so the loader sees a known header
    // with nothing behind it.
    return {dmtools::WriteXm(song), "Extended Module: "};
}
