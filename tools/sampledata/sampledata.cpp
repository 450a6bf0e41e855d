#include "tools/sampledata/sampledata.h"

#include "tools/sampledata/battle.h"
#include "tools/sampledata/bodies.h"
#include "tools/sampledata/capital.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/effects.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/hud.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/movie.h"
#include "tools/sampledata/playersounds.h"
#include "tools/sampledata/render.h"
#include "tools/sampledata/rockets.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/ui.h"
#include "tools/sampledata/weapons.h"
#include "tools/zipwriter.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace dmtools {

void MergeDataSet(DataSet& set, const DataSet& more)
{
    for (const auto& [name, bytes] : more) set[name] = bytes;
}

DataSet SampleData(int game)
{
    int width = 480;
    int height = game == 2 ? 640 : 272;
    DataSet set;
    MergeDataSet(set, GameFrameData(width, height));
    MergeDataSet(set, ModelData());
    MergeDataSet(set, RenderData(width, height));
    MergeDataSet(set, SampleScriptFiles());
    MergeDataSet(set, UiData(width, height));
    MergeDataSet(set, WeaponData());
    MergeDataSet(set, TemplateData());
    MergeDataSet(set, EffectData());
    MergeDataSet(set, BodyData());
    MergeDataSet(set, CapitalData());
    MergeDataSet(set, RocketData());
    MergeDataSet(set, HudData(width, height));
    MergeDataSet(set, MissionData());
    MergeDataSet(set, PlayerSoundData());
    MergeDataSet(set, CampaignMissionData());
    if (game == 1) MergeDataSet(set, Game1Data());
    if (game == 1) MergeDataSet(set, BattleData());
    if (game == 1) MergeDataSet(set, HomeData());
    if (game == 1) MergeDataSet(set, DockData());
    if (game == 1) MergeDataSet(set, MenuData());
    MergeDataSet(set, MovieData(width, height));
    return set;
}

namespace {

// A name that is absolute or climbs out of the folder.
bool LeavesTheFolder(const std::string& name)
{
    std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return true;
    for (const auto& part : relative) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

std::string StoreSpelling(const std::string& name)
{
    std::string spelling = name;
    for (char& c : spelling) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return spelling;
}

std::string DataZip(const DataSet& set)
{
    std::map<std::string, std::string> spellings;  // store spelling -> the set's name
    ZipWriter zip;
    for (const auto& [name, bytes] : set) {
        if (LeavesTheFolder(StoreSpelling(name)))
            throw std::invalid_argument("data.zip: the name " + name + " leaves the game's folder");
        const auto [known, fresh] = spellings.emplace(StoreSpelling(name), name);
        if (!fresh) {
            throw std::invalid_argument("data.zip: " + known->second + " and " + name +
                                        " are one file to the game; the set must spell it once");
        }
        zip.Add(name, bytes);
    }
    return zip.Build();
}

std::vector<std::string> UnwrittenReads(const DataSet& set, const std::vector<std::string>& asked)
{
    std::map<std::string, bool> written;
    for (const auto& [name, bytes] : set) written[StoreSpelling(name)] = true;
    std::vector<std::string> missing;
    for (const std::string& name : asked) {
        const std::string spelling = StoreSpelling(name);
        if (written.count(spelling) || spelling == "settings.ini" || spelling == "cvkeymap.txt") continue;
        // "name_xx.ext" stands for a language's own copy of "name.ext".
        const size_t dot = spelling.rfind('.');
        if (dot != std::string::npos && dot >= 3 && spelling[dot - 3] == '_' &&
            written.count(spelling.substr(0, dot - 3) + spelling.substr(dot)))
            continue;
        missing.push_back(name);
    }
    return missing;
}

bool WriteDataZip(const std::string& folder, const DataSet& set)
{
    const std::string archive = DataZip(set);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(std::filesystem::path(folder) / "data.zip", std::ios::binary);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    return static_cast<bool>(out);
}

bool WriteDataSet(const std::string& folder, const DataSet& set)
{
    for (const auto& [name, bytes] : set) {
        if (LeavesTheFolder(name)) return false;
        std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return true;
}

}  // namespace dmtools
