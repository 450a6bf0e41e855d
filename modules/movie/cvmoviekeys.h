// The lines of cut-scene scripts (.cut): the words of the keyword table with
// their ids, the gliding value of a timeline, one line of a timeline and the
// reading of a section's lines in the order a timeline runs them.
#pragma once

#include "base/tools/cviniread.h"

#include <cstdint>
#include <string>
#include <vector>

// Verb and keyword ids (values 0 and 1 of a line); 20 is not used.
enum CVMOVIEWORD : int32_t {
    CVMOVIE_SET = 1,
    CVMOVIE_START = 2,
    CVMOVIE_END = 3,
    CVMOVIE_FINISH = 4,
    CVMOVIE_SPRITE = 5,
    CVMOVIE_COLOR = 6,
    CVMOVIE_POS = 7,
    CVMOVIE_ANIM = 8,
    CVMOVIE_TEXT = 9,
    CVMOVIE_TEXT2 = 10,
    CVMOVIE_ALPHA = 11,
    CVMOVIE_SCRIPT = 12,
    CVMOVIE_ZOOM = 13,
    CVMOVIE_ROTATE = 14,
    CVMOVIE_PHASE = 15,
    CVMOVIE_BLEND = 16,
    CVMOVIE_SPARKS = 17,
    CVMOVIE_BG = 18,
    CVMOVIE_BGCOLOR = 19,
    CVMOVIE_RELPOS = 21,
    CVMOVIE_FILE = 22,
    CVMOVIE_SOUND = 23,
    CVMOVIE_MUSIC = 24,
    CVMOVIE_AUTOZ = 25,
    CVMOVIE_MOUSE = 26,
    CVMOVIE_EVENT = 27,
    CVMOVIE_GOTO = 28,
    CVMOVIE_SLIDER = 29,
    CVMOVIE_SLIDER2 = 30,
    CVMOVIE_CHECK = 31,
    CVMOVIE_BUTTON = 32,
    CVMOVIE_BUTTON2 = 33,
    CVMOVIE_KILLFOCUS = 34,
    CVMOVIE_INPUTON = 35,
    CVMOVIE_INPUTOFF = 36,
};

// The keyword table, installed as the script reader's flag-word table while a
// script loads (the reader writes the words' hashes into it).
extern CVINIFLAG CvMovieKeywords[];

// A value that can glide: 16.16, stepped towards a target a number of times.
// Every sum and product is taken in 64 bits and cut back to 32.
struct CVMOVIEVALUE {
    int32_t value = 0;  // 16.16
    int32_t step = 0;   // 16.16, added by each Step
    int32_t steps = 0;  // steps left

    // value = v << 16; the glide stops.
    void Set(int32_t v);
    // The whole part, rounded toward zero.
    int32_t Get() const { return value / 65536; }
    void Step();
    // Glides from the current value to target in n steps (n at least 1).
    void BlendTo(int32_t target, int32_t n);
};

// One line of a timeline.
struct CVMOVIEKEY {
    int32_t time = 0;     // ticks from the timeline's start
    int32_t block = 0;    // the n-th line of this time in the section
    int32_t verb = 0;     // value 0
    int32_t keyword = 0;  // value 1, 0 when the line has fewer than two values
    CVINIKEY* pKey = nullptr;  // the reader's line (owned by the reader)
};

// A key name read as a time: leading blanks, a sign and decimal digits, wrapping in
// 32 bits; a name that is no number gives 0.
int32_t CvMovieTime(const char* name);

// Every line of the section's group, sorted by (time, block) and, for equal
// pairs, in the reader's order. Any number of lines may share one time.
std::vector<CVMOVIEKEY> CvMovieReadKeys(const CVINIGROUP* group);

// Value index i of a line as a number or a text; def when it is missing or of
// another type.
int32_t CvMovieInt(CVINIKEY* key, int index, int32_t def);
const char* CvMovieText(CVINIKEY* key, int index, const char* def);
