/*
 * Runs the replay menu page: Init reads the layout and builds two sprite layers once, Enter
 * restores the remembered choice and puts the layers in the window, Leave takes them out, and the
 * menu screen forwards ticks, keys and pointer events here. The choice is kept as ListTop (first
 * visible mission) plus SelectedRow (the bar's visible row), and Tick rewrites the menu's
 * ReplayMission from those two every frame. Key and arrow moves only set targets and flags; Tick
 * walks BarY and Shift toward them by replay_sel_dy per frame, and no new move starts while either
 * still moves. The bar and its arrow are added on Enter and detached on Leave, so they belong to
 * the page only while detached.
 */
#include "game2/zvreplaypage.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionpack.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <string>

namespace game2 {

namespace {

// Window z-orders: the list layer sits just above the title layer.
constexpr int kTitleZ = 100, kListZ = 101;
// The z of each mission row inside the list layer.
constexpr int kTitleRowZ = 1;
// Pixels the bar stands above a tapped row's top.
constexpr int kBarRaise = 3;

}  // namespace

// Bar and arrow are always added and detached together, so the bar's layer decides for both.
ZVReplayPage::~ZVReplayPage()
{
    // Outside the title layer the bar and the arrow are the page's own.
    if (!BarInLayer()) {
        delete pBar;
        delete pArrow;
    }
    delete pTitleLayer;
    delete pListLayer;
}

bool ZVReplayPage::BarInLayer() const { return pBar && pBar->pLayer != nullptr; }

void ZVReplayPage::Init()
{
    // Layout names paired with the members ZvReadLayout fills under "REPLAY"; the arrow sprites
    // below are placed from these, so the read must come first.
    const ZVLayoutKey keys[] = {
        {"replay_sel_dy", &replay_sel_dy},
        {"replay_arrow_x", &replay_arrow_x},
        {"replay_selectmission_x", &replay_selectmission_x},
        {"replay_selectmission_y", &replay_selectmission_y},
        {"replay_arrow_up_x", &replay_arrow_up_x},
        {"replay_arrow_up_y", &replay_arrow_up_y},
        {"replay_arrow_down_x", &replay_arrow_down_x},
        {"replay_arrow_down_y", &replay_arrow_down_y},
        {"replay_butt_x", &replay_butt_x},
        {"replay_butt_y", &replay_butt_y},
        {"replay_butt_dy", &replay_butt_dy},
        {"replay_butt_num", &replay_butt_num},
        {"replay_area_x", &replay_area_x},
        {"replay_area_y", &replay_area_y},
        {"replay_area_sx", &replay_area_sx},
        {"replay_area_sy", &replay_area_sy},
        {"replay_area_topmargin", &replay_area_topmargin},
    };
    ZvReadLayout("REPLAY", keys);
    pTitleLayer = new CVLAYER_SPRITES;
    pTitleLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pTitleLayer->NewBitmapSprite(L"ui\\tit_replay.bmp", 0, 0, 0);
    pListLayer = new CVLAYER_SPRITES;
    // Made in the title layer and handed back: Enter adds them, Leave takes them out.
    pBar = pTitleLayer->DetachSprite(pTitleLayer->NewSprite(L"ui\\selection.spr", 0, 0, 0, 0, 0, 0));
    pArrow = pTitleLayer->DetachSprite(pTitleLayer->NewSprite(L"ui\\menu_arrow.spr", 0, 0, 0, 0, 0, 0));
    // The pointer arrow animates from here on; Tick steps it each frame.
    pArrow->PlayAnim("Move");
    pDownArrow = pTitleLayer->NewSprite(L"ui\\menu_arrow_down.spr", replay_arrow_down_x, replay_arrow_down_y, 0, 0, 0, 0);
    pUpArrow = pTitleLayer->NewSprite(L"ui\\menu_arrow_up.spr", replay_arrow_up_x, replay_arrow_up_y, 0, 0, 0, 0);
    std::wstring text = L"Select mission:";
    // The label joins the title layer's fixed sprites and is not kept in a member.
    CVSPRITE* label = menu_.Fonts[ZV_FONT_AGE_BL_12]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    pTitleLayer->AddSprite(label, replay_selectmission_x, replay_selectmission_y, 0, 0, 0, 0);
    ReplayLastTop = 0;
    ReplayLastMission = 0;
}

void ZVReplayPage::BuildList()
{
    // Rows are rebuilt from scratch on each Enter, since the pack and LastMission are worked out
    // again there.
    pListLayer->DeleteAllSprites();
    const ZVMissionPack* pack = menu_.Game()->pMissionPack;
    // Rows are centred on the display width, or on 480 without a display; e.g. a 200-wide title on
    // 480 sits at x 140.
    const int width = menu_.pDisplay ? menu_.pDisplay->Width : 480;
    // Row i shows mission i; the loop stops at LastMission or at the pack's end, and builds
    // nothing without a pack.
    for (int i = 0; i <= LastMission && pack && static_cast<size_t>(i) < pack->Missions.size(); ++i) {
        const std::string& title = pack->Missions[static_cast<size_t>(i)]->Title;
        std::wstring wide;
        // Each byte becomes the wide character of the same value, so bytes 0..255 map straight to
        // U+0000..U+00FF.
        for (char c : title) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
        CVSPRITE* row = menu_.Fonts[ZV_FONT_AGE_YE_16]->CreateTextSprite(wide.data(), 1000, 0, 0, 0, 0, -1, 0);
        // Rows stack replay_butt_dy apart below the top margin in unshifted list space; scrolling
        // moves the layer's shift, not the rows.
        pListLayer->AddSprite(row, width / 2 - row->SizeX / 2, i * replay_butt_dy + replay_area_topmargin, kTitleRowZ,
                              0, 0, 0);
    }
}

void ZVReplayPage::Enter()
{
    menu_.TracePage("Replay.Enter");
    CVZVGame* game = menu_.Game();
    menu_.Mode = ZV_MODE_REPLAY;
    // Called before the pack's mission count is read below.
    menu_.NewMissionPack();
    // The last mission the pilot reached, held to the missions the pack has.
    const ZVPilot* pilot = game->ActivePilot();
    const int missions = static_cast<int>(game->pMissionPack->Missions.size());
    // E.g. a pilot at mission 7 with a 5-mission pack gives min(7, 4) = 4; an empty pack gives
    // max(0, -1) = 0, and so does no pilot.
    LastMission = std::max(0, std::min(pilot ? pilot->CampaignMission : 0, missions - 1));
    // A remembered mission past the new last one, or a remembered top below the mission it showed,
    // falls back to the first row.
    if (ReplayLastMission > LastMission || ReplayLastTop > ReplayLastMission) ForgetChoice();
    BuildList();
    menu_.ReplayMission = ReplayLastMission;
    ListTop = ReplayLastTop;
    // E.g. mission 5 with top 3 puts the bar on visible row 2.
    SelectedRow = menu_.ReplayMission - ListTop;
    // Shift and bar start at their targets, so nothing animates on entry.
    Shift = ShiftTarget = ListTop * replay_butt_dy;
    BarY = BarTargetY = SelectedRow * replay_butt_dy + replay_butt_y;
    // With fewer missions than rows, the last visible row is the last mission.
    LastVisibleRow = std::min(replay_butt_num - 1, LastMission);
    // Skips the adds when the bar is already in a layer, so an Enter without a Leave between does
    // not add the sprites twice.
    if (!BarInLayer()) {
        pTitleLayer->AddSprite(pBar, 0, BarY, 0, 0, 0, 0);
        pTitleLayer->AddSprite(pArrow, replay_arrow_x, BarY, 0, 0, 0, 0);
    }
    BarMoving = 0;
    Scrolling = 0;
    menu_.pWindow->AddLayer(pTitleLayer, kTitleZ);
    menu_.pWindow->AddLayerAt(pListLayer, replay_area_x, replay_area_y, replay_area_sx, replay_area_sy, kListZ);
    // The list opens already scrolled to the restored top.
    pListLayer->SetShift(0, Shift);
    DownHeld = UpHeld = 0;
}

void ZVReplayPage::Leave()
{
    menu_.TracePage("Replay.Leave");
    // The battle screen, when present, gets the remembered mission, not the bar's current one when
    // leaving back.
    if (auto* battle = dynamic_cast<ZVBattle*>(menu_.Game()->FindScreen("battle")))
        battle->nReplayMission = ReplayLastMission;
    if (menu_.pFrame) menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    menu_.pWindow->RemoveLayer(pTitleLayer);
    menu_.pWindow->RemoveLayer(pListLayer);
    // Detached here so the destructor, finding them outside a layer, deletes them.
    if (BarInLayer()) {
        pTitleLayer->DetachSprite(pBar);
        pTitleLayer->DetachSprite(pArrow);
    }
}

// Only the forward exits (key or tap towards the hangar) call this; leaving back keeps the older
// choice.
void ZVReplayPage::RememberChoice()
{
    ReplayLastTop = ListTop;
    ReplayLastMission = menu_.ReplayMission;
}

// Called from Enter when the remembered choice no longer fits the list.
void ZVReplayPage::ForgetChoice()
{
    ReplayLastTop = 0;
    ReplayLastMission = 0;
}

void ZVReplayPage::ScrollDown()
{
    // Only the target moves; Tick slides the shift one step a frame, and the Scrolling flag blocks
    // other moves until it arrives.
    ++ListTop;
    ShiftTarget += replay_butt_dy;
    Scrolling = 1;
}

void ZVReplayPage::ScrollUp()
{
    --ListTop;
    ShiftTarget -= replay_butt_dy;
    Scrolling = 1;
}

void ZVReplayPage::MoveDown()
{
    // Ignored while the bar or the list still moves, and at the last mission.
    if (BarMoving || Scrolling || menu_.ReplayMission >= LastMission) return;
    // The bar moves down while it is above the last visible row; at that row it stays and the list
    // scrolls instead.
    if (SelectedRow < LastVisibleRow) {
        ++SelectedRow;
        BarTargetY += replay_butt_dy;
        BarMoving = 1;
    }
    // E.g. 4 visible rows (LastVisibleRow 3), top 0, mission 3: the bar stays, the list scrolls to
    // top 1 and the mission becomes 4, matching Tick's 1 + 3.
    if (ListTop + LastVisibleRow == menu_.ReplayMission) ScrollDown();
    ++menu_.ReplayMission;
}

void ZVReplayPage::MoveUp()
{
    if (BarMoving || Scrolling || menu_.ReplayMission <= 0) return;
    if (SelectedRow > 0) {
        --SelectedRow;
        BarTargetY -= replay_butt_dy;
        BarMoving = 1;
    }
    // At the top visible row the list scrolls up instead, unless it already shows mission 0.
    if (menu_.ReplayMission == ListTop && ListTop > 0) ScrollUp();
    --menu_.ReplayMission;
}

void ZVReplayPage::Tick()
{
    pArrow->AnimStep();
    // Phase 1 marks an arrow usable; an arrow that turns unusable also drops its held flag, so a
    // held press stops repeating.
    if (ListTop <= 0) {
        pUpArrow->SetPhase(0);
        UpHeld = 0;
    } else {
        pUpArrow->SetPhase(1);
    }
    // Rows remain below the last visible one.
    if (ListTop + LastVisibleRow < LastMission) {
        pDownArrow->SetPhase(1);
    } else {
        pDownArrow->SetPhase(0);
        DownHeld = 0;
    }
    // A held arrow scrolls again each time the previous scroll finishes.
    if (!Scrolling) {
        if (DownHeld && pDownArrow->Phase == 1)
            ScrollDown();
        else if (UpHeld && pUpArrow->Phase == 1)
            ScrollUp();
    }
    // A key held since its press on this page repeats once per arrival of the bar; one
    // held from the page before (Down on Free Game as the pointer opened this list)
    // moves nothing.
    if (!BarMoving && BarY == BarTargetY) {
        const uint32_t held = menu_.HeldKeysOfThisPage();
        if (held & CvGameKeyBit(CV_GAMEKEY_DOWN))
            MoveDown();
        else if (held & CvGameKeyBit(CV_GAMEKEY_UP))
            MoveUp();
    }
    // E.g. BarY 40 toward 60 with replay_sel_dy 6: 46, 52, 58, then 64 passes the target, ends the
    // move and snaps to 60.
    if (BarMoving) {
        if (BarY < BarTargetY) {
            BarY += replay_sel_dy;
            if (BarY >= BarTargetY) BarMoving = 0;
        } else {
            BarY -= replay_sel_dy;
            if (BarY <= BarTargetY) BarMoving = 0;
        }
        if (!BarMoving) BarY = BarTargetY;
        ZvPlaceY(pBar, BarY);
    }
    // The shift moves the same way, and the list layer follows each step.
    if (Scrolling) {
        if (Shift < ShiftTarget) {
            Shift += replay_sel_dy;
            if (Shift >= ShiftTarget) Scrolling = 0;
        } else {
            Shift -= replay_sel_dy;
            if (Shift <= ShiftTarget) Scrolling = 0;
        }
        if (!Scrolling) Shift = ShiftTarget;
        pListLayer->SetShift(0, Shift);
    }
    // The arrow follows the bar's placed y every frame.
    ZvPlaceY(pArrow, pBar->PosY);
    // Arrow scrolls move ListTop under a fixed SelectedRow, so the mission changes with them; the
    // down arrow is usable only while ListTop + LastVisibleRow < LastMission, so this sum never
    // passes LastMission.
    menu_.ReplayMission = ListTop + SelectedRow;
}

int ZVReplayPage::Key(int type, int gameKey, int /*vk*/)
{
    menu_.TracePage("Replay.Key");
    // Only presses act; every other event type is swallowed, as the page always answers 1.
    if (type != CV_KEY_DOWN) return 1;
    if (gameKey == CV_GAMEKEY_DOWN) {
        MoveDown();
    } else if (gameKey == CV_GAMEKEY_UP) {
        MoveUp();
    } else if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_KEY1) {
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_FREEGAME;
    } else if (gameKey == CV_GAMEKEY_RIGHT || gameKey == CV_GAMEKEY_RETURN || gameKey == CV_GAMEKEY_KEY4) {
        RememberChoice();
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_HANGAR;
    }
    return 1;
}

int ZVReplayPage::Pointer(int type, int x, int y)
{
    menu_.TracePage("Replay.Pointer");
    const bool down = type == CV_STYLUS_DOWN;
    // A release anywhere lets go of both arrows: the pointer may have left the arrow
    // it pressed before it was let go.
    if (type == CV_STYLUS_UP) DownHeld = UpHeld = 0;
    // A press on a usable arrow scrolls once at once and holds it; Tick repeats the scroll while
    // it is held.
    if (down && ZVMenuScreen::HitSprite(pDownArrow, x, y) && pDownArrow->Phase == 1) {
        ScrollDown();
        DownHeld = 1;
        menu_.PlaySound(L"sounds/menus/menuscroll.wav", ZV_MENU_VOLUME);
    }
    if (down && ZVMenuScreen::HitSprite(pUpArrow, x, y) && pUpArrow->Phase == 1) {
        ScrollUp();
        UpHeld = 1;
        menu_.PlaySound(L"sounds/menus/menuscroll.wav", ZV_MENU_VOLUME);
    }
    // An arrow press sets Scrolling, so the same press never also picks a row; a non-positive row
    // height would break the division below.
    if (!down || BarMoving || Scrolling || replay_butt_dy <= 0) return 1;
    // The list layer's place in the window, without its shift.
    const int top = pListLayer->PosY;
    // Taps outside the band from the list's top margin down to the general area's bottom are
    // ignored.
    if (!(top + replay_area_topmargin < y && y < menu_.general_area_sy)) return 1;
    // E.g. top 50, dy 32, y 100: offset 40, row 1, within 8. Offsets in the last eighth of a row
    // (within 28..31 here, since 32 * 7 / 8 - 1 = 27) fall in the gap and pick nothing, and a
    // negative offset gives a negative within and is refused.
    const int offset = y - top - kTapRowOrigin;
    // Row counts visible rows, so the mission picked is ListTop + row.
    const int row = offset / replay_butt_dy;
    const int within = offset % replay_butt_dy;
    if (row > LastVisibleRow || within < 0 || within > replay_butt_dy * 7 / 8 - 1 || ListTop + row > LastMission)
        return 1;
    menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    SelectedRow = row;
    // A tap places bar and arrow at once, without the Tick animation, just before the page
    // changes.
    BarY = BarTargetY = top + replay_area_topmargin + row * replay_butt_dy - kBarRaise;
    ZvPlaceY(pBar, BarY);
    ZvPlaceY(pArrow, BarY);
    menu_.ReplayMission = ListTop + row;
    RememberChoice();
    menu_.PlayPageChangeSound();
    menu_.RequestedPage = ZV_PAGE_HANGAR;
    return 1;
}

void ZVMenuScreen::ReplayPageInit()
{
    // The page is bound to this screen; every forwarder below dereferences it, so this must run
    // first.
    ReplayPage = std::make_unique<ZVReplayPage>(*this);
    ReplayPage->Init();
}
void ZVMenuScreen::ReplayPageEnter() { ReplayPage->Enter(); }
void ZVMenuScreen::ReplayPageLeave() { ReplayPage->Leave(); }
void ZVMenuScreen::ReplayPageTick() { ReplayPage->Tick(); }
int ZVMenuScreen::ReplayPagePointer(int type, int x, int y) { return ReplayPage->Pointer(type, x, y); }
int ZVMenuScreen::ReplayPageKey(int type, int gameKey, int vk) { return ReplayPage->Key(type, gameKey, vk); }

}  // namespace game2
