/*
 * Runs the cut-scene screen's script life cycle and the name lookups its owner uses. Load clears
 * focus, timelines and layer sprites, and loads the localised or plain script with the keyword
 * table installed. It then starts section MAIN and preloads every sprite named by a SET SPRITE
 * line. Timelines live in Objects. While walking_ is set, EndTimeline only marks a timeline, and
 * RemoveEnded later drops the marked ones while keeping the focus index and button count in step.
 * The value, text and hit helpers act on the first timeline that has not ended and whose
 * ControlName matches.
 */
#include "modules/movie/cvscreen_movie.h"

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uilangname.h"

#include <strings.h>

#include <string>

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    // Only the low byte of each character is kept: L'A' gives 'A'.
    for (wchar_t c : text) narrow += static_cast<char>(c & 0xFF);
    return narrow;
}

}  // namespace

CVSCREEN_MOVIE::CVSCREEN_MOVIE(CVDISPLAY* display, const char* name) : CVSCREEN(display, name) {}

CVSCREEN_MOVIE::~CVSCREEN_MOVIE()
{
    // StopAll already unfocuses, so the Unfocus inside DeleteFocusSprites finds nothing attached.
    StopAll();
    DeleteFocusSprites();
}

std::wstring CVSCREEN_MOVIE::LocalisedName(const wchar_t* name) const
{
    return UiLocalisedName(name ? name : L"test.cut", Language);
}

void CVSCREEN_MOVIE::DeleteFocusSprites()
{
    Unfocus();
    for (int i = 0; i < CVMOVIEFOCUS_COUNT; ++i) {
        CVSPRITE* frame = FocusSprites[i];
        if (!frame) continue;
        // One sprite may serve several kinds: it is deleted once.
        for (int j = i; j < CVMOVIEFOCUS_COUNT; ++j) {
            if (FocusSprites[j] == frame) FocusSprites[j] = nullptr;
        }
        // A frame still in a layer is removed through the screen's layer, and a detached frame is
        // deleted directly.
        if (frame->pLayer && pLayer) {
            pLayer->DeleteSprite(frame);
        } else {
            delete frame;
        }
    }
    pFocusSprite = nullptr;
    FocusIndex = -1;
}

int CVSCREEN_MOVIE::Load(const wchar_t* name)
{
    // The name may belong to what this load frees (a line of the running script,
    // a timeline's click target): it is copied first.
    const std::wstring given = name ? name : L"test.cut";
    // Running is cleared while the old state is torn down and set again before the new script
    // loads.
    Running = 0;
    InputEnabled = 0;
    DeleteFocusSprites();
    Running = 1;
    ButtonCount = 0;
    SelectedButton = -1;
    ButtonDown = 0;
    FirstButton = 0;
    warnedCap_ = false;
    // Deleting the timelines removes their sprites, and any sprites left in the layer are then
    // deleted as well.
    Objects.RemoveAll();
    if (pLayer) pLayer->DeleteAllSprites();
    Script.Clear();
    // The table must be installed before Script.Load so the reader can turn the script's words
    // into the CVMOVIE ids.
    Script.SetFlagTable(CvMovieKeywords);
    const std::wstring localised = UiLocalisedName(given, Language);
    // The localised name is tried first and the given name second, and when neither loads, 0 is
    // answered with no timeline started.
    if (!Script.Load(localised.c_str()) && !Script.Load(given.c_str())) return 0;
    ScriptName = Narrow(given);
    // Events are cleared only after a successful load, so a failed load keeps the events raised
    // earlier.
    Events.clear();
    StartScript("MAIN");
    PreloadSprites();
    return 1;
}

int CVSCREEN_MOVIE::LoadA(const char* name)
{
    if (!name) return Load(nullptr);
    return Load(CvWiden(name).c_str());
}

int CVSCREEN_MOVIE::TakeEvent(const char* name)
{
    if (!name) return 0;
    for (size_t i = 0; i < Events.size(); ++i) {
        if (Events[i] == name) {
            // Only the first match is removed, so an event raised twice answers 1 to two calls.
            Events.erase(Events.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    }
    return 0;
}

void CVSCREEN_MOVIE::RaiseEvent(const char* name) { Events.emplace_back(name ? name : ""); }

void CVSCREEN_MOVIE::Deactivate() { StopAll(); }

void CVSCREEN_MOVIE::StartScript(const char* section)
{
    // A full list refuses new timelines, and the warning shows once per load because Load resets
    // warnedCap_.
    if (Objects.Count() >= CVMOVIE_MAX_TIMELINES) {
        if (!warnedCap_) CV_WARNING(L"Objects.Count() < CVMOVIE_MAX_TIMELINES", L"Too many running timelines.");
        warnedCap_ = true;
        return;
    }
    Objects.Add(new CVMOVIEOBJECT(section, pLayer, pFont, &Script, pFont2));
}

void CVSCREEN_MOVIE::StopScript(const char* section)
{
    if (!section) return;
    for (int i = 0; i < Objects.Count(); ++i) {
        CVMOVIEOBJECT* object = Objects[i];
        // Names compare without case, and only the first running timeline with that name is ended.
        if (!object->Ended && strcasecmp(object->Name.c_str(), section) == 0) {
            EndTimeline(object);
            return;
        }
    }
}

void CVSCREEN_MOVIE::EndTimeline(CVMOVIEOBJECT* object)
{
    object->Ended = 1;
    // During the walk, the object is only marked, so the walk's indexes stay valid, and otherwise
    // it is removed at once.
    if (!walking_) RemoveEnded();
}

void CVSCREEN_MOVIE::RemoveAt(int index)
{
    // Removing an entry shifts later entries down by one, so focus behind it follows: focus 5 with
    // entry 2 removed becomes 4.
    if (FocusIndex == index) {
        Unfocus();
    } else if (FocusIndex > index) {
        --FocusIndex;
    }
    // Only CVMOVIE_BUTTON counts toward ButtonCount, the same kind that NthButton counts.
    if (Objects[index]->Kind == CVMOVIE_BUTTON) --ButtonCount;
    Objects.Delete(index);
}

void CVSCREEN_MOVIE::RemoveEnded()
{
    // The walk runs backwards, so a removal never skips the entry that moves into the freed slot.
    for (int i = Objects.Count() - 1; i >= 0; --i) {
        if (Objects[i]->Ended) RemoveAt(i);
    }
}

void CVSCREEN_MOVIE::StopAll()
{
    Unfocus();
    Objects.RemoveAll();
    Events.clear();
    ButtonCount = 0;
}

void CVSCREEN_MOVIE::PreloadSprites()
{
    if (!pLayer) return;
    for (int g = 0; g < Script.Groups.Count(); ++g) {
        const CVINIGROUP* group = Script.Groups[g];
        for (int b = 0; b < group->Blocks.Count(); ++b) {
            const CVINIBLOCK* block = group->Blocks[b];
            for (int k = 0; k < block->Keys.Count(); ++k) {
                CVINIKEY* line = block->Keys[k];
                // Only SET SPRITE lines are read, and their value 2 is the sprite file.
                if (CvMovieInt(line, 0, 0) != CVMOVIE_SET || CvMovieInt(line, 1, 0) != CVMOVIE_SPRITE) continue;
                if (const char* file = CvMovieText(line, 2, nullptr)) pLayer->PreloadSprite(CvWiden(file).c_str());
            }
        }
    }
}

CVMOVIEOBJECT* CVSCREEN_MOVIE::FindObject(const char* name) const
{
    const int index = FindObjectIndex(name);
    return index < 0 ? nullptr : Objects[index];
}

int CVSCREEN_MOVIE::FindObjectIndex(const char* name) const
{
    if (!name) return -1;
    for (int i = 0; i < Objects.Count(); ++i) {
        // The name match is exact and case-sensitive, and ended timelines are skipped.
        if (!Objects[i]->Ended && Objects[i]->ControlName == name) return i;
    }
    return -1;
}

int CVSCREEN_MOVIE::GetValue(const char* name) const
{
    const CVMOVIEOBJECT* object = FindObject(name);
    // The answer is -1 when no running control has that name.
    return object ? object->Value : -1;
}

void CVSCREEN_MOVIE::SetValue(const char* name, int value)
{
    if (CVMOVIEOBJECT* object = FindObject(name)) {
        object->SetSpritePhase(value);
        object->Value = value;
    }
}

void CVSCREEN_MOVIE::SetSliderValue(const char* name, int value)
{
    CVMOVIEOBJECT* object = FindObject(name);
    if (!object || !object->pSprite) return;
    // Value is read back from the sprite, which may refuse a phase, so Value keeps the phase
    // actually shown.
    object->SetSpritePhase(value);
    object->Value = object->ShownPhase();
}

void CVSCREEN_MOVIE::SetObjectText(const char* name, const char* text, int32_t colour, CVFONT* font)
{
    if (CVMOVIEOBJECT* object = FindObject(name)) object->SetText(CvWiden(text).c_str(), colour, 999, 999, font);
}

void CVSCREEN_MOVIE::SetObjectNumber(const char* name, int n, CVFONT* font)
{
    // 0xFFFFFF keeps the number opaque and TextColor unchanged.
    SetObjectText(name, std::to_string(n).c_str(), 0xFFFFFF, font);
}

void CVSCREEN_MOVIE::ClearObjectText(const char* name)
{
    if (CVMOVIEOBJECT* object = FindObject(name)) object->ClearText();
}

int CVSCREEN_MOVIE::HitObject(const char* name, int x, int y) const
{
    const CVMOVIEOBJECT* object = FindObject(name);
    return object && object->Holds(x, y) ? 1 : 0;
}

int CVSCREEN_MOVIE::GetSliderKnob(const char* name, int* x, int* y) const
{
    const CVMOVIEOBJECT* object = FindObject(name);
    if (!object || !object->pSprite) return 0;
    int64_t left, top;
    object->Corner(&left, &top);
    const int32_t count = object->PhaseCount();
    // The knob point is the right end of the shown phase's slot, less 2. Width 100 with 5 phases
    // gives stride 20, so phase 2 puts x at left+58 and y at top+3. Without phases the stride is
    // 0.
    const int64_t stride = count > 0 ? object->pSprite->SizeX / count : 0;
    if (x) *x = static_cast<int32_t>(static_cast<uint32_t>(left + stride * (int64_t{object->ShownPhase()} + 1) - 2));
    if (y) *y = static_cast<int32_t>(static_cast<uint32_t>(top + 3));
    return 1;
}

void CVSCREEN_MOVIE::SetLanguage(const wchar_t* code)
{
    int i = 0;
    // At most two characters are copied and the rest is zero-filled, so Language always ends in a
    // terminator: "deu" becomes "de".
    for (; code && i < 2 && code[i]; ++i) Language[i] = code[i];
    for (; i < 3; ++i) Language[i] = 0;
}

void CVSCREEN_MOVIE::GetLanguage(wchar_t* out) const
{
    if (!out) return;
    for (int i = 0; i < 3; ++i) out[i] = Language[i];
}
