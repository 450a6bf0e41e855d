#include "game1/zvmissionpack.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"

#include <cstdio>

namespace {

std::wstring Widen(const std::string& text)
{
    std::wstring out;
    for (unsigned char c : text) out += static_cast<wchar_t>(c);
    return out;
}

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* s = text; *s; ++s) out += static_cast<char>(*s & 0xFF);
    return out;
}

std::string Text(CVINIKEY* key, int position) { return key->GetString("", position); }

void SkipKey(const char* fileName, const char* section, const char* key, const char* why)
{
    const std::wstring comment =
        Widen(std::string(fileName) + ": [" + section + "] " + key + " " + why + "; skipped");
    CV_WARNING(L"pack key", comment.c_str());
}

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
        CVINIREAD pack;
        if (pack.Load(Widen(packFile).c_str())) {
            ReadMissions(pack, packFile.c_str(), Missions);
            ReadMessages(pack, packFile.c_str(), Messages);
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

void ZVMissionPack::ReadMissions(CVINIREAD& reader, const char* fileName, ZVMissionList& list)
{
    const CVINIBLOCK* block = reader.FindBlock("missions", 0);
    if (!block) return;
    const int count = block->Keys.Count();
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "mission%d", i);
        CVINIKEY* key = block->FindKey(name);
        if (!key) {
            SkipKey(fileName, "missions", name, "is missing");
            continue;
        }
        if (key->Count() < 3) {
            SkipKey(fileName, "missions", name, "has fewer than 3 values");
            continue;
        }
        auto info = std::make_unique<ZVMissionInfo>();
        info->Number = i;
        info->Title = Text(key, 0);
        info->Description = Text(key, 1);
        info->MissionFile = Text(key, 2);
        list.push_back(std::move(info));
    }
}

void ZVMissionPack::ReadMessages(CVINIREAD& reader, const char* fileName, ZVMailList& list)
{
    const CVINIGROUP* group = reader.FindGroup("messages");
    if (!group) return;
    for (int b = 0; b < group->Blocks.Count(); ++b) {
        const CVINIBLOCK* block = group->Blocks[b];
        for (int k = 0; k < block->Keys.Count(); ++k) {
            CVINIKEY* key = block->Keys[k];
            if (key->Count() < 5) {
                SkipKey(fileName, "messages", key->Name, "has fewer than 5 values");
                continue;
            }
            auto mail = std::make_unique<ZVMailMessage>();
            mail->Threshold = key->GetInt(0, 0);
            mail->Subject = Text(key, 1);
            mail->Column2 = Text(key, 2);
            mail->Column3 = Text(key, 3);
            mail->PageFile = Text(key, 4);
            list.push_back(std::move(mail));
        }
    }
}

std::string ZVMissionPack::GetGfxString(const char* section, const char* key, int index) const
{
    return Resources.GetString("", key, section, 0, index);
}

std::unique_ptr<CVFONT> ZVMissionPack::LoadFont(const char* key)
{
    if (!Resources.FindValue("gfx", 0, key, 0)) {
        // The screens need every font: name what is missing where.
        const std::wstring what = Widen(ResourceFileName + " [gfx] " + key);
        CvFatalFileError(what.c_str());
    }
    auto font = std::make_unique<CVFONT>();
    font->Load(Widen(GetGfxString("gfx", key, 0)).c_str(), 0);
    return font;
}

void ZVMissionPack::ReadResources()
{
    Resources.Load(Widen(ResourceFileName).c_str());
    DockBG = Widen(GetGfxString("gfx", "DockBG", 0));
    BriefingBG = Widen(GetGfxString("gfx", "BriefingBG", 0));
    StandardFont = LoadFont("StandardFont");
    HudFont = LoadFont("HudFont");
    TimeFont = LoadFont("TimeFont");
    HomeUIHead = Widen(GetGfxString("gfx", "HomeUIHead", 0));
    HomeUIBody = Widen(GetGfxString("gfx", "HomeUIBody", 0));
    HomeUIMail = Widen(GetGfxString("gfx", "HomeUIMail", 0));
    for (int i = 0; i < ZV_RANK_NAMES; ++i) {
        RankNames[i] = GetGfxString("gfx", "RankNames", i);
        if (RankNames[i].size() > ZV_RANK_NAME_MAX) RankNames[i].resize(ZV_RANK_NAME_MAX);
    }
}
