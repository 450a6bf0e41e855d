// The battle scene's hyperjump states and its script callbacks.
#include "base/libc/cverror.h"
#include "g3d/g3dbgstars.h"
#include "objects/zvhyperspace.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"
#include "plugins/script/vmachine.h"

void ZVScene::CallScript(const char* name)
{
    // A missing VM or function is a fatal error, which reports the name that was asked for.
    if (!pVM || !pVM->CallByName(name ? name : "", pStack.get()))
        CV_FATAL(L"false", "callback function not found:", name ? name : "");
}

void ZVScene::RunCallback(const char* name, const VValue* args, int count)
{
    // The stack height before the arguments, which go in in the order given, marks what the call
    // added.
    const int base = pStack->sp;
    for (int i = 0; i < count; ++i) pStack->Push(args[i]);
    CallScript(name);
    int32_t result = 0;
    // When nothing is above the base the result is 0; otherwise everything above the base, the
    // result and any leftovers, is dropped.
    if (pStack->sp > base) {
        // The result by value: a char, float or string converts to a long (a string is
        // freed by the conversion); a value that does not convert counts as 0.
        VValue& top = pStack->values[pStack->sp - 1];
        if (ValueConvert(top, VT_LONG))
            result = top.l;
        pStack->DropTo(base);
    }
    PendingResult = result;
}

void ZVScene::FireAttacked(ZVObject*, ZVObject* attacker, const char* callback)
{
    // The first parameter is ignored; the script gets the attacker's handle, or 0 when there is no
    // attacker.
    const VValue argument = VValue::Resource(attacker ? attacker->Handle() : 0);
    RunCallback(callback, &argument, 1);
}

void ZVScene::DoHyperJump(const char* callback)
{
    // The name is kept, cut to the field, until the leaving state runs it.
    ZvCopyField(JumpCallback, callback);
    SetHyperState(ZVHYPER_CHARGING);
}

void ZVScene::SetHyperState(int32_t state)
{
    switch (state) {
    case ZVHYPER_NONE:
        if (pPlayer)
            pPlayer->HyperRunning = 0;
        break;
    case ZVHYPER_CHARGING:
        if (pPlayer) {
            pPlayer->HyperRunning = 1;
            pPlayer->HyperPhase = 1;
        }
        break;
    case ZVHYPER_TUNNEL:
        EnterTunnel([]() -> ZVObject* { return new ZVHyperspace; });
        break;
    case ZVHYPER_LEAVING:
        LeaveTunnel();
        // The state is set before the callback so that the script sees the leaving state, and the
        // return keeps a state the script sets itself from being overwritten.
        HyperState = state;
        RunCallback(JumpCallback, nullptr, 0);
        return;
    default:
        break;
    }
    HyperState = state;
}

void ZVScene::EnterTunnel(ZVObject* (*makeStreaks)())
{
    DeleteAllObjects();
    ClearEvents();
    if (pPlayer)
        pPlayer->HyperRunning = 1;
    // A second tunnel state keeps the background saved by the first.
    if (HyperState != ZVHYPER_TUNNEL) {
        // HyperState still holds the old state here, because SetHyperState assigns the new one
        // only after this call.
        pSavedBackground = std::move(pBackground);
        pBackground.reset(makeStreaks());
        if (pStars) {
            SavedStarFlags = pStars->Flags;
            // The stars' flags are saved and the picture flag is cleared; LeaveTunnel restores the
            // saved flags.
            pStars->Flags &= ~G3DBG_PICTURES;
        }
    }
}

void ZVScene::LeaveTunnel()
{
    if (HyperState == ZVHYPER_TUNNEL) {
        pBackground = std::move(pSavedBackground);
        if (pStars)
            pStars->Flags = SavedStarFlags;
    }
    // The stars are cleared even when no tunnel was entered.
    if (pStars)
        pStars->Clear();
}

void ZVScene::OnHyperJumpPressed()
{
    // Runs only when no jump is under way and the player's JumpFlag is not -1.
    if (HyperState == ZVHYPER_NONE && pPlayer && pPlayer->JumpFlag != -1)
        RunCallback("cb_HyperSpaceJumpPressed", nullptr, 0);
}
