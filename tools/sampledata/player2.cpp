/*
 * Builds the second game's player-ship sample: a target-marker sprite, a weapon system with an
 * added smart-bomb missile, a campaign mission that offers the hangar ships, and an assembled
 * script. SamplePlayer2 fills a Player2Spec from the shared samples. Player2Files checks the spec
 * with RefusePlayer2 before writing anything and throws std::invalid_argument with the reason. It
 * then gathers the marker files, the weapon system, the mission and the built script files into
 * one DataSet. Player2Data chains the two.
 */
#include "tools/sampledata/player2.h"

#include <map>
#include <stdexcept>

#include "tools/bmpwriter.h"
#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"

namespace dmtools {

namespace {

// Background of the marker picture; the sprite description pairs it with TRANS_COLOR.
constexpr uint32_t kKey = 0xFF00FF;

// An arrow pointing up: a triangle over a short shaft, in the phase's cell.
void Arrow(BmpImage& image, int top, uint32_t colour)
{
    const int n = kTargetMarkerSize;
    // The triangle takes rows 2 to n/2+1 of the cell (2 to 13 for n = 24) and widens by three
    // pixels for every four rows.
    for (int y = 2; y < n / 2 + 2; ++y) {
        const int half = (y - 2) * 3 / 4;
        // Each row spans 11-half to 12+half, so it stays centred on the 24-pixel cell: 2 pixels
        // wide at row 2 and 18 wide (x 3 to 20) at row 13.
        UiFill(image, n / 2 - half - 1, top + y, 2 * half + 2, 1, colour);
    }
    // The shaft starts right under the triangle's last row and is 6 pixels wide (x 9 to 14) and
    // n/2-4 rows tall (rows 14 to 21 for n = 24), leaving the cell's last two rows empty.
    UiFill(image, n / 2 - 3, top + n / 2 + 2, 6, n / 2 - 4, colour);
}

// The smart bomb logs its use; the jump key starts a jump that ends in the arrival
// function (a plain name: it runs when the ship leaves the tunnel).
const char kScript[] =
    "api WriteLog void (string)\n"
    "api DoHyperJump void (string)\n"
    "global long bombs\n"
    "func Init void ()\n"
    "    ret\n"
    "end\n"
    "func SmartBombActivated long ()\n"
    "    inc bombs\n"
    "    push.text \"Smart bomb\"\n"
    "    call WriteLog\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func cb_HyperSpaceJumpPressed long ()\n"
    "    push.text \"Player2Arrived\"\n"
    "    call DoHyperJump\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func Player2Arrived long ()\n"
    "    push.text \"Arrived\"\n"
    "    call WriteLog\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func Done_GetText string (long lost)\n"
    "    push.text \"Flight over.\"\n"
    "    ret\n"
    "end\n"
    "func Done_GetStatus long (long lost)\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n";

}  // namespace

DataSet TargetMarkerData(int phases)
{
    // More than four phases are accepted; phase p takes the colour of p % 4.
    if (phases < 4)
        throw std::invalid_argument(std::string(kTargetMarkerSprite) + ": " + std::to_string(phases) +
                                    " phases, the player ship shows four");
    const int n = kTargetMarkerSize;
    // The phases are stacked vertically, n by n each; Stripes = n tells the sprite the height of
    // one phase.
    BmpImage image = UiImage(n, n * phases, kKey);
    for (int p = 0; p < phases; ++p) Arrow(image, p * n, kTargetMarkerColours[p % 4]);
    DataSet set;
    set[kTargetMarkerBitmap] = WriteBmp(image);
    set[kTargetMarkerSprite] =
        WriteSpr({.bmp = kTargetMarkerBitmap, .defFlags = "TRANS_COLOR | GRAB_CENTER", .stripes = n});
    return set;
}

// The checks run in this order and the first failure is returned: ship count, marker phases,
// smart-bomb units against the script, then the weapon system.
std::string RefusePlayer2(const Player2Spec& spec)
{
    const CampaignMission& m = spec.mission;
    if (m.ships.size() != 4)
        return m.file + ": " + std::to_string(m.ships.size()) + " player ships, the hangar and the HUD show four";
    if (spec.markerPhases < 4)
        return std::string(kTargetMarkerSprite) + ": " + std::to_string(spec.markerPhases) +
               " phases, the player ship shows four";
    // A unit counts as a smart bomb when a missile of the same name uses the SMARTBOMB template;
    // the script is checked once for each such match.
    for (const std::string& unit : m.units)
        for (const MissileUnit& missile : spec.weapons.missiles)
            if (missile.name == unit && missile.templ == kSmartBombTemplate) {
                const std::string why = RefuseScriptCalls(spec.script, m.script, {{"SmartBombActivated", 0, {}}});
                if (!why.empty())
                    return m.file + ": the unit " + unit + " fires a smart bomb: " + why;
            }
    if (std::string why = RefuseWeaponSystem(spec.weapons); !why.empty())
        return why;
    return "";
}

Player2Spec SamplePlayer2()
{
    Player2Spec spec;
    spec.weapons = SampleWeaponSystem();
    // Its name equals the unit pushed into the mission below, so the smart-bomb check in
    // RefusePlayer2 applies to the sample.
    spec.weapons.missiles.push_back({.name = kSmartBombUnit, .icon = 3, .ammoCost = 4, .templ = kSmartBombTemplate});
    CampaignMission mission = SampleCampaignMissions().front();
    mission.file = kPlayer2Mission;
    mission.weaponSystem = kPlayer2Weapons;
    mission.script = kPlayer2Script;
    mission.units.push_back(kSmartBombUnit);
    // The third value is the unit count taken after the smart bomb has been appended.
    mission.defaultUnits = {1, 3, static_cast<int>(mission.units.size())};
    mission.arrival.name = "ThePlayer";  // the name the second game's rules know the player by
    mission.arrival.position = {5.0, -2.0, -30.0};
    AddHangarShips(mission, SampleHangarShips());
    mission.templateFiles.push_back(kHangarShipFile);
    spec.mission = mission;
    spec.script = kScript;
    return spec;
}

DataSet Player2Files(const Player2Spec& spec)
{
    // Refusal comes first, so a refused spec yields no partial set.
    if (const std::string why = RefusePlayer2(spec); !why.empty())
        throw std::invalid_argument("player sample refused: " + why);
    DataSet set = TargetMarkerData(spec.markerPhases);
    std::string weapons, why;
    // WriteWeaponSystem reports through its out-parameters: the text goes to weapons, and on false
    // the reason goes to why.
    if (!WriteWeaponSystem(spec.weapons, weapons, why))
        throw std::invalid_argument("player sample refused: " + why);
    set[spec.mission.weaponSystem] = weapons;
    set[spec.mission.file] = WriteCampaignMission(spec.mission);
    std::map<std::string, std::string> files;
    // The script is built under the mission's script name, so the mission and the built files
    // refer to the same name.
    if (!BuildSampleScript({spec.mission.script, spec.script}, files, why))
        throw std::invalid_argument("player sample script refused: " + why);
    set.insert(files.begin(), files.end());
    return set;
}

DataSet Player2Data()
{
    return Player2Files(SamplePlayer2());
}

}  // namespace dmtools
