/*
 * Runs a ZVScene outside the game: the harness is the scene's screen and the script machine's
 * host, builds objects from the template files a mission lists, and calls mission script
 * functions. LoadMission must come first, since CreateObject searches the templates it loaded and
 * StartFlight reads its script name. After StartFlight, each Tick updates the scene until
 * EndMission records the result and sets ended_. Every object other than the player is a
 * StandInShip that announces its own destruction when its life runs out. The constructor saves
 * VMachineInstance, and the destructor empties the stack, frees the scene and puts the saved
 * machine back.
 */
#include "tools/battleharness/battleharness.h"

#include <cstring>

#include "base/libc/cverror.h"
#include "g3d/g3dcamera.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "plugins/script/api/zvapi.h"

namespace dmtools {

int StandInShip::Update(G3DScene* scene, G3DCamera*)
{
    // A life of 0 or less never counts down, so that ship stays. With a life of 3, the third
    // Update broadcasts ZVEVENT_DESTROYED, removes the ship and returns 0 instead of 1.
    if (life_ > 0 && --life_ == 0) {
        auto* battle = static_cast<ZVScene*>(scene);
        battle->Broadcast(this, ZVEVENT_DESTROYED, 0, 0, this);
        battle->RemoveObject(this);
        return 0;
    }
    return 1;
}

BattleHarness::BattleHarness(int width, int height)
    : scene_(std::make_unique<ZVScene>(nullptr, 1, 0)), savedMachine_(VMachineInstance)
{
    scene_->pCamera = new G3DCamera(0, height, 0, width, 1365, 1365, 256);
    scene_->pScreen = this;
}

BattleHarness::~BattleHarness()
{
    // Values still on the stack are dropped before the scene is freed, and the saved machine is
    // restored last.
    stack_.DropTo(0);
    scene_.reset();
    VMachineInstance = savedMachine_;
}

bool BattleHarness::LoadMission(const char* file, std::string& why)
{
    if (!mission_.LoadA(file)) {
        why = std::string("no mission file ") + file;
        return false;
    }
    // Every key of every "$$Templates" block names a template file, in file order.
    if (CVINIGROUP* group = mission_.FindGroup("$$Templates")) {
        for (int b = 0; b < group->Blocks.Count(); ++b) {
            CVINIBLOCK* block = group->Blocks[b];
            for (int k = 0; k < block->Keys.Count(); ++k) {
                auto reader = std::make_unique<CVINIREAD>();
                // The key's string value is the template file's name.
                reader->LoadA(block->Keys[k]->GetString("", 0));
                templates_.push_back(std::move(reader));
            }
        }
    }
    return true;
}

ZVObject* BattleHarness::CreateObject(const char* templateName, ZVObject* object)
{
    CVINIBLOCK* found = nullptr;
    // The files are searched in the order they were listed, and the first file holding a block of
    // that name wins.
    for (const auto& file : templates_)
        if (!found)
            found = file->FindBlock(templateName, 0);
    // An unknown template name is fatal, not an empty result.
    if (!found)
        CV_FATAL(L"false", "Template Not Found", templateName);
    // Without a given object, "Player" gets a ZVPlayer and every other name a StandInShip with the
    // harness's shipLife.
    if (!object)
        object = std::strcmp(templateName, "Player") == 0 ? static_cast<ZVObject*>(new ZVPlayer)
                                                         : new StandInShip(shipLife);
    for (int k = 0; k < found->Keys.Count(); ++k) {
        CVINIKEY* key = found->Keys[k];
        // Each key of the template block sets the property its name maps to, in the block's order.
        object->SetPropertyById(*key, ZvGetPropertyId(key->Name), scene_.get());
    }
    return object;
}

void BattleHarness::LoadBackground(ZVScene*, G3DBGStars*, const char*) {}

void BattleHarness::StartFlight()
{
    // The player is made and set in the scene before the script check, so it exists even when the
    // mission names no script.
    auto* player = static_cast<ZVPlayer*>(CreateObject("Player", new ZVPlayer));
    scene_->AddObject(player);
    scene_->pPlayer = player;
    const char* script = mission_.GetString(nullptr, "Script", "$$Settings", 0, 0);
    if (!script)
        return;
    // The machine is built and its modules loaded only on the first StartFlight; later flights
    // reuse it and only reset its globals.
    if (!vm_) {
        vm_ = std::make_unique<VMachine>();
        vm_->host = this;
        vm_->SetApiTable(ZvApiTable);
        vm_->LoadModule(script);
        vm_->FreeFileCache();
        vm_->AllocGlobals();
    }
    // From here on, VMachineInstance points at this harness's machine until the destructor
    // restores the saved one.
    VMachineInstance = vm_.get();
    vm_->ResetGlobals();
    vm_->scene = scene_.get();
    vm_->host = this;
    // "Init" is void; whatever it might leave is dropped.
    vm_->CallByName("Init", &stack_);
    stack_.DropTo(0);
    // The scene gets the machine only after Init has run.
    scene_->pVM = vm_.get();
}

void BattleHarness::Tick()
{
    // After EndMission the scene is no longer updated.
    if (!ended_)
        scene_->Update(nullptr);
}

VValue BattleHarness::Call(const char* function)
{
    VValue result = VValue::Long(0);
    // The result is the top stack value after the call; it stays 0 when there is no machine, the
    // call fails or nothing is left on the stack.
    if (vm_ && vm_->CallByName(function, &stack_) && stack_.sp > 0) {
        result = stack_.values[stack_.sp - 1];
        stack_.values[stack_.sp - 1] = VValue::Long(0);
    }
    stack_.DropTo(0);
    return result;
}

void BattleHarness::EndMission(int32_t result)
{
    // The raw result is turned into the scene's mission result by ZvQueryMissionResult, and from
    // then on Tick no longer advances the scene.
    result_ = ZvQueryMissionResult(*scene_, result);
    ended_ = true;
}

}  // namespace dmtools
