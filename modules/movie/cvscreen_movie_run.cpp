// The cut-scene screen's tick: the due lines of every timeline, then one step of
// every glide, then the values shown on the sprites.
#include "base/core/cvwndproc.h"
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "modules/movie/cvscreen_movie.h"

#include <string>

namespace {

// Runs one tick of a cut-scene screen: each timeline runs the lines due at its clock and its clock
// moves on by one, then every gliding value steps once and every object pushes its values to its
// sprite. RunKey dispatches a line by verb to RunSet, RunStart, RunEnd or RunBlend and moves the
// timeline's cursor NextKey. Its Flow result tells Tick whether to keep going, stop this timeline
// for the tick, or drop the rest of the tick. Clock and position sums are done in 64 bits and
// wrapped back to 32 by Cut, so 2147483647 + 1 becomes -2147483648.
int32_t Cut(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The gliding value a keyword of SET or BLEND drives (POS and RELPOS drive three).
CVMOVIEVALUE* SingleValue(CVMOVIEOBJECT* object, int32_t keyword)
{
    switch (keyword) {
    case CVMOVIE_ZOOM: return &object->Zoom;
    case CVMOVIE_ROTATE: return &object->Rotate;
    case CVMOVIE_ALPHA: return &object->Alpha;
    case CVMOVIE_PHASE: return &object->Phase;
    // Null for any other keyword; both callers reach it only from cases listing these four
    // keywords, so the result is not null there.
    default: return nullptr;
    }
}

}  // namespace

// Order matters: lines run first so that a SET or BLEND made at this time is in place before the
// step. Ended timelines are removed before stepping, so they neither step nor apply. Apply comes
// last, so sprites show the values after this tick's step.
void CVSCREEN_MOVIE::Tick()
{
    // A stopped screen runs nothing, not even the glides.
    if (!Running) return;
    // walking_ is true only while lines are being run; both exits clear it before RemoveEnded.
    walking_ = true;
    // Timelines started during the walk are appended and run in this tick too.
    for (int i = 0; i < Objects.Count(); ++i) {
        CVMOVIEOBJECT* object = Objects[i];
        // Ended timelines are skipped but stay in the list until RemoveEnded.
        if (object->Ended) continue;
        Flow flow = Flow::Next;
        // Runs every line whose time equals the clock, in order; a NextKey that is negative or
        // past the end means nothing is due.
        while (object->NextKey >= 0 && static_cast<size_t>(object->NextKey) < object->Keys.size()) {
            const CVMOVIEKEY& key = object->Keys[static_cast<size_t>(object->NextKey)];
            if (key.time != object->Time) break;
            flow = RunKey(object, key);
            // TimelineEnded or TickEnded stop this timeline's lines at once; any later lines wait.
            if (flow != Flow::Next) break;
        }
        if (flow == Flow::TickEnded) {
            // The script was replaced or the program is closing: nothing more runs.
            walking_ = false;
            RemoveEnded();
            return;
        }
        // The clock advances only when the walk finished with Next, including when no line was
        // due; an ended timeline keeps its time. Example: at time 7 with lines at 7 and 8, the 7
        // line runs, the clock becomes 8, and the 8 line runs next tick.
        if (flow == Flow::Next) object->Time = Cut(int64_t{object->Time} + 1);
    }
    walking_ = false;
    RemoveEnded();
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->StepValues();
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->Apply();
}

// SET, START and END move the cursor before their handler runs, because a handler may end the tick
// after Load has deleted the timeline, and the cursor must not be touched then.
CVSCREEN_MOVIE::Flow CVSCREEN_MOVIE::RunKey(CVMOVIEOBJECT* object, const CVMOVIEKEY& key)
{
    CVINIKEY* line = key.pKey;
    switch (key.verb) {
    case CVMOVIE_SET:
        ++object->NextKey;
        return RunSet(object, line, key.keyword);
    case CVMOVIE_START:
        ++object->NextKey;
        return RunStart(object, line, key.keyword);
    case CVMOVIE_END:
        ++object->NextKey;
        return RunEnd(object, line, key.keyword);
    case CVMOVIE_FINISH:
        // FINISH leaves the cursor where it is; the timeline is ended and Tick does not advance
        // its clock.
        EndTimeline(object);
        return Flow::TimelineEnded;
    case CVMOVIE_BLEND:
        // The blend reads the clock before the cursor moves; a BLEND with no target line only
        // moves the cursor.
        RunBlend(object, key);
        ++object->NextKey;
        return Flow::Next;
    case CVMOVIE_GOTO:
        // The clock jumps; the cursor goes to the first line after the new time
        // (past the last line when there is none, so that nothing runs again).
        object->Time = CvMovieInt(line, 2, 0);
        object->NextKey = object->SeekTime(object->Time);
        return Flow::Next;
    // These three verbs only change screen state and share the cursor step at the end.
    case CVMOVIE_KILLFOCUS:
        DeleteFocusSprites();
        break;
    case CVMOVIE_INPUTON:
        InputEnabled = 1;
        break;
    case CVMOVIE_INPUTOFF:
        InputEnabled = 0;
        break;
    default:
        break;
    }
    ++object->NextKey;
    return Flow::Next;
}

// Applies one SET line to the object; every branch answers Next, so a SET never ends the timeline
// or the tick.
CVSCREEN_MOVIE::Flow CVSCREEN_MOVIE::RunSet(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword)
{
    switch (keyword) {
    case CVMOVIE_SPRITE: {
        const std::string file = CvMovieText(line, 2, "");
        // The retry prefixes the script's folder: ScriptName "movies\intro.txt" and file "a.spr"
        // give "movies\a.spr"; a ScriptName without any slash gets no retry.
        if (!object->LoadSprite(file.c_str())) {
            // Once more in the script's folder.
            const size_t slash = ScriptName.find_last_of("\\/");
            if (slash != std::string::npos) object->LoadSprite((ScriptName.substr(0, slash + 1) + file).c_str());
        }
        // The kind is set even when both loads fail.
        object->Kind = CVMOVIE_SPRITE;
        object->ControlName = CvMovieText(line, 3, "");
        break;
    }
    case CVMOVIE_SLIDER:
    case CVMOVIE_SLIDER2:
    case CVMOVIE_CHECK:
    case CVMOVIE_BUTTON:
    case CVMOVIE_BUTTON2:
        object->LoadSprite(CvMovieText(line, 2, ""));
        object->ControlName = CvMovieText(line, 3, "");
        object->Kind = keyword;
        // Only BUTTON counts into ButtonCount; BUTTON2 does not.
        if (keyword == CVMOVIE_BUTTON) ++ButtonCount;
        break;
    case CVMOVIE_POS:
        object->PosX.Set(CvMovieInt(line, 2, 0));
        object->PosY.Set(CvMovieInt(line, 3, 0));
        object->PosZ.Set(CvMovieInt(line, 4, 0));
        break;
    case CVMOVIE_RELPOS:
        // Each axis adds the line's offset to the current value, wrapping through Cut: PosX 100
        // and offset -30 give 70.
        object->PosX.Set(Cut(int64_t{object->PosX.Get()} + CvMovieInt(line, 2, 0)));
        object->PosY.Set(Cut(int64_t{object->PosY.Get()} + CvMovieInt(line, 3, 0)));
        object->PosZ.Set(Cut(int64_t{object->PosZ.Get()} + CvMovieInt(line, 4, 0)));
        break;
    case CVMOVIE_ZOOM:
    case CVMOVIE_ROTATE:
    case CVMOVIE_ALPHA:
    case CVMOVIE_PHASE:
        SingleValue(object, keyword)->Set(CvMovieInt(line, 2, 0));
        break;
    case CVMOVIE_AUTOZ:
        object->AutoZ = CvMovieInt(line, 2, 0);
        break;
    case CVMOVIE_MOUSE: {
        const int32_t target = CvMovieInt(line, 2, 0);
        // Only the targets SCRIPT and FILE store the click text; any other target number is
        // ignored.
        if (target == CVMOVIE_SCRIPT) object->ClickScript = CvMovieText(line, 3, "");
        if (target == CVMOVIE_FILE) object->ClickFile = CvMovieText(line, 3, "");
        break;
    }
    case CVMOVIE_EVENT:
        RaiseEvent(CvMovieText(line, 2, ""));
        break;
    default:
        break;
    }
    return Flow::Next;
}

CVSCREEN_MOVIE::Flow CVSCREEN_MOVIE::RunStart(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword)
{
    switch (keyword) {
    case CVMOVIE_ANIM:
        // Without a sprite the animation line does nothing.
        if (object->pSprite) object->pSprite->PlayAnim(CvMovieText(line, 2, ""));
        break;
    case CVMOVIE_TEXT:
    case CVMOVIE_TEXT2: {
        // TEXT uses pFont and TEXT2 uses pFont2; a missing font skips the line.
        CVFONT* font = keyword == CVMOVIE_TEXT ? pFont : pFont2;
        if (!font) break;
        object->SetText(CvWiden(CvMovieText(line, 2, "")).c_str(), CvMovieInt(line, 3, -1), CvMovieInt(line, 4, 999),
                        CvMovieInt(line, 5, 999), font);
        break;
    }
    case CVMOVIE_SCRIPT:
        StartScript(CvMovieText(line, 2, ""));
        break;
    case CVMOVIE_FILE: {
        // Load deletes this timeline and the line: nothing of them is touched after it.
        const std::wstring file = CvWiden(CvMovieText(line, 2, ""));
        Unfocus();
        Load(file.c_str());
        // TickEnded makes Tick return at once without touching object again.
        return Flow::TickEnded;
    }
    case CVMOVIE_SOUND:
        // Sound and music lines are ignored when there is no pSound.
        if (pSound) pSound->PlaySample(CvWiden(CvMovieText(line, 2, "")).c_str(), CvMovieInt(line, 3, 255));
        break;
    case CVMOVIE_MUSIC:
        if (pSound) pSound->PlayMusic(CvWiden(CvMovieText(line, 2, "")).c_str(), CvMovieInt(line, 3, 255));
        break;
    default:
        break;
    }
    return Flow::Next;
}

CVSCREEN_MOVIE::Flow CVSCREEN_MOVIE::RunEnd(CVMOVIEOBJECT* object, CVINIKEY* line, int32_t keyword)
{
    switch (keyword) {
    case CVMOVIE_ANIM:
        if (object->pSprite) object->pSprite->StopAnim();
        break;
    case CVMOVIE_TEXT:
        // Only TEXT clears; an END of TEXT2 falls to default and does nothing.
        object->ClearText();
        break;
    case CVMOVIE_SCRIPT:
        StopScript(CvMovieText(line, 2, ""));
        // StopScript can end this very timeline; TimelineEnded then stops its further lines and
        // keeps its clock.
        if (object->Ended) return Flow::TimelineEnded;
        break;
    case CVMOVIE_FILE:
        // CvPostClose asks the program to close; TickEnded stops the rest of the tick.
        CvPostClose();
        return Flow::TickEnded;
    case CVMOVIE_MUSIC:
        if (pSound) pSound->StopMusic();
        break;
    default:
        break;
    }
    return Flow::Next;
}

// Glides from this line's values to those of the target line that FindBlendTarget finds for the
// same keyword, over as many ticks as their times differ: a blend at 10 with its target at 30
// gives 20 steps.
void CVSCREEN_MOVIE::RunBlend(CVMOVIEOBJECT* object, const CVMOVIEKEY& key)
{
    const CVMOVIEKEY* target = object->FindBlendTarget(key.keyword);
    if (!target) return;
    const int32_t steps = Cut(int64_t{target->time} - object->Time);
    CVINIKEY* from = key.pKey;
    CVINIKEY* to = target->pKey;
    switch (key.keyword) {
    case CVMOVIE_POS:
    case CVMOVIE_RELPOS: {
        CVMOVIEVALUE* values[3] = {&object->PosX, &object->PosY, &object->PosZ};
        for (int i = 0; i < 3; ++i) {
            // RELPOS starts from the current value plus the first line's offset and ends at that
            // start plus the target's offset: PosX 100 with offsets 5 and 20 glides from 105 to
            // 125. POS uses both lines' values as they stand.
            const int32_t base = key.keyword == CVMOVIE_RELPOS ? values[i]->Get() : 0;
            const int32_t start = Cut(int64_t{base} + CvMovieInt(from, 2 + i, 0));
            const int32_t end = key.keyword == CVMOVIE_RELPOS ? Cut(int64_t{start} + CvMovieInt(to, 2 + i, 0))
                                                              : CvMovieInt(to, 2 + i, 0);
            // Set comes first so that the glide starts from the line's value, not from wherever
            // the object was.
            values[i]->Set(start);
            values[i]->BlendTo(end, steps);
        }
        break;
    }
    case CVMOVIE_ZOOM:
    case CVMOVIE_ROTATE:
    case CVMOVIE_ALPHA:
    case CVMOVIE_PHASE: {
        CVMOVIEVALUE* value = SingleValue(object, key.keyword);
        value->Set(CvMovieInt(from, 2, 0));
        value->BlendTo(CvMovieInt(to, 2, 0), steps);
        break;
    }
    default:
        break;
    }
}
