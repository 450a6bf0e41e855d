// The second game's scene: the hyperjump gate and states, and the top message with
// its radio chatter.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvscene.h"
#include "objects/zvgamecontext.h"
#include "game2/zvhyperspace.h"
#include "objects/zvplayer.h"

namespace game2 {

const wchar_t* const kRadioSounds[ZV_RADIO_SOUNDS] = {
    L"sounds/radio/messagea.wav", L"sounds/radio/messageb.wav", L"sounds/radio/messagec.wav",
    L"sounds/radio/messaged.wav", L"sounds/radio/messagee.wav", L"sounds/radio/messagef.wav",
    L"sounds/radio/messageg.wav",
};

namespace {

// Texts that scripts hand over keep this many characters.
constexpr size_t kTextKeep = ZVSCENE_TEXT;
// The package notice ends at a new message only while its icon stands here.
constexpr int32_t kPackageTopY = 40;
constexpr const char* kJumpPressedCallback = "cb_HyperSpaceJumpPressed";

}  // namespace

void ZVScene::CallDiscardingResult(const char* name)
{
    const int base = pStack->sp;
    CallScript(name);
    if (pStack->sp > base)
        pStack->DropTo(base);
}

void ZVScene::DoHyperJump(const char* name)
{
    const char* text = name ? name : "";
    JumpName.assign(text, strnlen(text, kTextKeep));
    if (JumpName.find("cb_") != std::string::npos) {
        CallDiscardingResult(JumpName.c_str());
        return;
    }
    SetHyperState(ZVHYPER_CHARGING);
}

void ZVScene::RunJumpCallback()
{
    // Copied: the callback may start another jump and replace the name.
    const std::string name = JumpName;
    CallDiscardingResult(name.c_str());
}

void ZVScene::SetHyperState(int32_t state)
{
    switch (state) {
    case ZVHYPER_TUNNEL:
        EnterTunnel([]() -> ZVObject* { return new game2::ZVHyperspace; });
        break;
    case ZVHYPER_LEAVING:
        LeaveTunnel();  // no script function is called here
        break;
    case ZVHYPER_CHARGING:
        // The player's jump flags as in the first game, then the background's tunnel
        // starts with the scene camera.
        ::ZVScene::SetHyperState(state);
        if (G3DBGStars* background = pBattle ? pBattle->Background() : nullptr)
            background->StartTunnel(pCamera);
        return;
    default:
        // The player's jump flags as in the first game.
        ::ZVScene::SetHyperState(state);
        return;
    }
    HyperState = state;
}

void ZVScene::OnHyperJumpPressed(int32_t force)
{
    if (bHyperJumpEnabled == 0 && force == 0)
        return;
    if (HyperState != ZVHYPER_NONE)
        return;
    if (pPlayer && pPlayer->JumpFlag == -1 && force == 0)
        return;
    if (pBattle && pBattle->HasTopMessageSprite())
        TopTime = 0;
    RunCallback(kJumpPressedCallback, nullptr, 0);
}

void ZVScene::WriteMsg(const char* face, const char* text, const char* speech)
{
    if (HyperState == ZVHYPER_CHARGING)
        return;
    if (pBattle && pBattle->HasPackageText() && pBattle->PackageIconY() == kPackageTopY)
        pBattle->EndPackageNotice();
    if (!text)
        text = "";
    TopTime = static_cast<int32_t>(std::min<size_t>(3 * std::strlen(text) + 100, INT32_MAX));
    if (speech && *speech) {
        std::wstring name = L"sounds/speech/";
        for (const char* c = speech; *c; ++c) name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        name += L".wav";
        Play(name.c_str(), 256, pPlayer, true);
    } else {
        Play(kRadioSounds[CvRand() % ZV_RADIO_SOUNDS], 256, nullptr, false);
    }
    StoreTopMessage(face, text, kTextKeep, false);
}

int ZVScene::Play(const wchar_t* file, int volume, ZVObject* at, bool positional)
{
    if (positional)
        return PlaySound(at, file, volume);
    ZVGameContext* context = ZvGameContext();
    CVSOUND* sound = context ? context->Sound() : nullptr;
    return sound ? sound->PlaySample(file, volume) : -1;
}

}  // namespace game2
