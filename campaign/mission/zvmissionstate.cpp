/*
 * Loads one mission's definition file and its "$$Settings" section, turns the selectable units
 * into weapon descriptors and checks the dock's choices against them. LoadMission must run first:
 * it records the file name that every fatal report names and fills the Mission reader that
 * LoadSettings reads. LoadSettings then fills Ships, Weapons, the default laser and the three
 * chosen unit indices. ChosenShipTemplate and ChosenWeapon check those indices again at each use,
 * because the dock can change them after loading. The destructor removes the links that other
 * objects hold to the script machine before deleting it.
 */
#include "campaign/mission/zvmissionstate.h"

#include <cstring>

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "objects/zvscene.h"

namespace {

// The section that LoadSettings reads its keys from, and the section that every Refuse report
// names.
constexpr const char* kSettings = "$$Settings";

}  // namespace

ZVMissionState::ZVMissionState(const ZVMissionPolicy& policy) : Policy(policy) {}

ZVMissionState::~ZVMissionState()
{
    // The singleton and the scene's pointer are cleared before the reset, so neither names a
    // deleted machine afterwards.
    if (pVM) {
        if (VMachineInstance == pVM.get())
            VMachineInstance = nullptr;
        if (pScene && pScene->pVM == pVM.get())
            pScene->pVM = nullptr;
    }
    pVM.reset();
    pDefaultLaser.reset();
    if (pStack)
        pStack->DropTo(0);
    pStack.reset();
}

void ZVMissionState::Refuse(const wchar_t* condition, const char* key, const char* what) const
{
    std::string where;
    // Each wide character keeps only its low byte, so L"m1.ini" becomes "m1.ini" and the report
    // reads "m1.ini [$$Settings] SelectableShips".
    for (wchar_t c : MissionFile)
        where += static_cast<char>(c & 0xFF);
    where += std::string(" [") + kSettings + "] " + key;
    CV_FATAL(condition, what, where.c_str());
}

void ZVMissionState::DefineSymbols(CVINIREAD& reader)
{
    // Each reader gets these symbols: the mission reader here and every template file in
    // LoadTemplates.
    static constexpr std::pair<const char*, int32_t> kSymbols[] = {
        {"CDIR_FRONT", 1}, {"CDIR_BACK", 2}, {"CDIR_LEFT", 3}, {"CDIR_RIGHT", 4}, {"FIREMODE1", 1},
        {"FIREMODE2", 2},  {"FIREMODE4", 4}, {"TRUE", 1},      {"FALSE", 0},
    };
    for (const auto& [name, value] : kSymbols)
        reader.DefineFlag(name, value);
}

int ZVMissionState::LoadMission(const std::wstring& file)
{
    // The name is stored before anything else, so every later Refuse can name it, even one raised
    // during this call.
    MissionFile = file;
    if (file.empty())
        CV_FATAL(L"file", "No mission file is named:", "the mission pack's mission key names no file");
    // The symbols are defined before Load, so they are known while the file is read. HIPERJUMP and
    // UNDOCK go only into the mission reader.
    DefineSymbols(Mission);
    Mission.DefineFlag("HIPERJUMP", 2);
    Mission.DefineFlag("UNDOCK", 1);
    return Mission.Load(file.c_str()) ? 1 : 0;
}

void ZVMissionState::GetStringList(const CVINIREAD& reader, const char* section, const char* key,
                                   std::vector<std::string>& list)
{
    CVINIKEY* found = reader.FindKey(section, 0, key);
    // A missing key leaves the list unchanged, and values that are not text are skipped, so the
    // list can grow by fewer than Count() entries.
    for (int i = 0; found && i < found->Count(); ++i)
        if (const char* text = found->Values[i]->GetString(nullptr))
            list.emplace_back(text);
}

const char* ZVMissionState::GetSettingsString(const CVINIREAD& reader, const char* section, const char* key)
{
    const char* text = reader.GetString(nullptr, key, section, 0, 0);
    // The answer is copied into TextBuffer, so the pointer stays valid only until the next call.
    // For that reason LoadSettings widens each answer at once.
    TextBuffer = text ? text : "";
    return TextBuffer.c_str();
}

void ZVMissionState::LoadSettings()
{
    std::vector<std::string> units;
    // The names stay local; only the descriptors that makeUnit finds survive into Weapons.
    GetStringList(Mission, kSettings, "SelectableUnits", units);
    GetStringList(Mission, kSettings, "SelectableShips", Ships);
    if (Ships.empty())
        Refuse(L"ships", "SelectableShips", "The mission offers no ship:");
    int64_t defaults[3];
    // File values count from 1 and are stored counting from 0: "DefaultUnits=2,1,0" gives 1, 0,
    // -1, and a missing value reads as 1, giving 0. The arithmetic is done in int64_t, so
    // subtracting 1 from the lowest int32 cannot overflow before the range check below.
    for (int i = 0; i < 3; ++i)
        defaults[i] = int64_t{Mission.GetInt(1, "DefaultUnits", kSettings, 0, i)} - 1;
    Music = CvWiden(Mission.GetString("", "Music", kSettings, 0, 0));

    ZvDefineWeaponSymbols(WeaponSystem);
    // An empty name skips Load and leaves WeaponSystem empty, so the "lasergun" check below then
    // refuses the mission.
    if (const std::wstring name = CvWiden(GetSettingsString(Mission, kSettings, "WeaponSystem")); !name.empty())
        WeaponSystem.Load(name.c_str());
    if (const std::wstring name = CvWiden(GetSettingsString(Mission, kSettings, "Background")); !name.empty())
        Background.Load(name.c_str());

    // Without a policy function the factor is 256, and the power of each laser is then taken from
    // value 3 of its key.
    const int32_t factor = Policy.laserFactor ? Policy.laserFactor(nDifficulty) : 256;
    // A unit of [missiles], else of [lasers]; a laser's power unscaled without a factor.
    auto makeUnit = [&](const char* unit) -> std::unique_ptr<ZVWeaponInfo> {
        // [missiles] is searched first, so a name present in both sections becomes a missile.
        if (CVINIKEY* key = WeaponSystem.FindKey("missiles", 0, unit))
            return ZvMakeWeaponInfo(*key, ZVWEAPON_MISSILE, unit, factor);
        CVINIKEY* key = WeaponSystem.FindKey("lasers", 0, unit);
        if (!key)
            return nullptr;
        auto laser = ZvMakeWeaponInfo(*key, ZVWEAPON_LASER, unit, factor);
        if (!Policy.laserFactor)
            laser->Power = key->GetInt(0, 3);
        return laser;
    };
    for (const std::string& unit : units) {
        auto weapon = makeUnit(unit.c_str());
        // Units found in neither section are dropped without a warning. Indices into Weapons,
        // which DefaultUnits and ChosenWeapons use, therefore count only the units that were
        // found.
        if (!weapon)
            continue;
        if (weapon->Kind == ZVWEAPON_MISSILE && !weapon->pTemplate) {
            // A launcher without a missile template could never fire: it is not offered.
            CV_WARNING(L"missile template", (L"A missile unit names no template and is skipped: " + CvWiden(unit.c_str())).c_str());
            continue;
        }
        Weapons.push_back(std::move(weapon));
    }
    CVINIKEY* lasergun = WeaponSystem.FindKey("lasers", 0, "lasergun");
    // Refuse does not return, so makeUnit below runs only when [lasers] holds the key.
    if (!lasergun)
        Refuse(L"lasergun", "WeaponSystem", "The weapon system has no laser \"lasergun\" for the first bay:");
    pDefaultLaser = makeUnit("lasergun");

    const int64_t count = static_cast<int64_t>(Weapons.size());
    for (int i = 0; i < 3; ++i) {
        // Slots 0 and 1 need an index in [0, count), and slot 2 may also be -1. With two
        // descriptors, 1, 0, -1 pass, while 2 in any slot is refused. With no descriptors, slots 0
        // and 1 are always refused.
        const int64_t lowest = i == 2 ? -1 : 0;
        if (defaults[i] < lowest || defaults[i] >= count)
            Refuse(L"unit", "DefaultUnits", "A default unit is outside the selectable units:");
        ChosenWeapons[i] = static_cast<int32_t>(defaults[i]);
    }
}

ZVWeaponInfo* ZVMissionState::FindWeapon(const char* name) const
{
    // A null name matches nothing and the result is null. With duplicate names the earlier
    // descriptor wins.
    for (const auto& weapon : Weapons)
        if (name && std::strcmp(weapon->Name, name) == 0)
            return weapon.get();
    return nullptr;
}

const char* ZVMissionState::ChosenShipTemplate() const
{
    // Refuse does not return, so the index below is inside Ships.
    if (ChosenShip < 0 || static_cast<size_t>(ChosenShip) >= Ships.size())
        Refuse(L"ship", "SelectableShips", "The chosen ship is outside the selectable ships:");
    return Ships[static_cast<size_t>(ChosenShip)].c_str();
}

ZVWeaponInfo* ZVMissionState::ChosenWeapon(int slot) const
{
    // A slot outside 0..2 is an assertion failure, not a Refuse report.
    CV_ASSERT(slot >= 0 && slot < 3);
    const int32_t index = ChosenWeapons[slot];
    // -1 means "no unit" only in slot 2; in slots 0 and 1 it fails the range check and is refused.
    if (slot == 2 && index == -1)
        return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= Weapons.size())
        Refuse(L"unit", "SelectableUnits", "A chosen unit is outside the selectable units:");
    return Weapons[static_cast<size_t>(index)].get();
}
