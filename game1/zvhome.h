// The home screen ("Home"): the pilot's base between missions. Three tabs: the
// campaign's missions with the chosen one's description, the mails with the opened
// mail's own page, and the pilot's record with the difficulty buttons. It is built
// from three page sets the mission pack names: the head strip (the tabs), the body
// and the opened mail. The rows of the mission and mail lists are sprites of one
// group that glide to their new place after a cursor move.
#pragma once

#include "base/core/cvscreen.h"

#include <cstdint>
#include <string>

class CVLAYER_SPRITES;
class CVSPRITE;
class CVSPRITEGROUP;
class CVZVGame;
class UIMENU;
class UIOBJECT_TEXT;

class ZVHome : public CVSCREEN {
public:
    // Tabs; the second mission list's mode is used only while the lists are built.
    static constexpr int kTabMissions = 0;
    static constexpr int kTabMails = 1;
    static constexpr int kTabPilot = 2;
    static constexpr int kTabSecondList = 3;
    // The head strip's height: pointer events above it go to the head page set.
    static constexpr int kHeadHeight = 44;

    explicit ZVHome(CVDISPLAY* display);
    ~ZVHome() override;

    // Builds the screen (Create). The screen switch has forgotten the presses of the
    // last visit.
    void Activate(void* param) override;
    void Deactivate() override;
    void Create() override;
    void Release() override;
    void Tick() override;
    // The pointer's release (and its moves while held) acts only on the showing of the
    // tab where it was pressed; any other release still ends the mail's scroll and
    // drops a pressed look.
    int OnStylus(int type, int x, int y, int extra) override;
    // A key's release acts only on the showing of the tab where it was pressed; Up or
    // Down let go ends the mail's scroll on any tab.
    int OnKey(int type, int gameKey, int vk) override;

    void SelectTab();
    void SetListMode(int tab);
    void BuildList(int tab);
    void PlaceRows();
    void CursorUp();
    void CursorDown();
    void ShowMissionText();
    void ShowTrainingText();
    void ShowMail();
    void ShowTexts();
    void StartSelected();
    void OnHeadStylus(int type, int x, int y);
    void OnBodyStylus(int type, int x, int y);
    void SetNumberText(const wchar_t* page, const wchar_t* object, int value);
    void SetNarrowText(const wchar_t* page, const wchar_t* object, const char* text);

    // The pilot's name as a mail shows it: the first character as it is, every
    // further one in lower case.
    static std::wstring MailName(const std::wstring& name);
    // Every "[PlayerName]" of a text replaced by the name.
    static std::wstring FillPlayerName(const std::wstring& text, const std::wstring& name);

    CVWINDOW* pWindow = nullptr;
    CVLAYER_SPRITES* pHeadLayer = nullptr;
    CVLAYER_SPRITES* pBodyLayer = nullptr;
    CVLAYER_SPRITES* pListLayer = nullptr;
    CVLAYER_SPRITES* pMailLayer = nullptr;
    CVSPRITEGROUP* pRowGroup = nullptr;  // owned by the list layer
    CVSPRITE* pListFrame = nullptr;      // MISSMENU's picture, owned by the list layer
    UIMENU* pHead = nullptr;             // owned
    UIMENU* pBody = nullptr;             // owned
    UIMENU* pMail = nullptr;             // owned; null until a mail is shown
    int32_t Tab = kTabMissions;
    int32_t ListX = 0;
    int32_t RowHeight = 0;
    int32_t RowBase = 0;                 // where the cursor row is drawn (list layer coordinates)
    int32_t MailScroll = 0;              // -1, 0 or 1
    int32_t MissionCursor = 0;
    int32_t MailCursor = 0;
    int32_t SecondCursor = 0;
    int32_t CursorRow = 0;
    int32_t MissionRows = 0;
    int32_t MailRows = 0;
    int32_t SecondRows = 0;
    int32_t GlideOffset = 0;             // moves 2 pixels a tick towards 0

private:
    CVZVGame* Game() const;
    // A pointer event for the head strip or the body by its y; a release ends the mail's
    // scroll first. Escape's release comes here as a tap at the body's back button.
    void RouteStylus(int type, int x, int y);
    void MoveCursor(int step);
    // The largest vertical shift of the mail layer: its last line at the window's bottom.
    int MailScrollEnd() const;
    UIOBJECT_TEXT* BodyText(const wchar_t* page, const wchar_t* object) const;
    void SetFaceBasePhase(int phase);
    void ChangeDifficulty(int step);
    void AddRow(const char* text, int x, int y, int z, bool dimmed);
    void AddListPicture(const wchar_t* object, int y);
    void PlayClick();
    bool BodyPageIs(const wchar_t* page) const;
};
