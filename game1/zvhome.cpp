/*
 * Runs the home screen between missions. Activate builds a 480×272 window with head, body, list
 * and mail layers, and menus loaded from the pack's UI files; Deactivate deletes them. Three lists
 * (missions, second list, mails) share one sprite group that BuildList empties and refills. Each
 * list keeps its own cursor, while CursorRow and GlideOffset place the rows in PlaceRows.
 * MoveCursor keeps a cursor inside its list and shows the matching text. SelectTab switches head
 * tab, list and body page together. The screen reads the game, current pilot and mission pack
 * unchecked, so all three must exist while it is active.
 */
#include "game1/zvhome.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "game1/zvgame.h"
#include "game1/zvmissionpack.h"
#include "game1/zvpilot.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uipage.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Rows before the cursor's own are dimmed: lightened and half transparent.
constexpr uint32_t kDimmedFlags = BLT_LIGHTEN | ALPHA_LAYER;
// Rows at or after the cursor's starting row are lightened only.
constexpr uint32_t kNormalFlags = BLT_LIGHTEN;
constexpr int kDimmedAlpha = 16;
// The mail list's second and third columns, from the list's x.
constexpr int kMailColumn2 = 67;
constexpr int kMailColumn3 = 145;
// The width given to every row's text sprite.
constexpr int kTextWidth = 1000;

}  // namespace

ZVHome::ZVHome(CVDISPLAY* display) : CVSCREEN(display, "Home") { Interval = 30; }

// Release nulls these after deleting them, so a screen destroyed after Deactivate deletes nothing
// twice.
ZVHome::~ZVHome()
{
    delete pHead;
    delete pBody;
    delete pMail;
}

CVZVGame* ZVHome::Game() const { return ZvOwnerGame(this); }

void ZVHome::Activate(void*) { Create(); }

void ZVHome::Deactivate() { Release(); }

void ZVHome::Create()
{
    CVZVGame* game = Game();
    const ZVPilot* pilot = game->CurrentPilot();
    ZVMissionPack* pack = game->pMissionPack;
    // Cleared so that ShowMail's delete does not touch a mail page from an earlier visit.
    pMail = nullptr;
    // A scroll still running from the last visit would move the new mail by itself.
    MailScroll = 0;

    pWindow = CreateWindowAt(0, 0, 480, 272, 0);
    pHeadLayer = new CVLAYER_SPRITES;
    pBodyLayer = new CVLAYER_SPRITES;
    pListLayer = new CVLAYER_SPRITES;
    pMailLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pHeadLayer, 1);
    pWindow->AddLayer(pBodyLayer, 20);
    // The head takes the top kHeadHeight pixels, and the body starts right below it.
    pHeadLayer->SizeY = kHeadHeight;
    pBodyLayer->PosY = kHeadHeight;

    pHead = new UIMENU(pHeadLayer);
    pHead->Load(pack->HomeUIHead.c_str());
    pHead->ShowObject(L"MESSAGE", 0);
    pBody = new UIMENU(pBodyLayer);
    pBody->Load(pack->HomeUIBody.c_str());

    pWindow->AddLayer(pListLayer, 100);
    ListX = pBody->GetVar(L"LISTX");
    pListLayer->SetPos(0, pBody->GetVar(L"LISTY"));
    pListLayer->SetSize(static_cast<uint32_t>(pBody->GetVar(L"LISTSX")), static_cast<uint32_t>(pBody->GetVar(L"LISTSY")));
    pWindow->AddLayer(pMailLayer, 200);
    pMailLayer->SetPos(pBody->GetVar(L"EMAILX"), pBody->GetVar(L"EMAILY"));
    pMailLayer->SetSize(static_cast<uint32_t>(pBody->GetVar(L"EMAILSX")),
                        static_cast<uint32_t>(pBody->GetVar(L"EMAILSY")));
    RowHeight = pBody->GetVar(L"ROWSY");
    // RowBase is the cursor row's y within the list layer. For example, ROWPOSY 120 with the list
    // at y 80 gives 40.
    RowBase = pBody->GetVar(L"ROWPOSY") - pListLayer->PosY;

    pRowGroup = new CVSPRITEGROUP;
    pListLayer->AddGroup(pRowGroup);

    // TY and BY are in the body's coordinates: kHeadHeight moves them into the window's, and
    // subtracting the list's y makes them the list layer's.
    AddListPicture(L"CTOP", pBody->GetVar(L"TY") - pListLayer->PosY + kHeadHeight);
    AddListPicture(L"CBOT", pBody->GetVar(L"BY") - pListLayer->PosY + kHeadHeight);

    // Each list is built once so that every tab's cursor and row count are set. Mails go last, so
    // Tab ends as the mails tab, which fits the *MESSAGE page set below.
    SetListMode(kTabSecondList);
    SetListMode(kTabMissions);
    SetListMode(kTabMails);

    pListFrame = nullptr;
    // The list frame comes from the MISSMENU picture; it stays null when that object or its sprite
    // file is missing.
    if (auto* menu = dynamic_cast<UIOBJECT_BITMAP*>(pBody->FindObjectOnPage(L"*MISSION", L"MISSMENU"));
        menu && menu->SpriteFile) {
        pListFrame = pListLayer->NewSprite(menu->SpriteFile->c_str(), menu->X, menu->Y, 1000, 0, 0, 0);
    }

    SetNumberText(L"*PINFO", L"INF_MISSIONS", pilot->Flown);
    SetNumberText(L"*PINFO", L"INF_SUCCESSFUL", pilot->Successful);
    SetNumberText(L"*PINFO", L"INF_FAILED", pilot->Failed);
    SetNumberText(L"*PINFO", L"INF_WASTED", pilot->Wasted);
    // The rank is held to the pack's names: a rank of -1 shows name 0.
    SetNarrowText(L"*PINFO", L"INF_RANK", pack->RankNames[std::clamp(pilot->Rank, 0, ZV_RANK_NAMES - 1)].c_str());
    if (UIOBJECT_TEXT* text = BodyText(L"*PINFO", L"INF_DIFF"))
        text->SetText(ZvDifficultyRow(pilot->Difficulty).Name.c_str());
    if (UIOBJECT_TEXT* text = BodyText(L"*PINFO", L"INF_MINDIFF"))
        text->SetText(ZvDifficultyRow(pilot->MinDifficulty).Name.c_str());
    if (auto* face = dynamic_cast<UIOBJECT_BITMAP*>(pBody->FindObjectOnPage(L"*PINFO", L"FACE"))) {
        face->SpriteFile = CvWiden(pack->GetGfxString("gfx", "Face", 0));
        // The face phase is the pack's base phase plus the pilot's difficulty: base 3 at
        // difficulty 2 shows phase 5.
        face->BasePhase = pack->Resources.GetInt(0, "Face", "gfx", 0, 1) + pilot->Difficulty;
    }
    if (UIOBJECT_TEXT* text = BodyText(L"*PINFO", L"INF_NAME")) text->SetText(pilot->Name.c_str());

    pHead->Activate();
    pBody->Activate();
    pBody->SetPage(L"*MESSAGE");
    // Fills the mission description at the mission cursor and opens the mail at the mail cursor.
    ShowTexts();
    pHead->Draw();
    pBody->Draw();
}

void ZVHome::Release()
{
    // The menus go before the window, which takes its layers with it; the layer pointers are then
    // only cleared.
    delete pHead;
    pHead = nullptr;
    delete pBody;
    pBody = nullptr;
    delete pMail;
    pMail = nullptr;
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    pHeadLayer = pBodyLayer = pListLayer = pMailLayer = nullptr;
    pRowGroup = nullptr;
    pListFrame = nullptr;
}

void ZVHome::AddListPicture(const wchar_t* object, int y)
{
    auto* picture = dynamic_cast<UIOBJECT_BITMAP*>(pBody->FindObjectOnPage(L"*MISSION", object));
    // A missing object or sprite file adds no picture.
    if (picture && picture->SpriteFile) pListLayer->NewSprite(picture->SpriteFile->c_str(), 0, y, 1000, 0, 0, 0);
}

UIOBJECT_TEXT* ZVHome::BodyText(const wchar_t* page, const wchar_t* object) const
{
    UIOBJECT* found = pBody ? pBody->FindObjectOnPage(page, object) : nullptr;
    // Null for no body, a missing object or an object that is not text; the cast relies on the
    // kind check.
    return found && found->Kind == UIKIND_TEXT ? static_cast<UIOBJECT_TEXT*>(found) : nullptr;
}

void ZVHome::SetNumberText(const wchar_t* page, const wchar_t* object, int value)
{
    if (UIOBJECT_TEXT* text = BodyText(page, object)) text->SetText(std::to_wstring(value).c_str());
}

void ZVHome::SetNarrowText(const wchar_t* page, const wchar_t* object, const char* text)
{
    // A null text shows as empty.
    if (UIOBJECT_TEXT* label = BodyText(page, object)) label->SetText(CvWiden(text ? text : "").c_str());
}

void ZVHome::SetFaceBasePhase(int phase)
{
    if (auto* face = dynamic_cast<UIOBJECT_BITMAP*>(pBody->FindObjectOnPage(L"*PINFO", L"FACE"))) face->BasePhase = phase;
}

void ZVHome::SetListMode(int tab)
{
    // Resets the glide so that a new list appears at rest.
    GlideOffset = 0;
    Tab = tab;
    BuildList(tab);
    PlaceRows();
    // A tab outside the three lists, such as the pilot page, hides both the list and the mail
    // layer; BuildList then only empties the rows.
    const bool list = tab == kTabMissions || tab == kTabSecondList || tab == kTabMails;
    const bool mail = tab == kTabMails;
    pListLayer->Visible = list ? 1 : 0;
    pMailLayer->Visible = mail ? 1 : 0;
}

void ZVHome::AddRow(const char* text, int x, int y, int z, bool dimmed)
{
    CVFONT* font = Game()->pMissionPack->StandardFont.get();
    // The text is copied because the sprite call takes a non-const buffer.
    std::string work = text;
    CVSPRITE* sprite = font->CreateTextSpriteA(work.data(), kTextWidth, 0, 0, 0, 0, -1, 0);
    pListLayer->AddSprite(sprite, x, y, z, 0, dimmed ? kDimmedFlags : kNormalFlags, 0);
    if (dimmed) sprite->SetAlpha(kDimmedAlpha);
    // The group records the row's x, y and z, from which PlaceRows later places the sprite.
    pRowGroup->Add(sprite, x, y, z, 1024);
}

void ZVHome::BuildList(int tab)
{
    pRowGroup->DeleteSprites(pListLayer);
    const ZVMissionPack* pack = Game()->pMissionPack;
    // A damaged settings file may hold a negative progress: it counts as none.
    const int progress = std::max(Game()->CurrentPilot()->Progress, 0);
    switch (tab) {
    case kTabMissions: {
        const int count = static_cast<int>(pack->Missions.size());
        // With progress 2 of 5 missions, rows 0 and 1 are dimmed, row 2 is lit, the cursor is 2
        // and there are 3 rows. With progress 7, all 5 rows are dimmed and the cursor sits on row
        // 4.
        const int flown = std::min(progress, count);
        for (int i = 0; i < flown; ++i)
            AddRow(pack->Missions[static_cast<size_t>(i)]->Title.c_str(), ListX, i * RowHeight, 0, true);
        MissionRows = flown;
        if (progress < count) {
            AddRow(pack->Missions[static_cast<size_t>(progress)]->Title.c_str(), ListX, progress * RowHeight, 0, false);
            MissionCursor = progress;
            ++MissionRows;
        } else {
            // An empty pack keeps the cursor on row 0 of no rows.
            MissionCursor = std::max(count - 1, 0);
        }
        CursorRow = MissionCursor;
        // Shifts the group so that the cursor's row sits at RowBase.
        pListLayer->SetGroupPos(pRowGroup, 0, RowBase - CursorRow * RowHeight, 0);
        break;
    }
    case kTabMails: {
        const int total = static_cast<int>(pack->Messages.size());
        int count = 0;
        int old = 0;
        for (const auto& message : pack->Messages) {
            // Messages are taken in order: counting stops at the first one whose threshold is
            // above the progress.
            if (message->Threshold > progress) break;
            ++count;
            if (message->Threshold < progress) ++old;
        }
        // Thresholds 0, 0, 1, 3 at progress 1 give count 3 and old 2, so mails 0 and 1 are dimmed
        // and the cursor rests on mail 2. When every mail is old, the last one stays lit.
        if (old == total) --old;
        MailRows = count;
        int row = 0;
        for (int i = 0; i < total; ++i) {
            const ZVMailMessage& message = *pack->Messages[static_cast<size_t>(i)];
            if (message.Threshold > progress) continue;
            const bool dimmed = i < old;
            const int y = row * RowHeight;
            AddRow(message.Subject.c_str(), ListX, y, 100, dimmed);
            AddRow(message.Column2.c_str(), ListX + kMailColumn2, y, 100, dimmed);
            AddRow(message.Column3.c_str(), ListX + kMailColumn3, y, 100, dimmed);
            ++row;
        }
        // The cursor stays on a released mail: none when no mail is released yet.
        MailCursor = std::clamp(old, 0, std::max(count - 1, 0));
        CursorRow = MailCursor;
        break;
    }
    case kTabSecondList: {
        const int count = static_cast<int>(pack->SecondMissions.size());
        for (int i = 0; i < count; ++i) {
            AddRow(pack->SecondMissions[static_cast<size_t>(i)]->Title.c_str(), ListX, i * RowHeight, 0, false);
            // The group was emptied above and each AddRow adds one member, so member i is row i;
            // every row of this list is dimmed.
            pRowGroup->Members[i]->pSprite->SetAlpha(kDimmedAlpha);
        }
        SecondRows = count;
        SecondCursor = 0;
        CursorRow = 0;
        pListLayer->SetGroupPos(pRowGroup, 0, RowBase - CursorRow * RowHeight, 0);
        break;
    }
    default:
        break;
    }
}

void ZVHome::PlaceRows()
{
    // For example, RowBase 40, RowHeight 12 and CursorRow 2 give top 16, so row 2 lands at 16 + 24
    // = 40.
    const int top = RowBase - CursorRow * RowHeight + GlideOffset;
    for (int i = 0; i < pRowGroup->Members.Count(); ++i) {
        const CVGROUPMEMBER* member = pRowGroup->Members[i];
        member->pSprite->SetPos(member->x + pRowGroup->GroupX, top + member->y, member->z);
    }
}

void ZVHome::CursorUp() { MoveCursor(-1); }

void ZVHome::CursorDown() { MoveCursor(1); }

void ZVHome::MoveCursor(int step)
{
    int32_t* cursor = nullptr;
    int rows = 0;
    switch (Tab) {
    case kTabMissions:
        cursor = &MissionCursor;
        rows = MissionRows;
        break;
    case kTabMails:
        cursor = &MailCursor;
        rows = MailRows;
        break;
    case kTabSecondList:
        cursor = &SecondCursor;
        rows = SecondRows;
        break;
    default:
        return;
    }
    // Moves stop at both ends of the list.
    if (*cursor + step < 0 || *cursor + step >= rows) return;
    *cursor += step;
    // CursorRow moves with the tab's own cursor, so PlaceRows follows it.
    CursorRow += step;
    if (Tab == kTabMissions) ShowMissionText();
    if (Tab == kTabMails) ShowMail();
    if (Tab == kTabSecondList) ShowTrainingText();
    // The rows start where they were and glide to their new place.
    GlideOffset = step * RowHeight;
}

void ZVHome::ShowMissionText()
{
    const ZVMissionPack* pack = Game()->pMissionPack;
    pBody->SetVar(L"MISSP", MissionCursor);
    // With an empty pack the cursor is 0 with no mission, and the description is left as it was.
    if (MissionCursor < static_cast<int>(pack->Missions.size()))
        SetNarrowText(L"*MISSION", L"MISSIONDESC",
                      pack->Missions[static_cast<size_t>(MissionCursor)]->Description.c_str());
    pBody->Draw();
}

void ZVHome::ShowTrainingText()
{
    const ZVMissionPack* pack = Game()->pMissionPack;
    pBody->SetVar(L"MISSP", SecondCursor);
    if (SecondCursor < static_cast<int>(pack->SecondMissions.size()))
        SetNarrowText(L"*TRAINING", L"TRAINDESC",
                      pack->SecondMissions[static_cast<size_t>(SecondCursor)]->Description.c_str());
    pBody->Draw();
}

std::wstring ZVHome::MailName(const std::wstring& name)
{
    std::wstring out = name;
    // The first character is kept, and only ASCII capitals after it are lowered: "ACE" becomes
    // "Ace".
    for (size_t i = 1; i < out.size(); ++i) {
        if (out[i] >= L'A' && out[i] <= L'Z') out[i] = static_cast<wchar_t>(out[i] - L'A' + L'a');
    }
    return out;
}

std::wstring ZVHome::FillPlayerName(const std::wstring& text, const std::wstring& name)
{
    std::wstring out = text;
    // The text's [PlayerName] placeholder becomes the given name.
    CvReplaceW(out, L"[PlayerName]", name.c_str());
    return out;
}

void ZVHome::ShowMail()
{
    const ZVMissionPack* pack = Game()->pMissionPack;
    delete pMail;
    pMail = nullptr;
    // A mail opens at its top.
    pMailLayer->SetShift(0, 0);
    // No mail is released yet: the mail list stays empty and no page opens.
    if (MailCursor >= MailRows) {
        pMailLayer->DeleteAllSprites();
        return;
    }
    const ZVMailMessage& message = *pack->Messages[static_cast<size_t>(MailCursor)];
    pMail = new UIMENU(pMailLayer);
    pMail->Load(CvWiden(message.PageFile).c_str());
    const std::wstring name = MailName(Game()->CurrentPilot()->Name);
    // Only the first page's text objects that hold text get the pilot's name.
    if (pMail->Pages.Count() > 0) {
        const UIPAGE* page = pMail->Pages[0];
        for (int i = 0; i < page->Objects.Count(); ++i) {
            UIOBJECT* object = page->Objects[i];
            if (object->Kind != UIKIND_TEXT) continue;
            auto* text = static_cast<UIOBJECT_TEXT*>(object);
            if (!text->Text) continue;
            text->SetText(FillPlayerName(*text->Text, name).c_str());
        }
    }
    pMail->Activate();
    pMail->Draw();
    // The body is redrawn after the mail page.
    pBody->Draw();
}

void ZVHome::ShowTexts()
{
    ShowMissionText();
    ShowMail();
}

void ZVHome::SelectTab()
{
    static const wchar_t* const kTabs[3] = {L"MISSION", L"MESSAGE", L"PINFO"};
    static const wchar_t* const kPages[3] = {L"*MISSION", L"*MESSAGE", L"*PINFO"};
    if (Tab < kTabMissions || Tab > kTabPilot) return;
    for (int i = 0; i < 3; ++i) {
        // The head object of the chosen tab is hidden and the other two are shown.
        if (UIOBJECT* object = pHead->FindObjectOnPage(L"MAIN", kTabs[i])) object->Visible = i == Tab ? 0 : 1;
    }
    SetListMode(Tab);
    // The rebuilt list lights its default row (the progress mission, the newest mail):
    // the body shows that row's text, the one Return or SELECT starts.
    if (Tab == kTabMissions) ShowMissionText();
    if (Tab == kTabMails) ShowMail();
    pBody->SetPage(kPages[Tab]);
    pHead->Draw();
    pBody->Draw();
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the tab now drawn, which takes
    // the input from here on, for whoever drives the program from outside.
    const std::wstring line = L"home: tab " + std::to_wstring(Tab) + L" page " + kPages[Tab] + L"\n";
    OutputDebugStringW(line.c_str());
}
