/*
 * Keeps one module-wide watch record and one list of check rows for the scripted-all run.
 * ScriptedAllWatchStart resets the record. ScriptedAllWatchTick reads the battle screen and its
 * scene on each call and adds what it finds to the record, but does so only once per new scene
 * frame. ScriptedAllBook adds a verdict to the rows and prints it. ScriptedAllTable and
 * ScriptedAllFailures read those rows back. The record is only written while the watch is on, and
 * Stop leaves it readable.
 */
#include "tools/game2probe/scriptedallwatch.h"

#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattle.h"
#include "game2/zvscene.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>

namespace dmtools {

namespace {

struct Watch {
    bool on = false;
    // Starts at -1 so the first tick always counts as a new frame.
    int64_t lastFrame = -1;
    bool fading = false;  // a package notice was showing at the last look
    ScriptedAllSeen seen;
};

// Start replaces this whole struct, so nothing seen on one flight carries over to the next.
Watch gWatch;
std::vector<ScriptedAllRow> gRows;

std::string SongNow(const game2::ZVBattle& battle)
{
    const CVSOUND* sound = battle.Sound();
    // Returns "-" when there is no sound, no module or no music name, which matches the "none"
    // marker kept in songs.
    if (!sound || !sound->GetModule() || !sound->GetMusicName()) return "-";
    std::string name;
    for (const wchar_t* c = sound->GetMusicName(); *c; ++c) name += static_cast<char>(*c);
    return name;
}

}  // namespace

void ScriptedAllWatchStart()
{
    gWatch = Watch{};
    gWatch.on = true;
}

void ScriptedAllWatchStop() { gWatch.on = false; }

const ScriptedAllSeen& ScriptedAllSeenNow() { return gWatch.seen; }

void ScriptedAllWatchTick()
{
    game2::ZVBattle* battle = FlightBattle();
    game2::ZVScene* scene = FlightScene();
    if (!gWatch.on || !battle || !scene) return;
    ScriptedAllSeen& s = gWatch.seen;
    // A pause holds the scene's frame: the countdown is watched at every look.
    if (battle->nPauseTicks > s.maxPause) s.maxPause = battle->nPauseTicks;
    if (battle->nPauseTicks > 0 && s.pausedFrom < 0) s.pausedFrom = scene->FrameCount;
    if (battle->nJumpTicks > s.maxJumpTicks) {
        if (s.countdownFrame < 0) s.countdownFrame = scene->FrameCount;
        s.maxJumpTicks = battle->nJumpTicks;
    }
    if (scene->FrameCount == gWatch.lastFrame) return;
    // Counts a frame only once a pause has been seen and is still running, and only if a frame was
    // looked at before it.
    if (s.pausedFrom >= 0 && battle->nPauseTicks > 0 && gWatch.lastFrame >= 0) ++s.framesInPause;
    gWatch.lastFrame = scene->FrameCount;
    ++s.frames;
    if (scene->RadioTime > 0 && scene->RadioText[0]) s.radio.insert(scene->RadioText);
    for (const std::string& line : scene->RadioLines) s.radio.insert(line);
    // Only the first face seen for a given top text is kept.
    if (scene->TopTime > 0 && scene->TopText[0] && !s.tops.count(scene->TopText))
        s.tops[scene->TopText] = scene->TopFace() ? scene->TopFace() : "";
    const std::string song = SongNow(*battle);
    // Adds a song only when it differs from the last one, e.g. "-", "a", "a", "b" is kept as "-",
    // "a", "b".
    if (s.songs.empty() || s.songs.back() != song) s.songs.push_back(song);
    if (const G3DBGStars* stars = battle->Background()) {
        // warpOffAfter becomes true only if the plasma flag is found clear after it has once been
        // set.
        if (stars->Flags & game2::G3DBG_PLASMA) s.warpOn = true;
        else if (s.warpOn) s.warpOffAfter = true;
    }
    if (scene->HyperState != ZVHYPER_NONE && s.hyperFrame < 0) s.hyperFrame = scene->FrameCount;
    const bool fading = battle->bPackageFading && battle->pPackageIcon && battle->pPackageIcon->IsVisible();
    // Counts the rising edge of fading and notes the icon's phase and Y at that moment.
    if (fading && !gWatch.fading) {
        ++s.packagesShown;
        s.packagePhase = battle->pPackageIcon->Phase;
        s.packageY = battle->pPackageIcon->PosY;
    }
    // An end is counted on the falling edge, and only once the fading flag, the text and the
    // visible icon are all gone.
    if (!fading && gWatch.fading && !battle->bPackageFading && !battle->pPackageText &&
        !(battle->pPackageIcon && battle->pPackageIcon->IsVisible()))
        ++s.packagesEnded;
    gWatch.fading = fading;
    if (battle->pFadeLayer && battle->pFadeLayer->Level > s.fadeLevel) {
        s.fadeLevel = battle->pFadeLayer->Level;
        s.fadeColour = battle->pFadeLayer->Colour;
    }
}

void ScriptedAllBook(int mission, const std::string& what, bool pass, const std::string& seen)
{
    gRows.push_back({mission, what, seen, pass});
    std::printf("%s mission %d: %s -- %s\n", pass ? "ok  " : "FAIL", mission, what.c_str(), seen.c_str());
}

const std::vector<ScriptedAllRow>& ScriptedAllRows() { return gRows; }

std::string ScriptedAllTable()
{
    std::string out;
    int mission = -1;
    for (const ScriptedAllRow& r : gRows) {
        // A heading is written whenever a row's mission differs from the row before it. Rows for
        // missions 1, 1, 0 give a "mission 1" block and then a "survival flight" block.
        if (r.mission != mission) {
            mission = r.mission;
            out += mission == 0 ? "\nsurvival flight\n" : "\nmission " + std::to_string(mission) + "\n";
        }
        out += std::string("  ") + (r.pass ? "PASS  " : "FAIL  ") + r.what + " -- " + r.seen + "\n";
    }
    return out;
}

int ScriptedAllFailures()
{
    int n = 0;
    for (const ScriptedAllRow& r : gRows) n += r.pass ? 0 : 1;
    return n;
}

}  // namespace dmtools
