/*
 * Builds a faction's mission pack. The faction's row in missions.def's [MissionPacks] gives the
 * title, the resource file name and the pack file. ZVPackReader reads the pack file's missions and
 * mails, then the resource file's [gfx] keys give the background and home UI names, three fonts
 * and the rank names. Without missions.def or a row the constructor returns early; once a row is
 * found, ReadResources runs even if the pack file fails to load.
 */
#include "game1/zvmissionpack.h"

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"

#include <cstdio>

namespace {

// Keeps only the low byte of each wide character, so ASCII keys such as L"PIR" pass unchanged.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* s = text; *s; ++s) out += static_cast<char>(*s & 0xFF);
    return out;
}

std::string Text(CVINIKEY* key, int position) { return key->GetString("", position); }

}  // namespace

ZVMissionPack::ZVMissionPack(const wchar_t* faction)
{
    CVINIREAD missionsDef;
    if (!missionsDef.Load(L"missions.def")) return;
    const std::string key = Narrow(faction);
    CVINIKEY* row = missionsDef.FindKey("MissionPacks", 0, key.c_str());
    if (!row) return;
    Title = Text(row, 0);
    ResourceFileName = Text(row, 1);
    const std::string packFile = Text(row, 2);
    // Value 3, a number, is not used.
    {
        // The pack file's reader is scoped so it is released after reading, while Resources stays
        // open.
        CVINIREAD pack;
        if (pack.Load(CvWiden(packFile).c_str())) {
            ZVPackReader::ReadMissions(pack, packFile.c_str(), Missions);
            ZVPackReader::ReadMessages(pack, packFile.c_str(), Messages);
        }
    }
    ReadResources();
}

ZVMissionPack::~ZVMissionPack()
{
    StandardFont.reset();
    HudFont.reset();
    TimeFont.reset();
    Resources.Clear();
    Messages.clear();
    SecondMissions.clear();
    Missions.clear();
}

std::string ZVMissionPack::GetGfxString(const char* section, const char* key, int index) const
{
    return Resources.GetString("", key, section, 0, index);
}

std::unique_ptr<CVFONT> ZVMissionPack::LoadFont(const char* key)
{
    // A missing font key reports the resource file and key together, for example the file name
    // followed by " [gfx] HudFont".
    if (!Resources.FindValue("gfx", 0, key, 0)) {
        // The screens need every font: name what is missing where.
        const std::wstring what = CvWiden(ResourceFileName + " [gfx] " + key);
        CvFatalFileError(what.c_str());
    }
    auto font = std::make_unique<CVFONT>();
    font->Load(CvWiden(GetGfxString("gfx", key, 0)).c_str(), 0);
    return font;
}

void ZVMissionPack::ReadResources()
{
    Resources.Load(CvWiden(ResourceFileName).c_str());
    DockBG = CvWiden(GetGfxString("gfx", "DockBG", 0));
    BriefingBG = CvWiden(GetGfxString("gfx", "BriefingBG", 0));
    StandardFont = LoadFont("StandardFont");
    HudFont = LoadFont("HudFont");
    TimeFont = LoadFont("TimeFont");
    HomeUIHead = CvWiden(GetGfxString("gfx", "HomeUIHead", 0));
    HomeUIBody = CvWiden(GetGfxString("gfx", "HomeUIBody", 0));
    HomeUIMail = CvWiden(GetGfxString("gfx", "HomeUIMail", 0));
    for (int i = 0; i < ZV_RANK_NAMES; ++i) {
        RankNames[i] = GetGfxString("gfx", "RankNames", i);
        // Names longer than ZV_RANK_NAME_MAX are cut to 63 characters.
        if (RankNames[i].size() > ZV_RANK_NAME_MAX) RankNames[i].resize(ZV_RANK_NAME_MAX);
    }
}
