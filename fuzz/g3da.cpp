// Arbitrary bytes as a recorded animation track: a track the decoder accepts must
// hold every frame it claims, and every frame number (negative, past the end) must
// apply to a battle scene and its camera without reading outside the frames. A
// sample model lies in the scratch folder under the name "box", so casts can load.
#include "fuzz/fuzzsupport.h"
#include "fuzz/g3dfuzz.h"
#include "g3d/g3dcamera.h"
#include "objects/zvanimtrack.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tools/g3dawriter.h"
#include "tools/sampledata/models.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void StartOnce()
{
    if (!g3dfuzz::Start("g3da"))
        return;
    dmtools::DataSet set;
    for (const auto& [name, bytes] : dmtools::ModelData())
        if (name.find("drone_0.g3d") != std::string::npos)
            set["models/box.g3d"] = bytes;
    dmtools::WriteDataSet(".", set);
}

dmtools::G3daTrack Seed(int objects, int frames)
{
    dmtools::G3daTrack t;
    for (int i = 0; i < objects; ++i)
        t.models.push_back({{"box", i ? "abcdefgh" : "box", "none"}, {1 << 20, 2 << 20, 8 << 20}});
    for (int f = 0; f < frames; ++f) {
        dmtools::G3daFrame frame;
        for (int i = 0; i < objects; ++i)
            frame.objects.push_back({dmtools::G3daIdentity(), {i << 16, f << 16, 5 << 16}, uint8_t((f + i) % 3)});
        frame.camera = dmtools::G3daIdentity();
        t.frames.push_back(frame);
    }
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    StartOnce();
    VObjectTable table;
    VObjectTable::Scope scope(table);
    try {
        ZVScene scene(nullptr, 0, 0);
        scene.pCamera = new G3DCamera(0, 272, 0, 480, 1365, 1365, 256);
        ZVAnimTrack track;
        if (!track.Decode(data, size))
            return 0;
        if (track.NumFrames < 1 || track.FrameData.size() != size_t(track.NumFrames) * size_t(track.FrameSize) ||
            track.Objects.size() != size_t(track.NumObjects))
            std::abort();
        const int numbers[] = {0, 1, track.NumFrames - 1, track.NumFrames, -1, INT32_MIN, INT32_MAX};
        for (int n : numbers)
            track.ApplyFrame(n, &scene);
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds = {"", "G3DA", dmtools::WriteG3da(Seed(0, 1)), dmtools::WriteG3da(Seed(2, 3)),
                                      dmtools::WriteG3da(Seed(5, 4))};
    const std::string full = dmtools::WriteG3da(Seed(3, 2));
    seeds.push_back(full);
    seeds.push_back(full.substr(0, full.size() - 1));
    seeds.push_back(full.substr(0, 40));
    return seeds;
}
