/*
 * Builds the second game's flight sound set. It holds one looping saw-wave tracker song under
 * music/pirates.xm, plus one falling square-wave zap for each laser of the sample weapon system,
 * filed under that laser's sound name.
 */
#include "tools/sampledata/flightsounds2.h"

#include "tools/sampledata/weapons.h"
#include "tools/wavwriter.h"
#include "tools/xmwriter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace dmtools {
namespace {

// A short falling zap: a square wave gliding down, fading out.
std::string Zap(double fromHz, double toHz)
{
    // An eighth of a second at 22050 Hz: 22050 / 8 truncates to 2756 samples.
    const int samples = 22050 / 8;
    std::vector<int16_t> out;
    double phase = 0.0;
    for (int i = 0; i < samples; ++i) {
        // The frequency glides linearly from fromHz to toHz, and phase sums cycles, so its
        // fractional part picks the square's half. For example, Zap(1800, 450) runs at 1125 Hz
        // halfway through.
        phase += (fromHz + (toHz - fromHz) * i / samples) / 22050.0;
        const double square = phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
        // A peak of 6000 fades linearly toward 0 at the last sample, well inside int16_t.
        out.push_back(static_cast<int16_t>(square * 6000.0 * (samples - i) / samples));
    }
    return WriteWav(22050, 1, 16, out);
}

// A four-note loop on a saw wave.
std::string FlightSong()
{
    XmSong song;
    song.speed = 6;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = 16;
    pattern.cells.resize(32);
    const int notes[4] = {37, 41, 44, 41};
    for (int k = 0; k < 4; ++k) {
        pattern.cells[static_cast<size_t>(k * 8)].note = static_cast<uint8_t>(notes[k]);
        pattern.cells[static_cast<size_t>(k * 8)].instrument = 1;
    }
    song.patterns.push_back(pattern);
    XmInstrument saw;
    for (int i = 0; i < 32; ++i) saw.sample.push_back(static_cast<int8_t>(i * 6 - 96));
    saw.loop = true;
    song.instruments.push_back(saw);
    return WriteXm(song);
}

}  // namespace

DataSet FlightSound2Data()
{
    DataSet set{{"music/pirates.xm", FlightSong()}};
    // The first laser starts at 1800 Hz and the next at 1200, 800 and so on, each zap falling to a
    // quarter of its start. If two lasers name the same sound, the later one's zap is the one
    // kept.
    double pitch = 1800.0;
    for (const auto& laser : SampleWeaponSystem().lasers) {
        set[laser.sound] = Zap(pitch, pitch / 4);
        pitch /= 1.5;
    }
    return set;
}

}  // namespace dmtools
