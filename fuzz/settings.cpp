// The first game's settings file and mission packs on arbitrary text. Input whose
// first byte is even is a settings.ini: it is loaded, saved and loaded again, and
// the two loads must agree. Otherwise the rest is split at the first two "\n%%\n"
// lines into missions.def, the pack file ("pack.ini") and the resource file
// ("res.ini"), and the pack of the faction "PIR" is built from them (the fonts
// that a resource file may name, "font1" and the pack fonts, exist).
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "fuzz/fuzzsupport.h"
#include "game1/zvmissionpack.h"
#include "game1/zvsettings.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/ui.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Write(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

void Prepare()
{
    if (!dmfuzz::EnterScratchFolder("settings")) return;
    dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
    dmtools::WriteDataSet(".", dmtools::Game1Data());
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
}

void Settings(const std::string& text)
{
    Write("settings.ini", text);
    ZVSettings first;
    ZvReadSettings(first);
    std::remove("settings.ini.damaged");  // the copy a damaged input leaves; one input at a time
    if (ZvWriteSettings(first) != 0) std::abort();
    ZVSettings second;
    ZvReadSettings(second);
    if (ZvSettingsText(first) != ZvSettingsText(second)) std::abort();
}

void Pack(const std::string& text)
{
    const std::string separator = "\n%%\n";
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find(separator, start) : std::string::npos;
        parts[i] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            start = text.size();
        } else {
            start = end + separator.size();
        }
    }
    Write("missions.def", parts[0]);
    Write("pack.ini", parts[1]);
    Write("res.ini", parts[2]);
    ZVMissionPack pack(L"PIR");
    for (const auto& mission : pack.Missions) (void)mission->Title.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    Prepare();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            Settings(text);
        } else {
            Pack(text);
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const std::string pilots =
        "Pilot1 = \"PIR\", \"A\\\"b, c\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\n"
        "Pilot3 = FED, \"Cy\", 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77\n"
        "Pilot2 = \"PIR\", 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n"
        "Pilot4 = \"" + std::string(90, 'F') + "\", \"" + std::string(40, 'n') + "\", -5, 9, 0\n"
        "Pilot9 = \"PIR\", \"Nine\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n";
    const std::string missionsDef = "[MissionPacks]\nPIR = \"Rim\", \"res.ini\", \"pack.ini\", 1\n";
    const std::string pack =
        "[missions]\nmission2 = \"B\", \"b\", \"m2\"\nmission1 = \"A\", \"a\"\n"
        "[messages]\nm = 0, \"s\", \"x\", \"y\", \"p\"\n[messages]\nshort = 1, \"s\"\n";
    const std::string res =
        "[gfx]\nStandardFont = \"pack_standard\"\nHudFont = \"font1\"\nTimeFont = \"pack_time\"\n"
        "RankNames = \"" + std::string(80, 'r') + "\", 7, \"Two\"\nDockBG = 3\n";
    const dmtools::DataSet sample = dmtools::Game1Data();
    return {
        "",
        std::string(1, '\0'),
        std::string(1, '\0') + "SoundVolume = 9\nMusicVolume = -3\nGamma = 7\nCTRL_Fire = 70\nCTRL_ZROT = 0\n" + pilots,
        std::string(1, '\0') + "SoundVolume = 2\r\nPControl = 1\r\nPilot1 = {\n\"joined\"\n}, \"x\"\r\n",
        "\x01" + missionsDef + "\n%%\n" + pack + "\n%%\n" + res,
        "\x01" + missionsDef + "\n%%\n" + pack + "\n%%\n[gfx]\nStandardFont = \"pack_standard\"\n",
        "\x01" + missionsDef + "\n%%\n\n%%\n" + sample.at("packs/pir/resources.ini"),
        "\x01" + missionsDef + "\n%%\n" + sample.at("packs/pir/pack.ini") + "\n%%\n" + res,
        "\x01[MissionPacks]\nFED = \"x\"\n",
    };
}
