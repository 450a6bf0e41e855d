// One mission made ready to fly: the mission file and what it names (template files,
// the weapon-system file, the background file, the chosen ship's cockpit file), the
// weapon descriptors the dock offers, and the start of a flight: the player's ship at
// the arrival point and the mission's script machine with its "Init". It is the
// mission host of the game objects and the script machine: objects are built from
// its templates (zvmissiontemplates.cpp) and backgrounds from its background file.
//
// Made and filled in three steps (LoadMission, then LoadSettings and LoadTemplates)
// before the dock is shown; the dock chooses the ship and weapons; every battle start
// calls Start and every battle end RemovePlayer. Both games run it, each with its
// policy (zvmissionpolicy.h).
//
// Every index into its lists is checked where it is used: a value outside its list is
// a fatal report naming the mission file and the key it came from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tools/cviniread.h"
#include "campaign/mission/zvmissionpolicy.h"
#include "objects/zvmissionhost.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vstack.h"

class CVINIBLOCK;
class G3DBGStars;
class ZVMissionPack;
class ZVObject;
class ZVPlayer;
class ZVScene;

class ZVMissionState : public ZVMissionHost {
public:
    // Empty lists and readers, no script machine, no default laser.
    explicit ZVMissionState(const ZVMissionPolicy& policy);
    // Deletes the script machine (clearing the machine singleton and the scene's
    // machine pointer where they name it), the default laser and the stack, then the
    // readers and lists. The scene and the pack are not touched.
    ~ZVMissionState() override;
    ZVMissionState(const ZVMissionState&) = delete;
    ZVMissionState& operator=(const ZVMissionState&) = delete;

    // Defines the mission symbols (with HIPERJUMP 2 and UNDOCK 1) and loads the file:
    // 1 when loaded, else 0 (the reader stays empty). An empty name is a fatal report
    // (the pack's mission key named no file).
    int LoadMission(const std::wstring& file);
    // CDIR_FRONT 1, CDIR_BACK 2, CDIR_LEFT 3, CDIR_RIGHT 4, FIREMODE1 1, FIREMODE2 2,
    // FIREMODE4 4, TRUE 1, FALSE 0.
    static void DefineSymbols(CVINIREAD& reader);
    // Reads "$$Settings": the selectable ships, the default units, the music, the
    // weapon-system and background files, one descriptor per selectable unit found in
    // [missiles] or [lasers] and the default laser "lasergun". Fatal: no selectable
    // ship, no "lasergun", a default unit outside the descriptors.
    void LoadSettings();

    // Templates (zvmissiontemplates.cpp). LoadTemplates reads the files of
    // "$$Templates" once. CreateObject builds a new object (null object) or configures
    // the given one from the template: bases first, left to right, depth first, then
    // the template's own keys. Fatal: an unknown template ("Template Not Found"), a
    // Class no class answers ("Can not bind template to CPP class, template:"), a
    // template that inherits from itself (the chain is named). A new object stays null
    // only when no file gives its base template a Class.
    void LoadTemplates();
    ZVObject* CreateObject(const char* templateName, ZVObject* object) override;
    // CreateObject of a new object, where a null answer is the fatal bind report
    // naming the template (the flight start and the dock build ships with it).
    ZVObject* CreateNewObject(const char* templateName);
    ZVObject* CreateFromClassKey(const char* templateName, ZVObject* object);
    // Sets every key of the section on the object in file order (property id by the
    // key's name, with the current scene); a null section or object changes nothing.
    ZVObject* ApplyTemplateKeys(CVINIBLOCK* section, ZVObject* object);
    // The policy's class factory: a new object of that class, or null.
    ZVObject* CreateObjectOfClass(const char* className);

    // Flight (zvmissionflight.cpp). Start: remembers the scene; loads the templates
    // unless a script machine exists; when the scene has a camera, makes the chosen
    // ship (a ZVPlayer) at the arrival point, riding the camera, adds it to the scene
    // and stores it in `player`; then, when "$$Settings" names a Script, makes the
    // machine the first time and at every start resets its globals and calls "Init".
    // The scene gets the machine (null without a script). Answers 1.
    int Start(ZVScene* scene, int32_t ignored, ZVPlayer*& player);
    // Puts the ship at the arrival point of "$$Settings": position values 3-5, forward
    // 6-8 and the negated up 9-11 (x 65536, truncated); the orientation's rows are
    // up x forward, up and forward. Fewer than twelve values are refused (fatal).
    void PlaceAtArrival(ZVObject& ship) const;
    // Takes the scene's player out of the scene, deletes it and clears the pointer.
    void RemovePlayer();
    // Loads the cockpit file of the player's ship once per mission state: nothing when
    // the cockpit reader already holds a file or the name is null or empty.
    void LoadCockpit(const char* cockpitFile);
    // The battle's checks of what it takes from the flight: the music of "$$Settings"
    // and the cockpit file of the player's ship. A missing or empty name is a fatal
    // report naming the mission file and the key (for the cockpit also the ship's
    // template), never an empty name handed to the file system.
    const wchar_t* BattleMusic() const;
    const char* PlayerCockpit(const ZVPlayer* player) const;
    // Clears the star object and fills it from the background file's section (StarNum,
    // StarSeed, every other key a picture), star seed 1234 unless the section sets it,
    // then has it build its stars. Nothing for a null star object.
    void LoadBackground(ZVScene* scene, G3DBGStars* stars, const char* section) override;
    int32_t Difficulty() const override { return nDifficulty; }
    // A screen deletes the scene it flew: the mission state and its machine forget it.
    void ForgetScene(ZVScene* scene);

    // The first descriptor of that name (case-sensitive), else null.
    ZVWeaponInfo* FindWeapon(const char* name) const;
    // The template of the chosen ship (fatal when ChosenShip is outside the ships).
    const char* ChosenShipTemplate() const;
    // The descriptor of chosen unit 0 to 2: null for a third unit of -1, fatal when
    // the index is outside the descriptors.
    ZVWeaponInfo* ChosenWeapon(int slot) const;

    // Appends every value of the key (first block of the section) that is a text.
    static void GetStringList(const CVINIREAD& reader, const char* section, const char* key,
                              std::vector<std::string>& list);
    // The key's first value (first block of the section) as text, kept in the text
    // buffer; "" when missing or not a text.
    const char* GetSettingsString(const CVINIREAD& reader, const char* section, const char* key);

    std::vector<std::string> Ships;                     // SelectableShips, in file order
    std::vector<std::unique_ptr<ZVWeaponInfo>> Weapons; // per selectable unit found, in order
    std::vector<std::unique_ptr<CVINIREAD>> Templates;  // template files in "$$Templates" order
    CVINIREAD Mission;
    CVINIREAD WeaponSystem;
    CVINIREAD Background;
    std::unique_ptr<ZVWeaponInfo> pDefaultLaser;        // "lasergun": always bay 0
    std::wstring Music;
    std::unique_ptr<VMachine> pVM;                      // made at the first start with a script
    std::string TextBuffer;                             // GetSettingsString's last answer
    std::unique_ptr<VStack> pStack;                     // made with the machine
    CVINIREAD Cockpit;
    ZVMissionPack* pPack = nullptr;                     // not owned
    int32_t ChosenWeapons[3] = {0, 0, 0};               // indices into Weapons; the third may be -1
    int32_t ChosenShip = 0;                             // index into Ships
    int32_t nDifficulty = 0;                            // 0 to 4
    ZVScene* pScene = nullptr;                          // the current flight's scene, not owned
    std::wstring MissionFile;                           // the loaded file's name, for reports
    ZVMissionPolicy Policy;

private:
    // A fatal report naming the mission file and the key.
    [[noreturn]] void Refuse(const wchar_t* condition, const char* key, const char* what) const;
    ZVObject* Build(const std::string& name, ZVObject* object);

    std::vector<std::string> building_;  // derived templates being built, outermost first
    ZVObject* newObject_ = nullptr;      // the object the outermost CreateObject made
    int steps_ = 0;                      // templates visited by the outermost CreateObject
};
