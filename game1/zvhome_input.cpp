// The home screen's tick (row glide, mail scroll), pointer and keys, and the start
// of the chosen mission.
#include "base/core/cvlayer_window.h"
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game1/zvgame.h"
#include "game1/zvhome.h"
#include "game1/zvmissionpack.h"
#include "game1/zvpilot.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uipage.h"
#include "modules/ui/uitag.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kGlideStep = 2;
constexpr int kScrollStep = 2;
constexpr int kClickVolume = 196;

// Escape acts as a tap here (the body page's back button).
constexpr int kEscapeX = 255;
constexpr int kEscapeY = 251;

// The list area of the body (body coordinates): taps above and below the
// cursor row move the cursor.
constexpr int kListLeft = 15, kListRight = 212, kListTop = 13, kListBottom = 87;
constexpr int kListUpBelow = 43, kListDownAbove = 59;

uintptr_t Point(int x, int y) { return static_cast<uintptr_t>(x) | (static_cast<uintptr_t>(y) << 16); }

bool Is(const wchar_t* text, const wchar_t* command) { return text && std::wcscmp(text, command) == 0; }

}  // namespace

void ZVHome::Tick()
{
    if (GlideOffset != 0) {
        GlideOffset = GlideOffset > 0 ? std::max(GlideOffset - kGlideStep, 0) : std::min(GlideOffset + kGlideStep, 0);
        PlaceRows();
    }
    if (MailScroll != 0) {
        // The text stops at its top and where its last line is in the mail's window.
        const int shift = pMailLayer->ShiftY + (MailScroll > 0 ? kScrollStep : -kScrollStep);
        pMailLayer->SetShift(0, std::clamp(shift, 0, MailScrollEnd()));
        pMailLayer->Invalidate();
    }
}

int ZVHome::MailScrollEnd() const
{
    int bottom = 0;
    for (int i = 0; i < pMailLayer->Sprites.Count(); ++i) {
        bottom = std::max(bottom, static_cast<int>(pMailLayer->Sprites[i]->GetRect(0, 0).bottom));
    }
    return std::max(bottom - static_cast<int>(pMailLayer->SizeY), 0);
}

int ZVHome::OnStylus(int type, int x, int y, int)
{
    if (!Presses.Pointer(type, Tab)) {
        // Pressed on a tab that has gone since, or before the screen was shown again:
        // the pointer moves over nothing here, and its release ends what the press
        // began (the mail's scroll, a pressed look) and taps nothing.
        if (type == CV_STYLUS_UP) {
            MailScroll = 0;
            if (pHead->Event(UIEV_RELEASE, 0, nullptr) == UIRES_FOCUSCHANGED) pHead->Draw();
            if (pBody->Event(UIEV_RELEASE, 0, nullptr) == UIRES_FOCUSCHANGED) pBody->Draw();
        }
        return 1;
    }
    RouteStylus(type, x, y);
    return 1;
}

void ZVHome::RouteStylus(int type, int x, int y)
{
    // The pointer let go anywhere (over the tabs too) ends a scroll the mail's
    // buttons started.
    if (type == CV_STYLUS_UP) MailScroll = 0;
    if (y <= kHeadHeight)
        OnHeadStylus(type, x, y);
    else
        OnBodyStylus(type, x, y - kHeadHeight);
}

void ZVHome::PlayClick()
{
    if (CVZVGame* game = Game(); game && game->pSound) game->pSound->PlaySample(L"sounds/click.wav", kClickVolume);
}

bool ZVHome::BodyPageIs(const wchar_t* page) const
{
    const UIPAGE* current = pBody ? pBody->CurrentPageObject() : nullptr;
    return current && current->Name == page;
}

void ZVHome::OnHeadStylus(int type, int x, int y)
{
    const uintptr_t param = Point(x, y);
    if (type == CV_STYLUS_MOVE) {
        if (pHead->Event(UIEV_POINTER, param, nullptr) == UIRES_FOCUSCHANGED) pHead->Draw();
        return;
    }
    if (type != CV_STYLUS_UP) return;
    if (pHead->Event(UIEV_RELEASE, 0, nullptr) == UIRES_FOCUSCHANGED) pHead->Draw();
    PlayClick();
    const wchar_t* text = nullptr;
    if (pHead->Event(UIEV_TAP, param, &text) != UIRES_COMMAND || !text || text[0] != L'*') return;
    if (Is(text, L"*MISSION")) {
        Tab = kTabMissions;
    } else if (Is(text, L"*MESSAGE")) {
        Tab = kTabMails;
    } else if (Is(text, L"*PINFO")) {
        Tab = kTabPilot;
        SetFaceBasePhase(Game()->CurrentPilot()->Difficulty);
        pBody->Draw();
    }
    SelectTab();
}

void ZVHome::ChangeDifficulty(int step)
{
    ZVPilot* pilot = Game()->CurrentPilot();
    int difficulty = pilot->Difficulty + step;
    if (difficulty < 0) difficulty = ZV_DIFFICULTY_MAX;
    if (difficulty > ZV_DIFFICULTY_MAX) difficulty = 0;
    pilot->Difficulty = difficulty;
    if (UIOBJECT_TEXT* text = BodyText(L"*PINFO", L"INF_DIFF")) text->SetText(ZvDifficultyRow(difficulty).Name.c_str());
    SetFaceBasePhase(difficulty);
    pBody->Draw();
}

void ZVHome::OnBodyStylus(int type, int x, int y)
{
    const uintptr_t param = Point(x, y);
    const wchar_t* text = nullptr;
    switch (type) {
    case CV_STYLUS_MOVE:
        if (pBody->Event(UIEV_POINTER, param, nullptr) == UIRES_FOCUSCHANGED) pBody->Draw();
        return;
    case CV_STYLUS_DOWN:
        // The scroll buttons act on press and keep the mail moving while held.
        if (pBody->Event(UIEV_TAP, param, &text) == UIRES_COMMAND) {
            if (Is(text, L"*MAILUP")) MailScroll = -1;
            if (Is(text, L"*MAILDOWN")) MailScroll = 1;
        }
        return;
    case CV_STYLUS_UP:
        break;
    default:
        return;
    }
    MailScroll = 0;
    if (pBody->Event(UIEV_RELEASE, 0, nullptr) == UIRES_FOCUSCHANGED) pBody->Draw();
    const int result = pBody->Event(UIEV_TAP, param, &text);
    if (result == UIRES_COMMAND) {
        if (Is(text, L"*LEVELDOWN")) {
            ChangeDifficulty(-1);
        } else if (Is(text, L"*LEVELUP")) {
            ChangeDifficulty(1);
        } else if (Is(text, L"*MENUUP")) {
            CursorUp();
            pMailLayer->SetShift(0, 0);
            return;
        } else if (Is(text, L"*MENUDOWN")) {
            CursorDown();
            pMailLayer->SetShift(0, 0);
            return;
        } else if (Is(text, L"*SELECT")) {
            StartSelected();
            return;
        } else if (Is(text, L"*BACK")) {
            Game()->BackToMenu();
            return;
        } else if (Is(text, L"*SELECTTRAINING")) {
            CVZVGame* game = Game();
            const ZVMissionList& list = game->pMissionPack->SecondMissions;
            if (SecondCursor >= 0 && SecondCursor < static_cast<int>(list.size())) {
                const std::string& file = list[static_cast<size_t>(SecondCursor)]->MissionFile;
                game->MissionFile = CvWiden(file);
                game->nMissionIndex = -1;
                game->StartMission();
                return;
            }
        }
    } else if (x > kListLeft && x < kListRight && y > kListTop && y < kListBottom) {
        if (y < kListUpBelow) {
            CursorUp();
            pMailLayer->SetShift(0, 0);
        } else if (y > kListDownAbove) {
            CursorDown();
            pMailLayer->SetShift(0, 0);
        }
    }
    PlayClick();
}

int ZVHome::OnKey(int type, int gameKey, int vk)
{
    const bool here = Presses.Key(type, vk, Tab);
    if (type == CV_KEY_DOWN) {
        if (BodyPageIs(L"*MESSAGE")) {
            if (gameKey == CV_GAMEKEY_LEFT) {
                pMailLayer->SetShift(0, 0);
                CursorUp();
            } else if (gameKey == CV_GAMEKEY_RIGHT) {
                pMailLayer->SetShift(0, 0);
                CursorDown();
            } else if (gameKey == CV_GAMEKEY_UP) {
                MailScroll = -1;
            } else if (gameKey == CV_GAMEKEY_DOWN) {
                MailScroll = 1;
            }
        } else if (BodyPageIs(L"*MISSION")) {
            if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_UP) CursorUp();
            if (gameKey == CV_GAMEKEY_RIGHT || gameKey == CV_GAMEKEY_DOWN) CursorDown();
            if (gameKey == CV_GAMEKEY_RETURN) StartSelected();
        }
        return 1;
    }
    if (type != CV_KEY_UP) return 1;
    // Up or Down let go ends the mail's scroll on whichever tab it happens.
    if (gameKey == CV_GAMEKEY_UP || gameKey == CV_GAMEKEY_DOWN) MailScroll = 0;
    // The rest acts only on the tab where the key was pressed.
    if (!here) return 1;
    if (gameKey == CV_GAMEKEY_ESCAPE) {
        // Not the pointer's release: a pointer held meanwhile keeps its own press.
        RouteStylus(CV_STYLUS_UP, kEscapeX, kEscapeY);
        return 1;
    }
    if (gameKey == CV_GAMEKEY_BACK) {
        Game()->BackToMenu();
    } else if (gameKey >= CV_GAMEKEY_KEY2 && gameKey <= CV_GAMEKEY_KEY4) {
        Tab = gameKey - CV_GAMEKEY_KEY2;
        SelectTab();
    }
    return 1;
}

void ZVHome::StartSelected()
{
    CVZVGame* game = Game();
    const ZVMissionPack* pack = game->pMissionPack;
    // No mission in the pack: nothing to start.
    if (MissionRows == 0 || MissionCursor >= static_cast<int>(pack->Missions.size())) return;
    const std::string& file = pack->Missions[static_cast<size_t>(MissionCursor)]->MissionFile;
    game->MissionFile = CvWiden(file);
    game->nMissionIndex = MissionCursor;
    auto* loading = new CVSPRITE;
    loading->Load(L"gfx/loading.spr", 1, 0);
    pBodyLayer->AddSprite(loading, 240 - loading->SizeX / 2, 92 - loading->SizeY / 2, 9000, 0, 0, 0);
    CvPaintScreen();
    game->StartMission();
}
