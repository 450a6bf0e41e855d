// The cut-scene screen: a screen that plays a timeline script (.cut) of sprites,
// texts, sounds, music and controls into a sprite layer that its subclass
// provides, and raises named events that the subclass polls. Each section of the
// script is a timeline; "MAIN" starts when the script loads, the others when a
// line starts them. The game frame derives from it.
//
// What a subclass provides: pLayer before Load or Tick (it runs Deactivate before
// it deletes the layer's window, and then clears pLayer); optionally pSound,
// pFont (TEXT), pFont2 (TEXT2 and the captions of sliders and check boxes) and the
// five FocusSprites, which the screen owns from then on (after every Load, which
// deletes them).
#pragma once

#include "base/core/cvscreen.h"
#include "base/libc/listof.h"
#include "base/tools/cviniread.h"
#include "modules/movie/cvmovieobject.h"

#include <cstdint>
#include <string>
#include <vector>

class CVDISPLAY;
class CVFONT;
class CVLAYER_SPRITES;
class CVSOUND;
class CVSPRITE;

// Focus frames, by the kind of the focused control.
enum CVMOVIEFOCUS : int {
    CVMOVIEFOCUS_BUTTON = 0,
    CVMOVIEFOCUS_BUTTON2 = 1,
    CVMOVIEFOCUS_CHECK = 2,
    CVMOVIEFOCUS_SLIDER = 3,
    CVMOVIEFOCUS_SLIDER2 = 4,
    CVMOVIEFOCUS_COUNT = 5,
};

// The most timelines that run at once: a START SCRIPT beyond it does nothing
// (a section that starts itself at time 0 would otherwise start timelines for ever).
constexpr int CVMOVIE_MAX_TIMELINES = 1000;

class CVSCREEN_MOVIE : public CVSCREEN {
public:
    // No layer, script or timelines; language "en".
    CVSCREEN_MOVIE(CVDISPLAY* display, const char* name);
    // Stops every timeline and deletes the focus frames.
    ~CVSCREEN_MOVIE() override;

    // Loads a script and starts its "MAIN" (fatal "pGroup" without one): the focus
    // frames, the timelines and every sprite of the layer are deleted first;
    // "<base>_<language><extension>" is tried before the name (null: "test.cut").
    // Answers 1, or 0 when neither file exists (nothing runs then).
    int Load(const wchar_t* name);
    int LoadA(const char* name);
    // Answers 1 and takes the event out of the list when one of exactly this name
    // was raised, else 0.
    int TakeEvent(const char* name);
    // Adds an event to the list, as SET EVENT does.
    void RaiseEvent(const char* name);
    // The name Load tries first.
    std::wstring LocalisedName(const wchar_t* name) const;

    // Deactivate stops every timeline (and takes the focus frame out of the layer).
    void Deactivate() override;
    // Runs the due lines of every timeline, steps every glide and shows the values.
    void Tick() override;
    int OnStylus(int type, int x, int y, int extra) override;
    int OnKey(int type, int gameKey, int vk) override;

    // A new timeline of the section (fatal "pGroup" when it does not exist);
    // nothing, with a warning, when CVMOVIE_MAX_TIMELINES run.
    void StartScript(const char* section);
    // Ends the first running timeline of the section (without case).
    void StopScript(const char* section);
    // Ends every timeline and drops every raised event.
    void StopAll();
    // Every sprite a SET SPRITE line names goes through the sprite stock.
    void PreloadSprites();

    // Controls, found by their control name (case matters).
    CVMOVIEOBJECT* FindObject(const char* name) const;
    int FindObjectIndex(const char* name) const;
    int GetValue(const char* name) const;
    void SetValue(const char* name, int value);
    void SetSliderValue(const char* name, int value);
    void SetObjectText(const char* name, const char* text, int32_t colour, CVFONT* font);
    void SetObjectNumber(const char* name, int n, CVFONT* font);
    void ClearObjectText(const char* name);
    // The point lies on the sprite rectangle of the named control (edges included).
    int HitObject(const char* name, int x, int y) const;
    // Where a slider's knob is drawn; 0 when the named control has no sprite.
    int GetSliderKnob(const char* name, int* x, int* y) const;

    // The focus frame.
    int Focus(int index);
    void Unfocus();
    void FocusNext();
    void FocusPrev();
    void FocusByName(const char* name);
    // Deletes the five frames (through the layer when it holds one).
    void DeleteFocusSprites();

    // Key selection among the BUTTON timelines (n counts them in list order).
    void SelectButton(int n, int on);
    void NextButton();
    void PrevButton();
    void SetButtonIndex(int n) { SelectedButton = n - 1; }
    std::string GetSelectedButtonCommand() const;

    // The topmost object under the point and its SET MOUSE targets.
    CVMOVIEOBJECT* ObjectAt(int x, int y) const;
    int ClickFile(int x, int y);
    int ClickScript(int x, int y);

    int IsScript(const char* name) const { return name && ScriptName == name ? 1 : 0; }
    void SetLanguage(const wchar_t* code);
    void GetLanguage(wchar_t* out) const;

    CVINIREAD Script;
    CVLAYER_SPRITES* pLayer = nullptr;  // not owned
    LISTOF<CVMOVIEOBJECT*> Objects;     // owning, in start order
    CVSOUND* pSound = nullptr;          // not owned
    CVFONT* pFont = nullptr;            // not owned
    CVFONT* pFont2 = nullptr;           // not owned
    std::string ScriptName;
    std::vector<std::string> Events;
    CVSPRITE* pFocusSprite = nullptr;  // the frame shown, one of FocusSprites
    CVSPRITE* FocusSprites[CVMOVIEFOCUS_COUNT] = {};  // owned
    int32_t FocusIndex = -1;
    int32_t Running = 0;
    int32_t InputEnabled = 0;  // INPUTON / INPUTOFF; nothing reads it
    wchar_t Language[3] = {L'e', L'n', 0};
    int32_t SelectedButton = -1;
    int32_t ButtonCount = 0;
    int32_t FirstButton = 0;
    int32_t ButtonDown = 0;

private:
    // How a line leaves the walk over the timelines.
    enum class Flow { Next, TimelineEnded, TickEnded };

    Flow RunKey(CVMOVIEOBJECT* object, const CVMOVIEKEY& key);
    Flow RunSet(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword);
    Flow RunStart(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword);
    Flow RunEnd(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword);
    void RunBlend(CVMOVIEOBJECT* object, const CVMOVIEKEY& key);
    // Marks a timeline ended; outside the walk it is removed at once.
    void EndTimeline(CVMOVIEOBJECT* object);
    // Deletes the ended timelines; the focus index follows.
    void RemoveEnded();
    void RemoveAt(int index);
    CVMOVIEOBJECT* NthButton(int n) const;
    void ToggleCheck(CVMOVIEOBJECT* object);
    void SetSliderFromPoint(CVMOVIEOBJECT* object, int x);

    bool walking_ = false;
    bool warnedCap_ = false;
};
