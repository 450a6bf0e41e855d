// The menu's HQ page (page 2): the campaign's briefing room. Entering it switches the
// menu to campaign mode and makes the mission pack anew, lists the mails of the
// active pilot's next campaign mission ("emails.ini", section "MISSION<n>"), typed
// out row by row with their dates, and shows the selected mail's header, sender face
// and text in a reading area that unrolls downwards; the mail can be opened and
// scrolled.
#pragma once

#include "game2/zvtypewritertext.h"

#include <cstdint>
#include <string>

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVMenuScreen;

// One mail of the list. Every text is whole (no slot cuts it).
struct ZVMailSlot {
    std::wstring Sender;  // the From text up to its first '<' (all of it without one)
    std::wstring From, To, Subject, Date, Body;
    void Clear() { *this = ZVMailSlot(); }
};

class ZVHQPage {
public:
    static constexpr int kSlots = 5;
    // The bar and the arrow stand this far above a row or label.
    static constexpr int kBarOffset = 4;
    // Alpha of the reading area while the mail is closed and open.
    static constexpr int kDimmedAlpha = 6, kOpenAlpha = 32;
    // Height the reading area unrolls from.
    static constexpr int kRevealStart = 4;

    explicit ZVHQPage(ZVMenuScreen& menu);
    ~ZVHQPage();
    ZVHQPage(const ZVHQPage&) = delete;
    ZVHQPage& operator=(const ZVHQPage&) = delete;

    // Reads [HQ] of "ui\menu_layout.ini" and builds the list layer (background,
    // title, selection bar, arrow, labels, scroll arrows) and the reading layer.
    void Init();
    // Campaign mode, a new pack, the mails of the active pilot's next mission.
    void Enter();
    // Deletes the rows' sprites and the bodies, empties the reading layer and takes
    // the page's layers (and the frame's text layer) out of the window.
    void Leave();
    void Tick();
    int Pointer(int type, int x, int y);
    int Key(int type, int gameKey, int vk);

    // The source, each byte widened, with every '%' replaced by the pilot's name with
    // A-Z lowered: as it is directly after '<' (an address), else with a first
    // letter a-z made a capital.
    static std::wstring ExpandMailText(const char* source, const std::string& pilotName);
    // Builds the reading area for Selected (dimmed, unrolling from 4).
    void ShowMail();
    // A header line "<label> <text>" at header row `row`.
    void AddMailHeader(int row, const wchar_t* label, const std::wstring& text);
    void OpenMail();
    void CloseMail();
    // y of mail row i (its subject and date).
    int RowY(int i) const;
    // Height of the selected mail's body sprite (0 without one).
    int BodyHeight() const;

    // Layout [HQ].
    int hq_sel_dy = 0, hq_arrow_x = 0, hq_butt_x = 0, hq_butt_xx = 0, hq_butt_y = 0, hq_butt_dy = 0,
        hq_area_x = 0, hq_area_y = 0, hq_area_sx = 0, hq_area_sy = 0, hq_area_dy = 0, hq_area_startrow = 0,
        hq_enter_x = 0, hq_enter_y = 0, hq_ok_x = 0, hq_ok_y = 0, hq_down_x = 0, hq_down_y = 0, hq_up_x = 0,
        hq_up_y = 0;

    ZVMailSlot Mails[kSlots];
    CVLAYER_SPRITES* pListLayer = nullptr;  // owned
    CVLAYER_SPRITES* pReadLayer = nullptr;  // owned
    CVSPRITE* pSelectionBar = nullptr;
    CVSPRITE* pArrow = nullptr;
    CVSPRITE* pEnterLabel = nullptr;
    CVSPRITE* pOkLabel = nullptr;
    CVSPRITE* pDownArrow = nullptr;
    CVSPRITE* pUpArrow = nullptr;
    ZVTypewriterText Subjects[kSlots];
    CVSPRITE* SubjectSprites[kSlots] = {};
    CVSPRITE* DateSprites[kSlots] = {};
    CVSPRITE* pBody = nullptr;  // in the reading layer
    CVSPRITE* pFace = nullptr;  // in the reading layer
    int32_t MailCount = 0;
    int32_t Selected = 0;
    int32_t SelectionTargetY = 0;
    uint32_t Reading = 0;
    float ScrollY = 0.0f;
    float ScrollPending = 0.0f;
    float ScrollStep = 0.0f;
    int32_t RevealHeight = kRevealStart;
    // Named on the debug channel once per entry and opening: "hq: mission M, N mails"
    // when the list is typed out and the reading area unrolled, "hq: mail N open"
    // when an opened mail stands whole.
    bool ListReported = false;
    bool OpenReported = false;

private:
    void LoadMails();
    void ReportShown();
    void SelectRow(int i);
    void PlaceBar(int y);
    void StartScroll(float direction);
    ZVMenuScreen& menu_;
};

}  // namespace game2
