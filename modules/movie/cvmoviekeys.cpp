/*
 * Turns the lines of a cut-scene script section into a sorted timeline and supplies the arithmetic
 * for values that glide along it. CvMovieReadKeys walks every block and key of a group. It reads
 * each key name as a tick count with CvMovieTime, and it reads the first two values as verb and
 * keyword through CvMovieInt. It then sorts the lines stably by time and block. CVMOVIEVALUE keeps
 * a 16.16 value, a per-step increment and a count of steps left: BlendTo sets up a glide, Step
 * consumes it and Set stops it.
 */
#include "modules/movie/cvmoviekeys.h"

#include <algorithm>

// Each entry pairs a script word with its CVMOVIE id, the third field is -1 for every word, and
// the entry with a null word closes the table.
CVINIFLAG CvMovieKeywords[] = {
    {"SET", CVMOVIE_SET, -1},         {"START", CVMOVIE_START, -1},       {"END", CVMOVIE_END, -1},
    {"FINISH", CVMOVIE_FINISH, -1},   {"SPRITE", CVMOVIE_SPRITE, -1},     {"COLOR", CVMOVIE_COLOR, -1},
    {"POS", CVMOVIE_POS, -1},         {"ANIM", CVMOVIE_ANIM, -1},         {"TEXT", CVMOVIE_TEXT, -1},
    {"TEXT2", CVMOVIE_TEXT2, -1},     {"ALPHA", CVMOVIE_ALPHA, -1},       {"SCRIPT", CVMOVIE_SCRIPT, -1},
    {"ZOOM", CVMOVIE_ZOOM, -1},       {"ROTATE", CVMOVIE_ROTATE, -1},     {"PHASE", CVMOVIE_PHASE, -1},
    {"BLEND", CVMOVIE_BLEND, -1},     {"SPARKS", CVMOVIE_SPARKS, -1},     {"BG", CVMOVIE_BG, -1},
    {"BGCOLOR", CVMOVIE_BGCOLOR, -1}, {"RELPOS", CVMOVIE_RELPOS, -1},     {"FILE", CVMOVIE_FILE, -1},
    {"SOUND", CVMOVIE_SOUND, -1},     {"MUSIC", CVMOVIE_MUSIC, -1},       {"AUTOZ", CVMOVIE_AUTOZ, -1},
    {"MOUSE", CVMOVIE_MOUSE, -1},     {"EVENT", CVMOVIE_EVENT, -1},       {"GOTO", CVMOVIE_GOTO, -1},
    {"SLIDER", CVMOVIE_SLIDER, -1},   {"SLIDER2", CVMOVIE_SLIDER2, -1},   {"CHECK", CVMOVIE_CHECK, -1},
    {"BUTTON", CVMOVIE_BUTTON, -1},   {"BUTTON2", CVMOVIE_BUTTON2, -1},   {"KILLFOCUS", CVMOVIE_KILLFOCUS, -1},
    {"INPUTON", CVMOVIE_INPUTON, -1}, {"INPUTOFF", CVMOVIE_INPUTOFF, -1}, {nullptr, 0, 0},
};

namespace {

// Keeps the low 32 bits of a 64-bit result, so an overflow wraps the way unsigned arithmetic does:
// 0x80000000 comes back as INT32_MIN.
int32_t Cut(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

void CVMOVIEVALUE::Set(int32_t v)
{
    // Shifts by 16 through a multiplication: Set(3) stores 196608, while Set(40000) wraps because
    // 40000*65536 needs more than 32 bits.
    value = Cut(int64_t{v} * 65536);
    step = 0;
    steps = 0;
}

void CVMOVIEVALUE::Step()
{
    // Once steps reaches zero, the value stays where the glide left it, including any remainder
    // lost to the truncated step.
    if (steps <= 0) return;
    --steps;
    value = Cut(int64_t{value} + step);
}

void CVMOVIEVALUE::BlendTo(int32_t target, int32_t n)
{
    steps = n;
    // The step is the whole-part distance in 16.16 divided by n and truncated toward zero. From 10
    // to 13 in 4 steps gives 196608/4 = 49152 per step, and after four Steps the value is 13<<16.
    // A fraction already in value is kept on top. An n of zero or less gives step 0, so Step does
    // nothing.
    step = n > 0 ? Cut((int64_t{target} - Get()) * 65536 / n) : 0;
}

int32_t CvMovieTime(const char* name)
{
    if (!name) return 0;
    const char* p = name;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    uint32_t value = 0;
    // Digits accumulate in unsigned 32 bits, so a long number wraps, and reading stops at the
    // first non-digit: "12abc" gives 12 and "abc" gives 0.
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
    // Negating in unsigned arithmetic lets "-2147483648" come out as INT32_MIN without signed
    // overflow.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

std::vector<CVMOVIEKEY> CvMovieReadKeys(const CVINIGROUP* group)
{
    std::vector<CVMOVIEKEY> keys;
    for (int b = 0; b < group->Blocks.Count(); ++b) {
        const CVINIBLOCK* block = group->Blocks[b];
        for (int k = 0; k < block->Keys.Count(); ++k) {
            CVINIKEY* line = block->Keys[k];
            CVMOVIEKEY key;
            key.time = CvMovieTime(line->Name);
            key.block = block->Index;
            key.verb = CvMovieInt(line, 0, 0);
            key.keyword = CvMovieInt(line, 1, 0);
            key.pKey = line;
            keys.push_back(key);
        }
    }
    // The stable sort keeps the reader's order among lines of equal time and block, and ordering
    // by block after time runs one time's blocks in block order.
    std::stable_sort(keys.begin(), keys.end(), [](const CVMOVIEKEY& a, const CVMOVIEKEY& b) {
        return a.time != b.time ? a.time < b.time : a.block < b.block;
    });
    return keys;
}

int32_t CvMovieInt(CVINIKEY* key, int index, int32_t def)
{
    CVINIVALUE* value = key ? key->FindValue(index) : nullptr;
    return value ? value->GetInt(def) : def;
}

const char* CvMovieText(CVINIKEY* key, int index, const char* def)
{
    CVINIVALUE* value = key ? key->FindValue(index) : nullptr;
    return value ? value->GetString(def) : def;
}

