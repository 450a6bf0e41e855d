/*
 * Gathers every module's files into one DataSet and checks the whole before it is written.
 * ModuleData merges the shared modules, then the chosen game's own modules, then the movie files.
 * SampleData cuts the second game's set down and rejects two names that the game's stores would
 * treat as one file. It then runs the text, sprite and model checks. StoreSpelling is the name
 * comparison that all these checks share. WriteDataSet and WriteDataZip write a set to disk as
 * loose files or as one archive, and they refuse names that would leave the folder.
 */
#include "tools/sampledata/sampledata.h"

#include "tools/sampledata/background2.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/bodies.h"
#include "tools/sampledata/capital.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/effects.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/battle2.h"
#include "tools/sampledata/game2.h"
#include "tools/sampledata/game2cut.h"
#include "tools/sampledata/flightsounds2.h"
#include "tools/sampledata/hud2.h"
#include "tools/sampledata/resultspage2.h"
#include "tools/sampledata/survival2.h"
#include "tools/sampledata/sky2.h"
#include "tools/sampledata/spritecuts.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/hud.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/menuframe2.h"
#include "tools/sampledata/menupages2.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/movie.h"
#include "tools/sampledata/piratepack.h"
#include "tools/sampledata/playersounds.h"
#include "tools/sampledata/render.h"
#include "tools/sampledata/rockets.h"
#include "tools/sampledata/player2.h"
#include "tools/sampledata/scene2.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/ships.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/templates2.h"
#include "tools/sampledata/textfonts.h"
#include "tools/sampledata/ui.h"
#include "tools/sampledata/weapons.h"
#include "tools/zipwriter.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace dmtools {

void MergeDataSet(DataSet& set, const DataSet& more)
{
    // A later module's file replaces an earlier one of the same name, so the merge order decides
    // which file is kept.
    for (const auto& [name, bytes] : more) set[name] = bytes;
}

DataSet ModuleData(int game)
{
    // The width is 480 for both games; only the height differs, 640 for game 2 and 272 otherwise.
    int width = 480;
    int height = game == 2 ? 640 : 272;
    DataSet set;
    MergeDataSet(set, GameFrameData(width, height));
    MergeDataSet(set, ModelData());
    MergeDataSet(set, ShipData());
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
    // Any game number other than 1 or 2 gets only the shared modules and the movie files, at
    // height 272.
    if (game == 1) MergeDataSet(set, Game1Data());
    if (game == 1) MergeDataSet(set, BattleData());
    if (game == 1) MergeDataSet(set, HomeData());
    if (game == 1) MergeDataSet(set, DockData());
    if (game == 1) MergeDataSet(set, MenuData());
    if (game == 2) MergeDataSet(set, Game2Data());
    if (game == 2) MergeDataSet(set, Template2Data());
    if (game == 2) MergeDataSet(set, Background2Data());
    if (game == 2) MergeDataSet(set, PiratePackData());
    if (game == 2) MergeDataSet(set, Scene2Data());
    if (game == 2) MergeDataSet(set, Player2Data());
    if (game == 2) MergeDataSet(set, MenuScreenData());
    if (game == 2) MergeDataSet(set, MenuFrameData(width, height));
    if (game == 2) MergeDataSet(set, MenuPagesData());
    if (game == 2) MergeDataSet(set, Game2SkyData());
    if (game == 2) MergeDataSet(set, Hud2Data());
    if (game == 2) MergeDataSet(set, Battle2Data());
    if (game == 2) MergeDataSet(set, ResultsPageData());
    if (game == 2) MergeDataSet(set, SurvivalData());
    if (game == 2) MergeDataSet(set, FlightSound2Data());
    // Merged last, so the movie files replace any earlier file of the same name.
    MergeDataSet(set, MovieData(width, height));
    return set;
}

DataSet SampleData(int game)
{
    DataSet set = ModuleData(game);
    // The cut comes before every check, so the checks see only the files the second game keeps.
    if (game == 2) CutToGame2(set);
    // Runs before the content checks, and a name clash throws std::runtime_error rather than
    // std::invalid_argument.
    OneSpelling(set);
    if (const std::string why = RefuseUndrawnTexts(set, SampleDrawnTexts(set, game)); !why.empty())
        throw std::invalid_argument("sample texts refused: " + why);
    if (const std::string why = RefuseSpriteCuts(set, game, SampleSpritePhaseUses(set, game)); !why.empty())
        throw std::invalid_argument("sample sprites refused: " + why);
    if (game == 2) {
        // Only the second game's models are held to the limit.
        const std::string why = RefuseOverModelLimit(set);
        if (!why.empty()) throw std::invalid_argument("sample models refused: " + why);
    }
    return set;
}

std::string StoreSpelling(const std::string& name)
{
    std::string spelling = name;
    // Each character is mapped on its own, so "Gfx\\Ship.SPR" becomes "gfx/ship.spr". The cast to
    // unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : spelling) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return spelling;
}

std::vector<std::string> UnwrittenReads(const DataSet& set, const std::vector<std::string>& asked)
{
    std::map<std::string, bool> written;
    // Keyed by store spelling, so a read that differs from a written name only in case or slash
    // direction counts as written.
    for (const auto& [name, bytes] : set) written[StoreSpelling(name)] = true;
    std::vector<std::string> missing;
    for (const std::string& name : asked) {
        const std::string spelling = StoreSpelling(name);
        // settings.ini and cvkeymap.txt are never reported, whether they are written or not.
        if (written.count(spelling) || spelling == "settings.ini" || spelling == "cvkeymap.txt") continue;
        // "name_xx.ext" stands for a language's own copy of "name.ext".
        const size_t dot = spelling.rfind('.');
        // The language suffix is exactly an underscore and two characters before the dot, so
        // "menu/menu_en.def" is checked against "menu/menu.def". The test dot >= 3 keeps dot - 3
        // from going below zero.
        if (dot != std::string::npos && dot >= 3 && spelling[dot - 3] == '_' &&
            written.count(spelling.substr(0, dot - 3) + spelling.substr(dot)))
            continue;
        // The name is reported as it was asked, not in its store spelling.
        missing.push_back(name);
    }
    return missing;
}

void OneSpelling(const DataSet& set)
{
    std::map<std::string, std::string> seen;  // the name as the stores match it -> as written
    for (const auto& [name, bytes] : set) {
        // The set is ordered by name, so at->second is the earlier of the two names in that order
        // and name is the later one.
        const auto [at, added] = seen.emplace(StoreSpelling(name), name);
        if (!added) throw std::runtime_error("\"" + at->second + "\" and \"" + name + "\" are one file to the game");
    }
}

namespace {

// A relative name that stays inside the folder it is written to.
bool StaysInside(const std::string& name)
{
    std::filesystem::path relative(name);
    // Rejects absolute names and any ".." component, such as "gfx/../../x". A ".." inside a longer
    // component, such as "a..b", is allowed.
    if (relative.is_absolute()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

bool WriteDataZip(const std::string& folder, const DataSet& set)
{
    ZipWriter zip;
    for (const auto& [name, bytes] : set) {
        // Every name is checked before anything is written, so a single outside name means no
        // archive is written at all.
        if (!StaysInside(name)) return false;
        zip.Add(name, bytes);
    }
    std::error_code error;
    // The error is not reported here; the outcome is left to the result of zip.Write.
    std::filesystem::create_directories(folder, error);
    return zip.Write((std::filesystem::path(folder) / "data.zip").string());
}

bool WriteDataSet(const std::string& folder, const DataSet& set)
{
    for (const auto& [name, bytes] : set) {
        // Files are written one at a time, so a refused name or a failed write part-way through
        // leaves the earlier files on disk.
        if (!StaysInside(name)) return false;
        std::filesystem::path relative(name);
        std::filesystem::path path = std::filesystem::path(folder) / relative;
        std::error_code error;
        // A failure here is not reported here; it shows up as a failed stream below.
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Catches both a file that could not be opened and a failed write.
        if (!out) return false;
    }
    return true;
}

}  // namespace dmtools
