/*
 * Generates the player ship's five sounds as falling-volume sine sweeps, 22050 Hz mono 16-bit.
 * Each name in kPlayerSounds takes the sweeps row at the same index.
 */
#include "tools/sampledata/playersounds.h"

#include "tools/wavwriter.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace dmtools {
namespace {

// A tone gliding from one pitch to another over the given time, fading out.
std::string Sweep(double fromHz, double toHz, double seconds)
{
    const int samples = static_cast<int>(22050 * seconds);
    std::vector<int16_t> out;
    double phase = 0.0;
    for (int i = 0; i < samples; ++i) {
        // Phase accumulates the instantaneous frequency, which moves linearly from fromHz to toHz,
        // so the pitch glides without jumps.
        phase += 2.0 * 3.14159265358979 * (fromHz + (toHz - fromHz) * i / samples) / 22050.0;
        // The amplitude falls linearly from 8000 towards 0 over the sound.
        out.push_back(static_cast<int16_t>(std::sin(phase) * 8000.0 * (samples - i) / samples));
    }
    return WriteWav(22050, 1, 16, out);
}

}  // namespace

DataSet PlayerSoundData()
{
    // Rows are {start Hz, end Hz, seconds}; e.g. the hit sound is 0.2 s, or 4410 samples.
    const double sweeps[][3] = {{200, 1400, 3.0}, {900, 300, 1.2}, {1400, 200, 2.0}, {500, 250, 0.2}, {300, 300, 0.25}};
    DataSet set;
    for (size_t i = 0; i < std::size(kPlayerSounds); ++i)
        set[kPlayerSounds[i]] = Sweep(sweeps[i][0], sweeps[i][1], sweeps[i][2]);
    return set;
}

}  // namespace dmtools
