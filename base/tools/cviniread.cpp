/*
 * Reads INI-style text into groups keyed by section name, each split into numbered blocks of keys,
 * each key holding values by index, and writes the whole tree back out. Parse pulls lines through
 * ReadLine and puts each key into the first block where that key has no value 0 yet.
 * ParseValueList turns comma-separated tokens into integers, characters, 16.16 reals, quoted or
 * braced strings, or flag words found by hash in the flag table and the user flags. Group and key
 * names are interned in a pool that must outlive the groups. Save builds the text and hands it to
 * CvIniWriteFile, which writes a temporary file and renames it over the target. CVINISECTION wraps
 * one reader to query a selected section with fixed fallbacks.
 */
#include "base/tools/cviniread.h"

#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvlooseresolve.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/libc/cvvariant.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects c to have passed IsHexDigit: OR-ing 0x20 lowercases A-F, so 'B' gives 'b' - 'a' + 10 =
// 11.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

bool SameName(const char* a, const char* b)
{
    // Two null names are equal, which is how the unnamed section finds itself; a null name never
    // equals a real one.
    if (!a || !b) return a == b;
    return strcasecmp(a, b) == 0;
}

char* DupText(const char* text, size_t length)
{
    // The caller owns the copy and frees it with delete[]; CVINIVALUE::Release does this for
    // string and word values.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

// The run of characters at p that pass `accept`: the value is cut to the token limit,
// the cursor moves past the whole run.
template <class Accept>
std::string TakeRun(const char*& p, Accept accept)
{
    const char* start = p;
    while (*p && accept(*p)) ++p;
    size_t length = static_cast<size_t>(p - start);
    // A run longer than the limit keeps only its first CVINI_TOKEN_MAX characters, but p still
    // ends after the whole run, so the next token starts after it.
    if (length > static_cast<size_t>(CVINI_TOKEN_MAX)) length = CVINI_TOKEN_MAX;
    return std::string(start, length);
}

// Hex digits from the start of text, modulo 2^32 (0 without digits).
// Hexadecimal digits as a 32-bit pattern; past 0xFFFFFFFF the pattern of all ones.
int32_t HexNumber(const char* text)
{
    uint64_t v = 0;
    // Capping at 2^32 on every step keeps v from overflowing on long digit runs: "1FFFFFFFF"
    // saturates and comes back as the all-ones pattern, -1 as int32.
    for (; IsHexDigit(*text); ++text) v = std::min<uint64_t>(v * 16u + static_cast<uint64_t>(HexValue(*text)), 0x100000000u);
    return static_cast<int32_t>(static_cast<uint32_t>(std::min<uint64_t>(v, 0xFFFFFFFFu)));
}

// An optional '-' and decimal digits (0 without digits). Up to 4294967295 a
// number is a 32-bit pattern (the writer's unsigned form of a negative value reads
// back as that value); a number of more than 32 bits reads as the nearest end of
// the signed range, 2147483647 or -2147483648, never as its low bits.
int32_t DecimalNumber(const char* text)
{
    bool negative = *text == '-';
    if (negative) ++text;
    uint64_t v = 0;
    // The same cap as HexNumber, so a long run of digits stays above 0xFFFFFFFF instead of
    // wrapping.
    for (; IsDigit(*text); ++text) v = std::min<uint64_t>(v * 10u + static_cast<uint64_t>(*text - '0'), 0x100000000u);
    if (v > 0xFFFFFFFFu) return negative ? INT32_MIN : INT32_MAX;
    uint32_t bits = static_cast<uint32_t>(v);
    // Two's complement negation: "-5" gives 0xFFFFFFFB, which casts to -5; an unsigned
    // "4294967295" also reads as -1.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

// A double as the shortest decimal text (at most six decimals) that reads back to
// the same 16.16 number through CvFixedFromString; "%lf" when there is none.
std::string RealText(double value)
{
    const double scaled = value * 65536.0;
    // A value whose 16.16 form falls outside int32 skips the search: 40000.0 scales to 2621440000
    // and is written with "%lf".
    if (scaled > -2147483648.0 && scaled < 2147483648.0) {
        // For a value that came from the parser, value * 65536 is already whole, since it was a
        // 16.16 number divided by 65536, so the truncation loses nothing.
        const int32_t target = static_cast<int32_t>(scaled);
        for (int decimals = 0; decimals <= 6; ++decimals) {
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", decimals, value);
            // The first decimal count whose text maps back to the same 16.16 number wins, so short
            // texts are preferred over the six-decimal form.
            if (CvFixedFromString(text) == target) return text;
        }
    }
    char text[400];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

}  // namespace

// ---- values ---------------------------------------------------------------

void CVINIVALUE::Release()
{
    // Only string and word values own Str; the WideCopy made by GetWString is freed whatever the
    // type.
    if (Type == CVINI_STRING || Type == CVINI_WORD) {
        delete[] Str;
        Str = nullptr;
    }
    delete[] WideCopy;
    WideCopy = nullptr;
}

int CVINIVALUE::GetInt(int def) const { return (Type == CVINI_INT || Type == CVINI_RAW32) ? Int : def; }

DWORD CVINIVALUE::GetDword(DWORD def) const
{
    // Raw32 values count as numbers here too; the cast keeps the bit pattern, so an Int of -1
    // gives 0xFFFFFFFF.
    return (Type == CVINI_INT || Type == CVINI_RAW32) ? static_cast<DWORD>(Int) : def;
}

int32_t CVINIVALUE::GetRaw32(int32_t def) const { return Type == CVINI_RAW32 ? Int : def; }

const char* CVINIVALUE::GetString(const char* def) const { return Type == CVINI_STRING ? Str : def; }

const wchar_t* CVINIVALUE::GetWString(const wchar_t* def)
{
    if (Type != CVINI_STRING) return def;
    // The previous wide copy is freed on every call, so a pointer from an earlier GetWString on
    // this value is invalid after the next one.
    delete[] WideCopy;
    size_t length = std::strlen(Str);
    WideCopy = new wchar_t[length + 1];
    // Bytes above 0x7F sign-extend: 0xE9 becomes 0xFFE9, not 0x00E9.
    for (size_t i = 0; i < length; ++i) {
        // Widened as a signed byte into a 16-bit character.
        WideCopy[i] = static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(Str[i]))));
    }
    WideCopy[length] = 0;
    return WideCopy;
}

// ---- keys, blocks, groups -------------------------------------------------

CVINIKEY::~CVINIKEY()
{
    // Frees each value's owned texts before the value list itself is destroyed.
    for (int i = 0; i < Values.Count(); ++i) Values[i]->Release();
}

int CVINIKEY::AddValue(const CVINIVALUE& value)
{
    // The first value with a given index wins; answering 0 tells SetValue to free the texts of the
    // value it refused.
    if (FindValue(value.Index)) return 0;
    Values.Add(value);
    return 1;
}

CVINIVALUE* CVINIKEY::FindValue(int valueIndex)
{
    // Indexes outside 0-255 cannot be stored because the parser keeps the index in a uint8_t, so
    // asking for 256 answers null instead of matching index 0.
    if (valueIndex < 0 || valueIndex > 255) return nullptr;
    for (int i = 0; i < Values.Count(); ++i) {
        if (Values[i]->Index == valueIndex) return Values[i];
    }
    return nullptr;
}

CVINIVALUE* CVINIKEY::At(int position)
{
    // Positions count values in their stored order, not by their Index field.
    if (position < 0 || position >= Count()) return nullptr;
    return Values[position];
}

int CVINIKEY::GetInt(int def, int position)
{
    CVINIVALUE* v = At(position);
    return v ? v->GetInt(def) : def;
}

DWORD CVINIKEY::GetDword(DWORD def, int position)
{
    CVINIVALUE* v = At(position);
    return v ? v->GetDword(def) : def;
}

int32_t CVINIKEY::GetRaw32(int32_t def, int position)
{
    CVINIVALUE* v = At(position);
    return v ? v->GetRaw32(def) : def;
}

const char* CVINIKEY::GetString(const char* def, int position)
{
    CVINIVALUE* v = At(position);
    return v ? v->GetString(def) : def;
}

const wchar_t* CVINIKEY::GetWString(const wchar_t* def, int position)
{
    CVINIVALUE* v = At(position);
    return v ? v->GetWString(def) : def;
}

CVINIKEY* CVINIBLOCK::FindKey(const char* key) const
{
    for (int i = 0; i < Keys.Count(); ++i) {
        // Key names compare without regard to case through strcasecmp.
        if (SameName(Keys[i]->Name, key)) return Keys[i];
    }
    return nullptr;
}

CVINIVALUE* CVINIBLOCK::FindValue(const char* key, int valueIndex) const
{
    CVINIKEY* k = FindKey(key);
    return k ? k->FindValue(valueIndex) : nullptr;
}

CVINIBLOCK* CVINIGROUP::FindBlock(int blockIndex) const
{
    for (int i = 0; i < Blocks.Count(); ++i) {
        if (Blocks[i]->Index == blockIndex) return Blocks[i];
    }
    return nullptr;
}

CVINIKEY* CVINIGROUP::FindKey(int blockIndex, const char* key) const
{
    CVINIBLOCK* block = FindBlock(blockIndex);
    return block ? block->FindKey(key) : nullptr;
}

CVINIVALUE* CVINIGROUP::FindValue(int blockIndex, const char* key, int valueIndex) const
{
    CVINIBLOCK* block = FindBlock(blockIndex);
    return block ? block->FindValue(key, valueIndex) : nullptr;
}

const char* CVSTRINGPOOL::Intern(const char* text)
{
    for (int i = 0; i < strings_.Count(); ++i) {
        // Exact, case-sensitive match: equal texts share one pooled copy, so group and key names
        // point into the pool and must not outlive it.
        if (std::strcmp(strings_[i], text) == 0) return strings_[i];
    }
    char* copy = strdup(text);
    strings_.Add(copy);
    return copy;
}

// ---- the reader: loading, flags, storing ---------------------------------

CVINIREAD::~CVINIREAD() { Clear(); }

int CVINIREAD::Load(const wchar_t* _pFileName)
{
    CV_ASSERT(_pFileName);
    // The name is kept even when loading fails, so Save can still create the file from values set
    // afterwards.
    fileName_ = _pFileName;
    hasFileName_ = true;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // Without a file system (outside a start-up pass) there is no file to be had.
    if (!CvFileSys || CvFileSys->LoadWholeFile(_pFileName, &data, &length) != 0) return 0;
    // The buffer ends in two zero bytes: the text is zero-terminated.
    Parse(reinterpret_cast<const char*>(data));
    // Parse keeps nothing that points into this buffer, since names are interned and texts copied,
    // so it can be freed now.
    delete[] data;
    return 1;
}

int CVINIREAD::LoadA(const char* name)
{
    // A null name is a fatal error here, where Load only asserts.
    if (!name) CV_FATAL(L"_pFileName", nullptr, nullptr);
    wchar_t* wide = CvDupToWide(name);
    int result = Load(wide);
    std::free(wide);
    return result;
}

void CVINIREAD::Clear()
{
    fileName_.clear();
    hasFileName_ = false;
    Groups.RemoveAll();
    userFlags_.RemoveAll();
    userFlagNames_.RemoveAll();
    // Only the pointer is dropped; the flag table belongs to whoever passed it to SetFlagTable.
    flagTable_ = nullptr;
    // The pool goes last, after the groups and keys whose names point into it.
    pool_.Clear();
}

int32_t CVINIREAD::FlagHash(const char* name)
{
    uint32_t h = 0;
    // Example: "ab" hashes to 97 * 13 + 98 = 1359; bytes above 0x7F add in as negative numbers.
    for (; *name; ++name) h = h * 13u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*name)));
    return static_cast<int32_t>(h);
}

int CVINIREAD::DefineFlag(const char* pName, int32_t value)
{
    CV_ASSERT(pName);
    char* name = strdup(pName);
    userFlagNames_.Add(name);
    return userFlags_.Add(new CVINIFLAG{name, value, FlagHash(pName)});
}

void CVINIREAD::SetFlagTable(CVINIFLAG* rows)
{
    // The table ends at the first row with a null pName; rows with nHash -1 get their hash written
    // in here, so the table must be writable.
    for (CVINIFLAG* row = rows; row && row->pName; ++row) {
        if (row->nHash == -1) row->nHash = FlagHash(row->pName);
    }
    flagTable_ = rows;
}

bool CVINIREAD::FindFlag(const char* name, int32_t& value) const
{
    const int32_t h = FlagHash(name);
    // Matches on the hash alone without comparing names, and searches the caller's table before
    // the user flags.
    for (const CVINIFLAG* row = flagTable_; row && row->pName; ++row) {
        if (row->nHash == h) {
            value = row->nValue;
            return true;
        }
    }
    for (int i = 0; i < userFlags_.Count(); ++i) {
        if (userFlags_[i]->nHash == h) {
            value = userFlags_[i]->nValue;
            return true;
        }
    }
    return false;
}

int32_t CVINIREAD::LookupFlag(const char* pBuf)
{
    CV_ASSERT(pBuf);
    int32_t value = 0;
    if (FindFlag(pBuf, value)) return value;
    // Reported once per reader: the word becomes a user flag of value 0.
    std::string word(pBuf, strnlen(pBuf, 239));
    // The message quotes at most the first 239 bytes of the word, and each byte is widened on its
    // own.
    std::string text = "Flag '" + word + "' unknown.";
    std::wstring wide;
    for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    CV_WARNING(wide.c_str(), L"");
    DefineFlag(pBuf, 0);
    return 0;
}

void CVINIREAD::SetValue(const char* section, int blockIndex, const char* key, const CVINIVALUE* value)
{
    CVINIGROUP* group = FindGroup(section);
    if (!group) {
        group = new CVINIGROUP;
        group->Name = section ? pool_.Intern(section) : nullptr;
        Groups.Add(group);
    }
    CVINIBLOCK* block = group->FindBlock(blockIndex);
    if (!block) {
        block = new CVINIBLOCK;
        block->Index = blockIndex;
        group->Blocks.Add(block);
    }
    // A null key stops once the group and the block exist.
    if (!key) return;
    CVINIKEY* k = block->FindKey(key);
    if (!k) {
        k = new CVINIKEY;
        k->Name = pool_.Intern(key);
        block->Keys.Add(k);
    }
    // A null value leaves the key in place with no values, which is how a ';' right after '='
    // reads.
    if (value && !k->AddValue(*value)) {
        // A repeated value index keeps the first value; the dropped one's texts go.
        CVINIVALUE dropped = *value;
        dropped.Release();
    }
}

// ---- parsing --------------------------------------------------------------

int CVINIREAD::ReadLine(char* buffer, int size, const char** cursor)
{
    // Returns 0 only at the end of the text or for a null cursor.
    const char* p = *cursor;
    if (!p || !*p) return 0;
    int n = 0;
    for (; *p && *p != '\r' && *p != '\n'; ++p) {
        // An overlong line is cut to size - 1 characters, but the cursor still moves past the rest
        // of it.
        if (n < size - 1) buffer[n++] = *p;
    }
    if (size > 0) buffer[n] = 0;
    while (*p == '\r' || *p == '\n') ++p;
    *cursor = p;
    return 1;
}

int CVINIREAD::ReadLineW(wchar_t* buffer, int size, const wchar_t** cursor)
{
    const wchar_t* p = *cursor;
    if (!p || !*p) return 0;
    int n = 0;
    for (; *p && *p != L'\r' && *p != L'\n'; ++p) {
        if (n < size - 1) buffer[n++] = *p;
    }
    if (size > 0) buffer[n] = 0;
    while (*p == L'\r' || *p == L'\n') ++p;
    *cursor = p;
    return 1;
}

struct CVINIREAD::ParseState {
    // One byte more than the longest line, for the terminator.
    std::vector<char> line = std::vector<char>(CVINI_LINE_MAX + 1);
    const char* text = nullptr;  // cursor in the whole text
    const char* p = nullptr;     // cursor in the line
    bool ended = false;          // a string block ran to the end of the text

    // Parse and the braced-string reader in ParseValueList both pull lines through this and share
    // the one text cursor.
    bool NextLine() { return ReadLine(line.data(), static_cast<int>(line.size()), &text) != 0; }
};

int CVINIREAD::Parse(const char* text)
{
    // A null text is not an error: nothing is added and the answer is still 1.
    if (!text) return 1;
    ParseState st;
    st.text = text;
    char section[CVINI_SECTION_MAX + 1] = {};
    bool named = false;
    while (!st.ended && st.NextLine()) {
        const char* line = st.line.data();
        if (line[0] == 0 || line[0] == ';') continue;
        if (line[0] == '[') {
            const char* name = line + 1;
            const char* close = std::strchr(name, ']');
            // A header without ']' takes the rest of the line as its name; "[]" gives an empty
            // name, so the keys that follow go to the unnamed section, as lines before any header
            // do.
            size_t length = close ? static_cast<size_t>(close - name) : std::strlen(name);
            if (length > static_cast<size_t>(CVINI_SECTION_MAX)) length = CVINI_SECTION_MAX;
            named = length > 0;
            std::memcpy(section, name, length);
            section[length] = 0;
            continue;
        }
        const char* eq = std::strchr(line, '=');
        // Lines without '=' are skipped; the key keeps its leading blanks and loses only the
        // trailing ones.
        if (!eq) continue;
        const char* keyEnd = eq;
        while (keyEnd > line && IsBlank(keyEnd[-1])) --keyEnd;
        const std::string key(line, static_cast<size_t>(keyEnd - line));
        const char* sectionName = named ? section : nullptr;
        int blockIndex = 0;
        while (HasValue(key.c_str(), sectionName, blockIndex, 0)) ++blockIndex;
        st.p = eq + 1;
        ParseValueList(st, sectionName, blockIndex, key.c_str());
    }
    return 1;
}

void CVINIREAD::ParseValueList(ParseState& st, const char* section, int blockIndex, const char* key)
{
    const char*& p = st.p;
    for (int valueIndex = 0;; ++valueIndex) {
        while (IsBlank(*p)) ++p;
        CVINIVALUE v;
        // The cast wraps, so a 257th value gets index 0 again and AddValue refuses it as a
        // duplicate.
        v.Index = static_cast<uint8_t>(valueIndex);
        v.Type = CVINI_INT;
        const char c = *p;
        if (c == ';') {
            // A key with no values is created only when the ';' comes first; after a value, ';'
            // just ends the list.
            if (valueIndex == 0) SetValue(section, blockIndex, key, nullptr);
            return;
        } else if (c == '0' && p[1] == 'x') {
            std::string run = TakeRun(p, [](char x) { return IsHexDigit(x) || x == 'x'; });
            // Adding 2 skips "0x"; an extra 'x' inside the run stops HexNumber, so "0x1x2" reads
            // 1.
            v.Int = HexNumber(run.c_str() + 2);
        } else if (c == '#') {
            std::string run = TakeRun(p, [](char x) { return IsHexDigit(x) || x == '#'; });
            v.Int = HexNumber(run.c_str() + 1);
        } else if (IsDigit(c) || c == '-') {
            std::string run = TakeRun(p, [](char x) { return IsDigit(x) || x == '-'; });
            // The run may hold '-' anywhere, but DecimalNumber stops at an inner one, so "12-3" is
            // consumed whole and reads 12.
            v.Int = DecimalNumber(run.c_str());
        } else if (c == '\'') {
            // The character after the apostrophe, then its closing apostrophe; never
            // past the end of the line.
            ++p;
            // The character is read as signed, so bytes above 0x7F give negative values; the next
            // character is then skipped as the closing apostrophe, whatever it is.
            v.Int = static_cast<int8_t>(*p);
            if (*p) ++p;
            if (*p) ++p;
        } else if (c == '_') {
            std::string run = TakeRun(p, [](char x) { return IsDigit(x) || x == '-' || x == '.' || x == '_'; });
            v.Type = CVINI_REAL;
            // Adding 1 skips the '_'; the text goes through CvFixedFromString, so a real only ever
            // carries 16.16 precision.
            v.Real = CvFixedFromString(run.c_str() + 1) / 65536.0;
        } else if (c == '{') {
            std::string joined;
            bool closed = false;
            while (st.NextLine()) {
                const char* line = st.line.data();
                if (line[0] == '}') {
                    closed = true;
                    break;
                }
                // Only lines that start with '"' add text, up to the next quote; the pieces are
                // joined without separators, and other lines inside the braces are ignored.
                if (line[0] == '"') {
                    const char* start = line + 1;
                    const char* end = std::strchr(start, '"');
                    size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
                    // joined never grows past the limit, so room cannot go below zero.
                    size_t room = static_cast<size_t>(CVINI_TOKEN_MAX) - joined.size();
                    joined.append(start, length < room ? length : room);
                }
            }
            // Without a closing '}' the reader has used up the text, so nothing is stored for this
            // value and Parse stops.
            if (!closed) {
                st.ended = true;
                return;
            }
            v.Type = CVINI_STRING;
            v.Str = DupText(joined.data(), joined.size());
            // The list resumes just after the '}' on the closing line, so ", 5" written there adds
            // a further value.
            p = st.line.data() + 1;
        } else if (c == '"') {
            ++p;
            std::string text;
            while (*p && *p != '"') {
                char out = *p;
                if (*p == '\\' && (p[1] == 'n' || p[1] == '\\' || p[1] == '"')) {
                    out = p[1] == 'n' ? '\n' : p[1];
                    ++p;
                }
                ++p;
                // Characters past the limit are still consumed, but they are dropped.
                if (text.size() < static_cast<size_t>(CVINI_TOKEN_MAX)) text += out;
            }
            v.Type = CVINI_STRING;
            v.Str = DupText(text.data(), text.size());
            if (!*p) {
                // Unterminated: the text is kept and the value list ends.
                SetValue(section, blockIndex, key, &v);
                return;
            }
            ++p;
        } else {
            // Also reached for an empty value or an unexpected character: "key =" stores a plain
            // integer 0.
            int32_t flags = 0;
            std::string unknown;  // the first word that names no flag, where words are kept
            while (IsLetter(*p)) {
                std::string word = TakeRun(p, [](char x) { return IsLetter(x) || IsDigit(x) || x == '_'; });
                int32_t flag = 0;
                if (!keepWords_) {
                    // Without keepWords_, an unknown word is warned about and becomes a user flag
                    // of value 0.
                    flags |= LookupFlag(word.c_str());
                } else if (FindFlag(word.c_str(), flag)) {
                    flags |= flag;
                } else if (unknown.empty()) {
                    unknown = word;
                }
                while (IsBlank(*p) || *p == '|') ++p;
            }
            v.Int = flags;
            if (!unknown.empty()) {
                // With keepWords_, the first unknown word turns the value into a word value that
                // keeps that text beside the flags that were found.
                v.Type = CVINI_WORD;
                v.Str = DupText(unknown.data(), unknown.size());
            }
        }
        SetValue(section, blockIndex, key, &v);
        // Text between the token and the next comma is skipped; when the line has no comma left,
        // the list ends.
        const char* comma = std::strchr(p, ',');
        if (!comma) return;
        p = comma + 1;
    }
}

// ---- finding and getters --------------------------------------------------

CVINIGROUP* CVINIREAD::FindGroup(const char* section) const
{
    for (int i = 0; i < Groups.Count(); ++i) {
        // Matched without regard to case; a null section matches only the unnamed group.
        if (SameName(Groups[i]->Name, section)) return Groups[i];
    }
    return nullptr;
}

CVINIBLOCK* CVINIREAD::FindBlock(const char* section, int blockIndex) const
{
    CVINIGROUP* group = FindGroup(section);
    return group ? group->FindBlock(blockIndex) : nullptr;
}

CVINIKEY* CVINIREAD::FindKey(const char* section, int blockIndex, const char* key) const
{
    CVINIBLOCK* block = FindBlock(section, blockIndex);
    return block ? block->FindKey(key) : nullptr;
}

CVINIVALUE* CVINIREAD::FindValue(const char* section, int blockIndex, const char* key, int valueIndex) const
{
    CVINIKEY* k = FindKey(section, blockIndex, key);
    return k ? k->FindValue(valueIndex) : nullptr;
}

int CVINIREAD::HasValue(const char* key, const char* section, int blockIndex, int valueIndex) const
{
    return FindValue(section, blockIndex, key, valueIndex) ? 1 : 0;
}

int CVINIREAD::GetInt(int def, const char* key, const char* section, int blockIndex, int valueIndex) const
{
    CVINIVALUE* v = FindValue(section, blockIndex, key, valueIndex);
    // The default also comes back when the value exists but is of another type.
    return v ? v->GetInt(def) : def;
}

DWORD CVINIREAD::GetDword(DWORD def, const char* key, const char* section, int blockIndex, int valueIndex) const
{
    CVINIVALUE* v = FindValue(section, blockIndex, key, valueIndex);
    return v ? v->GetDword(def) : def;
}

int32_t CVINIREAD::GetRaw32(int32_t def, const char* key, const char* section, int blockIndex,
                            int valueIndex) const
{
    CVINIVALUE* v = FindValue(section, blockIndex, key, valueIndex);
    return v ? v->GetRaw32(def) : def;
}

const char* CVINIREAD::GetString(const char* def, const char* key, const char* section, int blockIndex,
                                 int valueIndex) const
{
    CVINIVALUE* v = FindValue(section, blockIndex, key, valueIndex);
    return v ? v->GetString(def) : def;
}

const wchar_t* CVINIREAD::GetWString(const wchar_t* def, const char* key, const char* section, int blockIndex,
                                     int valueIndex) const
{
    CVINIVALUE* v = FindValue(section, blockIndex, key, valueIndex);
    return v ? v->GetWString(def) : def;
}

// ---- the writer -----------------------------------------------------------

int CVINIREAD::Save()
{
    // Only a reader that has been given a name by Load can save.
    if (!hasFileName_) return 0;
    std::string out;
    for (int g = 0; g < Groups.Count(); ++g) {
        const CVINIGROUP* group = Groups[g];
        for (int b = 0; b < group->Blocks.Count(); ++b) {
            const CVINIBLOCK* block = group->Blocks[b];
            // The header is written once per block because the text has no block numbers; on
            // reading back, Parse puts each key into the first block that does not have it yet.
            out += "[";
            // The unnamed group writes "[]", which Parse reads back as unnamed.
            if (group->Name) out += group->Name;
            out += "]\n";
            for (int k = 0; k < block->Keys.Count(); ++k) {
                const CVINIKEY* key = block->Keys[k];
                out += key->Name;
                out += " = ";
                // Without this ';' an empty key would write as "key = " and read back as a value
                // of 0.
                if (key->Count() == 0) out += ";";  // reads back as a key without values
                for (int i = 0; i < key->Count(); ++i) {
                    const CVINIVALUE& v = *key->Values[i];
                    if (i) out += ", ";
                    if (v.Type == CVINI_INT) {
                        // Written unsigned, so -1 becomes 4294967295, which DecimalNumber reads
                        // back as -1.
                        out += std::to_string(static_cast<uint32_t>(v.Int));
                    } else if (v.Type == CVINI_STRING) {
                        out += CvIniQuote(v.Str);
                    } else if (v.Type == CVINI_REAL) {
                        out += '_';
                        out += RealText(v.Real);
                    } else if (v.Type == CVINI_WORD) {
                        out += v.Str;
                    } else {
                        // Any other type, CVINI_RAW32 included, stops with a fatal error because
                        // the text has no form for it.
                        CV_FATAL(L"FALSE", nullptr, nullptr);
                    }
                }
                out += "\n";
            }
            out += "\n";
        }
    }

    return CvIniWriteFile(fileName_.c_str(), out);
}

std::string CvIniQuote(const char* text)
{
    std::string out = "\"";
    // The inverse of the parser's '"' branch: a value such as say "hi" is written as "say \"hi\"".
    for (const char* s = text; *s; ++s) {
        if (*s == '\n') {
            out += "\\n";
        } else {
            if (*s == '"' || *s == '\\') out += '\\';
            out += *s;
        }
    }
    out += '"';
    return out;
}

namespace {

void PauseMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Whether a file that could not be created may be created a moment later: a
// read-only folder, a full disk, a refused permission or a missing folder stay as
// they are, so the writer answers at once rather than stalling the game.
bool MayPass(int error)
{
    switch (error) {
    case EINTR:
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
    case EMFILE:
    case ENFILE:
    case ENOMEM: return true;
    default: return false;
    }
}

}  // namespace

// Kept as a pointer so the wait between attempts can be swapped without changing the writer.
void (*CvIniWritePause)(int milliseconds) = PauseMilliseconds;

int CvIniWriteFile(const wchar_t* name, const std::string& out, std::string* why)
{
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return 0;
    };
    // A loose file below the working directory, matched without regard to case like
    // the loose-file store that loaded it; names that would leave it are refused.
    std::string path;
    if (!CvResolveLoosePath(name, true, path)) return fail("the name leaves the game's folder");
    // The text goes to a file beside the target that is renamed over it, so the target holds
    // either the old text or the whole new one.
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    // Up to three retries one second apart, so four opens in all, and only while errno names a
    // failure that may pass.
    for (int attempt = 1; attempt < 4 && !file && MayPass(errno); ++attempt) {
        CvIniWritePause(1000);
        file = std::fopen(temp.c_str(), "wb");
    }
    if (!file) return fail(std::strerror(errno));
    // A short write, a failed close or a failed rename leaves the old file as it was
    // and answers 0: the caller must not believe the text was kept.
    int error = 0;
    // errno is cleared first so that a failing write that sets no error is reported as EIO rather
    // than as a stale code.
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fflush(file) != 0) error = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        // The temporary file is removed whatever step failed.
        std::remove(temp.c_str());
        return fail(std::strerror(error));
    }
    return 1;
}

// ---- the section reader ---------------------------------------------------

CVINISECTION::CVINISECTION() : reader_(std::make_unique<CVINIREAD>()) {}

CVINISECTION::~CVINISECTION() { Close(); }

// A null name is fatal through LoadA.
int CVINISECTION::Open(const char* name) { return reader_->LoadA(name); }

void CVINISECTION::Close()
{
    // Close keeps the reader object and its settings such as keepWords_, while Reset replaces the
    // whole reader.
    reader_->Clear();
    group_ = nullptr;
    blockCount_ = 0;
}

void CVINISECTION::Reset()
{
    reader_ = std::make_unique<CVINIREAD>();
    group_ = nullptr;
    blockCount_ = 0;
}

int CVINISECTION::DefineFlag(const char* name, int32_t value) { return reader_->DefineFlag(name, value); }

int CVINISECTION::SelectSection(const char* name)
{
    // group_ points into the reader and is valid only until Close, Reset or another Open.
    group_ = reader_->FindGroup(name);
    blockCount_ = group_ ? group_->Blocks.Count() : 0;
    return group_ ? 1 : 0;
}

CVINIVALUE* CVINISECTION::Find(int blockIndex, const char* key, int valueIndex) const
{
    return group_ ? group_->FindValue(blockIndex, key, valueIndex) : nullptr;
}

int CVINISECTION::GetInt(int blockIndex, const char* key, int valueIndex)
{
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    // The variant table's number is returned both for a missing value and for a value that is not
    // an integer.
    const int missing = CvGetVariantTable().sectionMissingNumber;
    return v ? v->GetInt(missing) : missing;
}

void CVINISECTION::GetString(int blockIndex, const char* key, int valueIndex, char* out, int size)
{
    if (!out || size <= 0) return;
    out[0] = 0;
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    if (!v || v->Type != CVINI_STRING) return;
    // Copies at most size - 1 bytes, so out always ends with a zero.
    size_t length = strnlen(v->Str, static_cast<size_t>(size - 1));
    std::memcpy(out, v->Str, length);
    out[length] = 0;
}

int CVINISECTION::GetWString(int blockIndex, const char* key, int valueIndex, wchar_t* out, int size)
{
    if (!out || size <= 0) return 0;
    out[0] = 0;
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    if (!v || v->Type != CVINI_STRING) return 0;
    // This rebuilds the value's wide copy; its characters are then copied out, truncated to size -
    // 1.
    const wchar_t* wide = v->GetWString(L"");
    int n = 0;
    for (; wide[n] && n < size - 1; ++n) out[n] = wide[n];
    out[n] = 0;
    return 1;
}

int32_t CVINISECTION::GetFixed(int blockIndex, const char* key, int valueIndex)
{
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    // Only string values count: "1.5" gives 98304, while an empty string or any other type gives
    // 0.
    if (!v || v->Type != CVINI_STRING || !v->Str[0]) return 0;
    const double scaled = std::atof(v->Str) * 65536.0;
    // Out-of-range texts stop at the ends of the 32-bit range.
    if (std::isnan(scaled)) return 0;
    // "1e10" scales far past the range and gives INT32_MAX.
    if (scaled >= 2147483647.0) return INT32_MAX;
    if (scaled <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

int CVINISECTION::HasKey(int blockIndex, const char* key) { return Find(blockIndex, key, 0) ? 1 : 0; }

const char* CVINISECTION::GetString(int blockIndex, const char* key, int valueIndex)
{
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    // A missing value gives "", while a value of another type gives "-9999".
    if (!v) return "";
    return v->Type == CVINI_STRING ? v->Str : "-9999";
}

wchar_t* CVINISECTION::GetWString(int blockIndex, const char* key, int valueIndex)
{
    CVINIVALUE* v = Find(blockIndex, key, valueIndex);
    const char* text = (v && v->Type == CVINI_STRING) ? v->Str : "";
    char local[256];
    // At most 255 characters are widened; the caller owns the result and frees it with free, as
    // LoadA does.
    size_t length = strnlen(text, 255);
    std::memcpy(local, text, length);
    local[length] = 0;
    return CvDupToWide(local);
}
