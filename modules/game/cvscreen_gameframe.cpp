/*
 * Drives the game frame's schedule one step per Tick. Tick reads nState, does that state's step,
 * picks the next state, then advances the version text. The start and exit sequences share these
 * states and differ only by Sequence(), which reads pStart->bQuit. Start and Quit set bQuit and
 * then call SetScreen with the frame's own name. Pictures come from StartSprites or ExitSprites.
 * nIndex walks the pictures and also picks the callback that runs after each picture's hold;
 * callbacks still left when the pictures end all run in one tick.
 */
#include "modules/game/cvscreen_gameframe.h"

#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "base/sound/cvsound.h"
#include "modules/game/cvgame.h"

// The game's create hook sets this. The destructor clears it only while it still points at that
// frame, so a newer frame stays registered.
CVSCREEN_GAMEFRAME* CvGameFrame = nullptr;

namespace {

// Heap record for a picture list, which keeps the pointer; a null file becomes an empty name.
CVGAMEFRAMESPRITE* NewEntry(const wchar_t* file, int hold, uint32_t mode)
{
    auto* entry = new CVGAMEFRAMESPRITE;
    entry->sFile = file ? file : L"";
    entry->nHold = hold;
    entry->nMode = mode;
    return entry;
}

// The version text: "V%s" with the version "1.0".
constexpr const wchar_t* kVersionText = L"V1.0";
constexpr const wchar_t* kLoadingText = L"Loading...";
// The version text lies above the loading text (z 100) in the same sprite layer.
constexpr int kVersionZ = 1000;
constexpr int kLoadingZ = 100;

}  // namespace

CVSCREEN_GAMEFRAME::CVSCREEN_GAMEFRAME(CVDISPLAY* display, const char* name)
    : CVSCREEN_MOVIE(display, name), sFrameName(name ? name : "")
{
}

CVSCREEN_GAMEFRAME::~CVSCREEN_GAMEFRAME()
{
    for (int sequence = 0; sequence < 2; ++sequence) {
        bHasMovie[sequence] = 0;
        sMovieName[sequence].reset();
    }
    // pStart was taken over by SetStartRecord, so it is deleted here.
    delete pStart;
    pStart = nullptr;
    Callbacks.RemoveAll();
    ExitSprites.RemoveAll();
    StartSprites.RemoveAll();
    if (CvGameFrame == this) CvGameFrame = nullptr;
}

void CVSCREEN_GAMEFRAME::SetStartRecord(CVGAMEFRAMESTART* record) { pStart = record; }

void CVSCREEN_GAMEFRAME::AddSprite(const wchar_t* file, int hold, int sequence, uint32_t mode)
{
    // 0 is the start sequence and every other value the exit one, so 1 and 2 fill the same list.
    int which = sequence == 0 ? 0 : 1;
    Pictures(which).Add(NewEntry(file, hold, mode));
    // An AddSprite after SetMovie makes this sequence play pictures again, while the cut-scene
    // name stays stored.
    bHasMovie[which] = 0;
}

void CVSCREEN_GAMEFRAME::SetMovie(const wchar_t* name, int sequence)
{
    int iType = sequence == 0 ? 0 : 1;
    bHasMovie[iType] = 1;
    // A name already stored for this sequence is fatal, even after AddSprite has switched the
    // cut-scene off.
    CV_ASSERT(!(sMovieName[iType]));
    sMovieName[iType] = name ? name : L"";
}

void CVSCREEN_GAMEFRAME::AddCallback(CVGAMEFRAMEPROC function, void* arg1, void* arg2, int showLoading)
{
    auto* callback = new CVGAMEFRAMECALLBACK;
    callback->pFunction = function;
    callback->pArg1 = arg1;
    callback->pArg2 = arg2;
    // Later code tests this only as zero or nonzero.
    callback->bShowLoading = static_cast<uint8_t>(showLoading);
    Callbacks.Add(callback);
}

void CVSCREEN_GAMEFRAME::Start()
{
    CV_ASSERT(pStart);
    // Each Start appends both pictures again. Each fades in over 32 ticks and then holds for 40
    // and 80 ticks.
    StartSprites.Add(NewEntry(L"title/loading1.spr", 40, GAMEFRAME_FADEIN));
    StartSprites.Add(NewEntry(L"splashscreen/splashscreen.spr", 80, GAMEFRAME_FADEIN));
    // This must be set before SetScreen, because Activate picks the sequence, and any cut-scene,
    // from it.
    pStart->bQuit = 0;
    pStart->pGame->SetScreen(sFrameName.c_str(), nullptr);
}

void CVSCREEN_GAMEFRAME::Quit()
{
    CV_ASSERT(pStart);
    pStart->bQuit = 1;
    pStart->pGame->SetScreen(sFrameName.c_str(), nullptr);
}

void CvQueueExitSprite()
{
    if (CvGameFrame) CvGameFrame->ExitSprites.Add(NewEntry(L"title/exit.spr", 40, GAMEFRAME_FADEIN | GAMEFRAME_FADEOUT));
}

void CVSCREEN_GAMEFRAME::Activate(void*)
{
    CV_ASSERT(pStart);
    // Set inside Activate because SetScreen reads Interval right after Activate to schedule the
    // first tick.
    Interval = 20;
    CreateLayers();
    // These counters restart on each activation, so the version delay and the picture walk begin
    // afresh for either sequence. nTextTicks is not reset.
    nVersionTicks = 0;
    nHoldTicks = 0;
    nIndex = 0;
    // A cut-scene set for the current sequence replaces its pictures altogether.
    nState = bHasMovie[Sequence()] ? STATE_LOADMOVIE : STATE_NEXTPICTURE;
}

void CVSCREEN_GAMEFRAME::Deactivate()
{
    CVSCREEN_MOVIE::Deactivate();
    DeleteLayers();
    // The sprites died with the layers in DeleteLayers, so the cached pointers are cleared rather
    // than used on the next Activate.
    pLayer = nullptr;
    pSolidLayer = nullptr;
    pWindow = nullptr;
    pCurrentSprite = nullptr;
    pPreviousSprite = nullptr;
    pLoadingSprite = nullptr;
    pVersionSprite = nullptr;
}

// Stylus input is taken and ignored.
int CVSCREEN_GAMEFRAME::OnStylus(int, int, int, int) { return 1; }

int CVSCREEN_GAMEFRAME::OnKey(int type, int gameKey, int)
{
    if (type == CV_KEY_DOWN && gameKey == CV_GAMEKEY_ESCAPE) CvPostClose();
    return 1;
}

void CVSCREEN_GAMEFRAME::Tick()
{
    const int sequence = Sequence();
    LISTOF<CVGAMEFRAMESPRITE*>& pictures = Pictures(sequence);
    switch (nState) {
    case STATE_NEXTPICTURE:
        StepNextPicture(pictures);
        break;
    case STATE_FADEIN:
        // 32 is full alpha, reached 32 ticks after a fade-in from 0. Only then does the previous
        // picture go, so it stays beneath the new one until covered.
        if (GetAlpha(pCurrentSprite) == 32) {
            if (nIndex != 0 && pPreviousSprite) {
                DeleteSprite(pPreviousSprite);
                pPreviousSprite = nullptr;
            }
            nState = STATE_HOLD;
        } else {
            SetAlpha(pCurrentSprite, GetAlpha(pCurrentSprite) + 1);
        }
        break;
    case STATE_FADEOUT:
        // A faded-out picture stays in the layer. At alpha 0 the layer's Paint skips it, and it
        // becomes pPreviousSprite when the next picture starts.
        if (GetAlpha(pCurrentSprite) == 0) {
            nState = STATE_NEXTPICTURE;
        } else {
            SetAlpha(pCurrentSprite, GetAlpha(pCurrentSprite) - 1);
        }
        break;
    case STATE_REMAININGWORK:
        RunRemainingWork();
        nState = STATE_FIRSTSCREEN;
        return;
    case STATE_HOLD:
        StepHold(pictures);
        break;
    case STATE_SHOWLOADING:
        // The text goes into the layer on this tick; the callback runs on the next.
        ShowLoading();
        nState = STATE_RUNCALLBACK;
        break;
    case STATE_HIDELOADING:
        HideLoading();
        nState = STATE_RUNCALLBACK;
        break;
    case STATE_RUNCALLBACK:
        // The picture whose hold just ended stays until the next one has faded in.
        RunCallback(Callbacks[nIndex - 1]);
        // The loading text is removed after the callback returns, whichever of the two states led
        // here.
        HideLoading();
        nState = STATE_NEXTPICTURE;
        break;
    case STATE_MUSICFADE:
        StepMusicFade();
        break;
    case STATE_FIRSTSCREEN:
        // SetScreen deactivates this frame and pLayer becomes null, so the return keeps
        // StepVersionText from calling NewText on it.
        SwitchToFirstScreen();
        return;
    case STATE_LOADMOVIE:
        // A null name is passed on when none was set.
        Load(sMovieName[sequence] ? sMovieName[sequence]->c_str() : nullptr);
        nState = STATE_PLAYMOVIE;
        break;
    case STATE_PLAYMOVIE:
        CVSCREEN_MOVIE::Tick();
        // The cut-scene ends when the movie base reports a CHANGESCREEN event.
        if (TakeEvent("CHANGESCREEN")) nState = STATE_MOVIEDONE;
        break;
    case STATE_MOVIEDONE:
        // At the end of the exit cut-scene the request repeats until the program has closed.
        if (sequence == 1) {
            CvPostClose();
        } else {
            nState = STATE_FIRSTSCREEN;
        }
        break;
    default:
        break;
    }
    // Reached on every tick that does not return early, including movie and music-fade ticks.
    StepVersionText();
}

void CVSCREEN_GAMEFRAME::StepNextPicture(LISTOF<CVGAMEFRAMESPRITE*>& pictures)
{
    if (nIndex < pictures.Count()) {
        const CVGAMEFRAMESPRITE* picture = pictures[nIndex];
        // Kept so that STATE_FADEIN can delete it once the new picture fully covers it.
        pPreviousSprite = pCurrentSprite;
        pCurrentSprite = NewPicture(picture->sFile.c_str());
        nHoldTicks = 0;
        if (picture->nMode & GAMEFRAME_FADEIN) {
            SetAlpha(pCurrentSprite, 0);
            nState = STATE_FADEIN;
        } else {
            nState = STATE_HOLD;
        }
        return;
    }
    // The start pictures are used up, so any callbacks not yet run come next.
    if (Sequence() == 0) {
        nState = STATE_REMAININGWORK;
        return;
    }
    // The exit pictures are done: fade the music out, or close at once when it is
    // silent already (the request repeats each tick until the program has closed).
    int volume = pStart->pSound ? pStart->pSound->GetMusicVolume() : 0;
    if (volume == 0) {
        CvPostClose();
        return;
    }
    // The music fade scales down from this volume.
    nMusicVolume = volume;
    nHoldTicks = 0;
    nFadeStep = 0;
    nState = STATE_MUSICFADE;
}

void CVSCREEN_GAMEFRAME::StepHold(LISTOF<CVGAMEFRAMESPRITE*>& pictures)
{
    ++nHoldTicks;
    const CVGAMEFRAMESPRITE* picture = pictures[nIndex];
    // A hold below one tick ends after one tick instead of never.
    if (nHoldTicks < picture->nHold) return;
    // While a callback exists for this index, the start sequence runs it after the hold, and the
    // picture's fade-out flag is not consulted. Example: a hold of 40 ends on tick 40 with nIndex
    // 0; callback 0 then runs through Callbacks[nIndex - 1] after nIndex has become 1.
    if (nIndex < Callbacks.Count() && Sequence() == 0) {
        nState = Callbacks[nIndex]->bShowLoading ? STATE_SHOWLOADING : STATE_HIDELOADING;
    } else if (picture->nMode & GAMEFRAME_FADEOUT) {
        nHoldTicks = 0;
        nState = STATE_FADEOUT;
    } else {
        nState = STATE_NEXTPICTURE;
    }
    // Advanced on every branch, so nIndex names both the next picture and the next callback.
    ++nIndex;
}

void CVSCREEN_GAMEFRAME::StepMusicFade()
{
    ++nHoldTicks;
    // One volume step every second tick.
    if (nHoldTicks < 2) return;
    nHoldTicks = 0;
    if (nFadeStep > 32) return;
    // With a starting volume of 64, step 0 sets 64, step 16 sets 32 and step 32 sets 0. After step
    // 32 a close is requested once; later ticks return early.
    pStart->pSound->SetMusicVolume((32 - nFadeStep) * nMusicVolume / 32);
    ++nFadeStep;
    if (nFadeStep == 33) CvPostClose();
}

void CVSCREEN_GAMEFRAME::RunRemainingWork()
{
    // Callbacks beyond the number of pictures all run in this single tick, each with or without
    // the loading text as it asks. Example: two pictures and three callbacks leave callback 2 for
    // here.
    for (int i = nIndex; i < Callbacks.Count(); ++i) {
        const CVGAMEFRAMECALLBACK* callback = Callbacks[i];
        if (callback->bShowLoading) {
            ShowLoading();
        } else {
            HideLoading();
        }
        RunCallback(callback);
    }
    HideLoading();
}

void CVSCREEN_GAMEFRAME::RunCallback(const CVGAMEFRAMECALLBACK* callback)
{
    // The sentinel arguments are swapped for the sprite layer or the picture on screen at call
    // time, so a callback registered before the layer exists still receives it. Any other value
    // passes through unchanged.
    auto replace = [this](void* arg) -> void* {
        if (arg == GAMEFRAME_ARG_LAYER) return pLayer;
        if (arg == GAMEFRAME_ARG_PICTURE) return pCurrentSprite;
        return arg;
    };
    if (callback->pFunction) callback->pFunction(replace(callback->pArg1), replace(callback->pArg2));
}

void CVSCREEN_GAMEFRAME::SwitchToFirstScreen()
{
    // Each completed start sequence appends one exit picture, so a later Quit has a picture to
    // show.
    ExitSprites.Add(NewEntry(L"title/exit.spr", 40, GAMEFRAME_FADEIN | GAMEFRAME_FADEOUT));
    pStart->pGame->SetScreen(pStart->sFirstScreen.c_str(), pStart->pFirstScreenParam);
}

void CVSCREEN_GAMEFRAME::StepVersionText()
{
    if (Sequence() == 0) {
        // Only in the start sequence: the text is created once, at alpha 0, on the tick whose
        // pre-increment count equals nVersionDelay.
        int before = nVersionTicks++;
        if (before == pStart->nVersionDelay) pVersionSprite = NewText(kVersionText, kVersionZ, 0);
    }
    int before = nTextTicks++;
    // One alpha step on every second call, so the text becomes fully shown 64 calls after it
    // appears.
    if ((before & 1) == 0 && pVersionSprite && GetAlpha(pVersionSprite) < 32) {
        SetAlpha(pVersionSprite, GetAlpha(pVersionSprite) + 1);
    }
}

void CVSCREEN_GAMEFRAME::ShowLoading()
{
    // Created at most once, fully shown at alpha 32, and stays until HideLoading deletes it.
    if (!pLoadingSprite) pLoadingSprite = NewText(kLoadingText, kLoadingZ, 32);
}

void CVSCREEN_GAMEFRAME::HideLoading()
{
    if (pLoadingSprite) {
        DeleteSprite(pLoadingSprite);
        pLoadingSprite = nullptr;
    }
}
