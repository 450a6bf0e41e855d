// The flight: the player's ship at the arrival point, the mission's script machine and
// its "Init", the backgrounds the script loads, and the end of a flight.
#include "campaign/mission/zvmissionstate.h"

#include <cmath>
#include <strings.h>

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dmatrix.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"

namespace {

// The values Arrival gives: name, group, one unread, position, forward, up.
constexpr int kArrivalValues = 12;

// A number of the list (a real, or an integer), 0 when the entry is neither.
double Number(CVINIKEY& key, int position)
{
    // A position at or past the end of the list reads as absent and gives 0, and so does a string
    // or any other type.
    const CVINIVALUE* v = position < key.Values.Count() ? key.Values[position] : nullptr;
    if (v && v->Type == CVINI_REAL)
        return v->Real;
    if (v && v->Type == CVINI_INT)
        return v->Int;
    return 0;
}

// value * 65536 truncated toward zero, held to the range of the type.
int64_t Position(double value)
{
    // Example: 1.5 gives 98304 (1.5 * 65536); -0.00001 truncates to 0.
    const double scaled = std::trunc(value * 65536.0);
    // NaN fails this test and gives 0, because scaled < 0 is false for NaN; any value at or below
    // -9.2e18 gives INT64_MIN. Both bounds lie inside the int64 range, so the cast below cannot
    // overflow.
    if (!(scaled > -9.2e18))
        return scaled < 0 ? INT64_MIN : 0;
    return scaled < 9.2e18 ? static_cast<int64_t>(scaled) : INT64_MAX;
}

G3DVector Direction(double x, double y, double z)
{
    return G3DVector(ZvFixedFromReal(x), ZvFixedFromReal(y), ZvFixedFromReal(z));
}

}  // namespace

int ZVMissionState::Start(ZVScene* scene, int32_t, ZVPlayer*& player)
{
    pScene = scene;
    // Templates load only while pVM is null; the script block below makes pVM once a mission names
    // a script.
    if (!pVM)
        LoadTemplates();
    // The player's ship is made only when the scene has a camera; without one, only the script
    // part runs.
    if (scene->pCamera) {
        CVINIKEY* arrival = Mission.FindKey("$$Settings", 0, "Arrival");
        // The twelve values are the name (0), the group (1), one unread value (2), the position
        // (3-5), forward (6-8) and up (9-11).
        if (!arrival || arrival->Count() < kArrivalValues)
            Refuse(L"arrival", "Arrival", "The arrival needs twelve values:");
        const char* ship = ChosenShipTemplate();
        ZVObject* made = CreateNewObject(ship);
        // A template whose class is not ZVPlayer gives an object that is deleted before the fatal
        // report.
        auto* p = dynamic_cast<ZVPlayer*>(made);
        if (!p) {
            delete made;
            CV_FATAL(L"player", "The ship of the player is not of class ZVPlayer, template:", ship);
        }
        p->BurstNum = 0;
        p->AttachCamera(1, scene->pCamera);
        player = p;
        p->SetName(arrival->GetString(nullptr, 0));
        ZvCopyField(p->Group, arrival->GetString(nullptr, 1));
        PlaceAtArrival(*p);
        p->LaserColor = 0x08080800;
        p->LTTL = 100;
        scene->AddObject(p);
    }

    // A mission without a Script key runs no script; scene->pVM then gets whatever pVM holds,
    // which is null if no machine was ever made.
    if (const char* script = Mission.GetString(nullptr, "Script", "$$Settings", 0, 0)) {
        // The machine is built once. The API table goes in before LoadModule, and the globals are
        // allocated after the module is loaded. Later starts reuse the module and only reset the
        // globals.
        if (!pVM) {
            pVM = std::make_unique<VMachine>();
            VMachineInstance = pVM.get();
            pVM->host = this;
            pVM->SetApiTable(Policy.apiTable);
            pVM->runErrorReport = Policy.runErrorReport;
            pVM->LoadModule(script);
            pVM->FreeFileCache();
            pVM->AllocGlobals();
            pStack = std::make_unique<VStack>();
        }
        // The global instance and the host are set again on every start, not only when the machine
        // is made.
        VMachineInstance = pVM.get();
        pVM->ResetGlobals();
        pVM->scene = scene;
        pVM->host = this;
        // "Init" is void: whatever it leaves on the stack is dropped.
        pVM->CallByName("Init", pStack.get());
        pStack->DropTo(0);
    }
    scene->pVM = pVM.get();
    return 1;
}

void ZVMissionState::PlaceAtArrival(ZVObject& ship) const
{
    CVINIKEY* arrival = Mission.FindKey("$$Settings", 0, "Arrival");
    if (!arrival || arrival->Count() < kArrivalValues)
        Refuse(L"arrival", "Arrival", "The arrival needs twelve values:");
    // Arrival coordinates are scaled by 65536: a value of 10 puts the ship at 655360 on that axis.
    ship.Pos.Set(Position(Number(*arrival, 3)), Position(Number(*arrival, 4)), Position(Number(*arrival, 5)));
    const G3DVector f = Direction(Number(*arrival, 6), Number(*arrival, 7), Number(*arrival, 8));
    // The up values are read negated. The orientation rows are up × forward, then up, then
    // forward.
    const G3DVector u = Direction(-Number(*arrival, 9), -Number(*arrival, 10), -Number(*arrival, 11));
    G3DMatSetRows(ship.Orientation, G3DVecCross(u, f), u, f);
}

void ZVMissionState::RemovePlayer()
{
    if (!pScene || !pScene->pPlayer)
        return;
    ZVPlayer* player = pScene->pPlayer;
    // The scene's player pointer is cleared before DeleteObject, so the scene holds no pointer to
    // the ship while it is deleted.
    pScene->pPlayer = nullptr;
    pScene->DeleteObject(player);
}

void ZVMissionState::LoadCockpit(const char* cockpitFile)
{
    // The cockpit loads once. A reader that already holds groups, or a null or empty name, leaves
    // it unchanged; a load that produced no groups is tried again on the next call.
    if (Cockpit.Groups.Count() > 0 || !cockpitFile || !*cockpitFile)
        return;
    Cockpit.Load(CvWiden(cockpitFile).c_str());
}

const wchar_t* ZVMissionState::BattleMusic() const
{
    if (Music.empty())
        Refuse(L"music", "Music", "The mission names no music:");
    return Music.c_str();
}

const char* ZVMissionState::PlayerCockpit(const ZVPlayer* player) const
{
    const char* file = player ? player->Cockpit.get() : nullptr;
    if (!file || !*file) {
        std::string where;
        // The wide mission file name is narrowed by keeping each character's low byte, and it is
        // used only for the report text.
        for (wchar_t c : MissionFile)
            where += static_cast<char>(c & 0xFF);
        where += std::string(", ship template ") + ChosenShipTemplate() + ": Cockpit";
        CV_FATAL(L"cockpit", "The ship of the player names no cockpit:", where.c_str());
    }
    return file;
}

void ZVMissionState::LoadBackground(ZVScene*, G3DBGStars* stars, const char* section)
{
    if (!stars)
        return;
    stars->Clear();
    // 1234 stays the seed when the section sets no StarSeed. Keys apply in file order, so a later
    // StarNum or StarSeed overrides an earlier one.
    stars->StarSeed = 1234;
    CVINIBLOCK* block = Background.FindBlock(section, 0);
    for (int k = 0; block && k < block->Keys.Count(); ++k) {
        CVINIKEY* key = block->Keys[k];
        if (strcasecmp(key->Name, "StarNum") == 0)
            stars->StarNum = key->GetInt(0, 0);
        else if (strcasecmp(key->Name, "StarSeed") == 0)
            stars->StarSeed = key->GetInt(0, 0);
        else
            stars->AddSprite(key->GetString("", 0), key->GetInt(0, 1), key->GetInt(0, 2), key->GetInt(0, 3),
                             key->GetInt(0, 4));
    }
    // OnAdd runs even when the section has no block and nothing was added.
    stars->OnAdd();
}

void ZVMissionState::ForgetScene(ZVScene* scene)
{
    // Only the current scene is forgotten; the machine's scene is cleared only when it points at
    // that same scene.
    if (!scene || scene != pScene)
        return;
    if (pVM && pVM->scene == scene)
        pVM->scene = nullptr;
    pScene = nullptr;
}
