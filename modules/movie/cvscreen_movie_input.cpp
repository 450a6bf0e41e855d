// The cut-scene screen's controls: pointer and keys, the focus frame, the key
// selection of buttons and the objects under a point.
#include "base/libc/cverror.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/movie/cvscreen_movie.h"

#include <algorithm>
#include <string>

namespace {

// Maps a control kind to its focus frame, and every other kind gets the SLIDER2 frame.
int FrameFor(int32_t kind)
{
    switch (kind) {
    case CVMOVIE_BUTTON: return CVMOVIEFOCUS_BUTTON;
    case CVMOVIE_BUTTON2: return CVMOVIEFOCUS_BUTTON2;
    case CVMOVIE_CHECK: return CVMOVIEFOCUS_CHECK;
    case CVMOVIE_SLIDER: return CVMOVIEFOCUS_SLIDER;
    default: return CVMOVIEFOCUS_SLIDER2;
    }
}

}  // namespace

void CVSCREEN_MOVIE::ToggleCheck(CVMOVIEOBJECT* object)
{
    // The new state comes from the phase the sprite shows, not from Value, and both agree
    // afterwards.
    const int32_t value = object->ShownPhase() == 0 ? 1 : 0;
    object->SetSpritePhase(value);
    object->Value = value;
}

void CVSCREEN_MOVIE::SetSliderFromPoint(CVMOVIEOBJECT* object, int x)
{
    int64_t left, top;
    object->Corner(&left, &top);
    const int64_t count = object->PhaseCount();
    const int64_t width = object->pSprite ? object->pSprite->SizeX : 0;
    // A picture without phases or width gives 0; a phase equal to the count is
    // ignored by the sprite.
    const int64_t value = count > 0 && width > 0 ? std::clamp((x - left) * count / width, int64_t{0}, count) : 0;
    object->Value = static_cast<int32_t>(value);
    object->SetSpritePhase(object->Value);
}

int CVSCREEN_MOVIE::OnStylus(int type, int x, int y, int)
{
    // While a button is held, the held one is the first CVMOVIE_BUTTON showing phase 1. Moving off
    // it restores phase 0 and ends the hold.
    if (type == CV_STYLUS_MOVE && ButtonDown) {
        CVMOVIEOBJECT* pressed = nullptr;
        for (int i = 0; i < Objects.Count() && !pressed; ++i) {
            CVMOVIEOBJECT* object = Objects[i];
            if (object->Kind == CVMOVIE_BUTTON && object->pSprite && object->ShownPhase() == 1) pressed = object;
        }
        if (!pressed) {
            ButtonDown = 0;
        } else if (!HitObject(pressed->ControlName.c_str(), x, y)) {
            pressed->SetSpritePhase(0);
            ButtonDown = 0;
        }
    } else if (type == CV_STYLUS_DOWN) {
        // A press anywhere first releases the key-selected button.
        SelectButton(SelectedButton, 0);
        int candidate = -1;
        for (int i = 0; i < Objects.Count(); ++i) {
            CVMOVIEOBJECT* object = Objects[i];
            if (!object->pSprite || !HitObject(object->ControlName.c_str(), x, y)) continue;
            candidate = i;
            // The last object hit is taken unless a button is hit, and a button ends the search at
            // once.
            if (object->IsButton()) break;
        }
        if (candidate >= 0) {
            CVMOVIEOBJECT* object = Objects[candidate];
            if (object->IsButton()) {
                // Buttons flip between phases 0 and 1 on press and flip again on release below.
                object->Value = 1 - object->ShownPhase();
                object->SetSpritePhase(object->Value);
                Focus(candidate);
                ButtonDown = 1;
            } else if (object->Kind == CVMOVIE_CHECK) {
                ToggleCheck(object);
                Focus(candidate);
            } else if (object->Kind == CVMOVIE_SLIDER || object->Kind == CVMOVIE_SLIDER2) {
                SetSliderFromPoint(object, x);
                Focus(candidate);
            }
        }
    } else if (type == CV_STYLUS_UP) {
        // Every button under the release point flips, whether or not it was the one pressed.
        for (int i = 0; i < Objects.Count(); ++i) {
            CVMOVIEOBJECT* object = Objects[i];
            if (!object->IsButton() || !object->pSprite || !HitObject(object->ControlName.c_str(), x, y)) continue;
            object->Value = 1 - object->ShownPhase();
            object->SetSpritePhase(object->Value);
        }
        ButtonDown = 0;
    }
    return 1;
}

int CVSCREEN_MOVIE::OnKey(int type, int gameKey, int)
{
    // Only key presses act, but every key event is still answered with 1.
    if (type != CV_KEY_DOWN) return 1;
    if (gameKey == CV_GAMEKEY_DOWN) FocusNext();
    if (gameKey == CV_GAMEKEY_UP) FocusPrev();
    // Return, left and right act only on a focused object.
    if (FocusIndex < 0 || FocusIndex >= Objects.Count()) return 1;
    CVMOVIEOBJECT* object = Objects[FocusIndex];
    if (gameKey == CV_GAMEKEY_RETURN && object->Kind == CVMOVIE_CHECK) {
        // Return flips a check box by its Value, while a tap flips it by its shown phase.
        object->Value = 1 - object->Value;
        object->SetSpritePhase(object->Value);
    }
    if (object->Kind == CVMOVIE_SLIDER || object->Kind == CVMOVIE_SLIDER2) {
        if (gameKey == CV_GAMEKEY_LEFT && object->Value > 0) SetSliderValue(object->ControlName.c_str(), object->Value - 1);
        // Right stops at the last phase, and the 64-bit compare keeps PhaseCount()-1 from
        // wrapping: a slider without phases gives -1 and never moves.
        if (gameKey == CV_GAMEKEY_RIGHT && int64_t{object->Value} < int64_t{object->PhaseCount()} - 1) {
            SetSliderValue(object->ControlName.c_str(), object->Value + 1);
        }
    }
    return 1;
}

int CVSCREEN_MOVIE::Focus(int index)
{
    // Focus needs every frame kind and a layer, and with any of them missing nothing is focused.
    for (CVSPRITE* frame : FocusSprites) {
        if (!frame || !pLayer) {
            Unfocus();
            return 0;
        }
    }
    if (index < 0 || index >= Objects.Count()) {
        CvDebugMessage("No focus object");
        Unfocus();
        return 0;
    }
    CVMOVIEOBJECT* object = Objects[index];
    if (!object->IsControl() || !object->pSprite) {
        Unfocus();
        return 0;
    }
    // The old frame leaves the layer before the new one is added, and the two may be the same
    // sprite.
    if (pFocusSprite && pFocusSprite->pLayer) pLayer->DetachSprite(pFocusSprite);
    FocusIndex = index;
    pFocusSprite = FocusSprites[FrameFor(object->Kind)];
    // The frame is placed at the control sprite's position with z 1000.
    pLayer->AddSprite(pFocusSprite, object->pSprite->PosX, object->pSprite->PosY, 1000, 0, 0, 0);
    return 1;
}

void CVSCREEN_MOVIE::Unfocus()
{
    // The frame leaves the layer and stays the screen's.
    if (pFocusSprite && pFocusSprite->pLayer && pLayer) pLayer->DetachSprite(pFocusSprite);
    pFocusSprite = nullptr;
    FocusIndex = -1;
}

void CVSCREEN_MOVIE::FocusNext()
{
    // Each failed Focus call unfocuses, so the old frame is gone when no control accepts focus.
    const int old = FocusIndex;
    const int last = Objects.Count() - 1;
    // Without focus, or with focus on entry 0, the search runs from entry 1 to the end. Otherwise
    // it runs to the end and then wraps from 0 up to the old entry.
    if (old <= 0) {
        for (int i = 1; i <= last; ++i)
            if (Focus(i)) return;
        return;
    }
    for (int i = old + 1; i <= last; ++i)
        if (Focus(i)) return;
    for (int i = 0; i <= old; ++i)
        if (Focus(i)) return;
}

void CVSCREEN_MOVIE::FocusPrev()
{
    const int old = FocusIndex;
    const int last = Objects.Count() - 1;
    // Without focus, the search starts at the last entry.
    if (old < 0) {
        for (int i = last; i >= 0; --i)
            if (Focus(i)) return;
        return;
    }
    for (int i = old - 1; i >= 0; --i)
        if (Focus(i)) return;
    for (int i = last; i >= 0 && i >= FocusIndex; --i)
        if (Focus(i)) return;
}

void CVSCREEN_MOVIE::FocusByName(const char* name)
{
    Unfocus();
    Focus(FindObjectIndex(name));
}

CVMOVIEOBJECT* CVSCREEN_MOVIE::NthButton(int n) const
{
    if (n < 0) return nullptr;
    for (int i = 0; i < Objects.Count(); ++i) {
        if (Objects[i]->Kind != CVMOVIE_BUTTON) continue;
        // n counts only CVMOVIE_BUTTON entries in list order, so n 1 is the second such button and
        // BUTTON2 entries are skipped.
        if (n-- == 0) return Objects[i];
    }
    return nullptr;
}

void CVSCREEN_MOVIE::SelectButton(int n, int on)
{
    CVMOVIEOBJECT* button = NthButton(n);
    if (!button) return;
    button->SetSpritePhase(on ? 1 : 0);
    // ButtonDown follows the last call: on sets it and off clears it.
    ButtonDown = on != 0;
}

void CVSCREEN_MOVIE::NextButton()
{
    if (SelectedButton == -1) {
        // The first call only selects FirstButton. Later calls release the current button and move
        // on, wrapping at ButtonCount: with 3 buttons, 2 goes to 0.
        SelectedButton = FirstButton;
    } else {
        SelectButton(SelectedButton, 0);
        SelectedButton = SelectedButton + 1 >= ButtonCount ? 0 : SelectedButton + 1;
    }
    SelectButton(SelectedButton, 1);
}

void CVSCREEN_MOVIE::PrevButton()
{
    if (SelectedButton == -1) {
        SelectedButton = FirstButton;
    } else {
        SelectButton(SelectedButton, 0);
        // Going backwards, 0 wraps to ButtonCount-1.
        SelectedButton = SelectedButton - 1 < 0 ? ButtonCount - 1 : SelectedButton - 1;
    }
    SelectButton(SelectedButton, 1);
}

std::string CVSCREEN_MOVIE::GetSelectedButtonCommand() const
{
    const CVMOVIEOBJECT* button = NthButton(SelectedButton);
    // The command is the button's control name, and it is empty when no button is selected.
    return button ? button->ControlName : std::string();
}

CVMOVIEOBJECT* CVSCREEN_MOVIE::ObjectAt(int x, int y) const
{
    CVMOVIEOBJECT* found = nullptr;
    for (int i = 0; i < Objects.Count(); ++i) {
        CVMOVIEOBJECT* object = Objects[i];
        if (object->Ended || !object->Holds(x, y)) continue;
        // Among overlapping live objects, the greatest depth wins, and on equal depth the later
        // entry wins.
        if (!found || object->PosZ.Get() >= found->PosZ.Get()) found = object;
    }
    return found;
}

int CVSCREEN_MOVIE::ClickFile(int x, int y)
{
    const CVMOVIEOBJECT* object = ObjectAt(x, y);
    if (!object || object->ClickFile.empty()) return 0;
    // Load deletes the object and its name: the name is copied first.
    const std::string file = object->ClickFile;
    LoadA(file.c_str());
    return 1;
}

int CVSCREEN_MOVIE::ClickScript(int x, int y)
{
    const CVMOVIEOBJECT* object = ObjectAt(x, y);
    if (!object || object->ClickScript.empty()) return 0;
    // The section is copied before StartScript adds to Objects.
    const std::string section = object->ClickScript;
    StartScript(section.c_str());
    return 1;
}
