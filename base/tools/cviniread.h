// The definition reader: the line-oriented text syntax of every data file of the
// games (sections in brackets, "key = value, value, ..." lines with typed values),
// parsed into a tree of groups, blocks, keys and values, with typed queries, a
// writer that saves the tree back, and a small reader bound to one section.
//
// Numbers: a decimal number ("42", "-42") or a hexadecimal one ("0x1F", colour
// form "#10A0C0") is a signed 32-bit integer. Up to 32 bits a number is taken as a
// 32-bit pattern ("4294967295" and "0xFFFFFFFF" read as -1, as the writer writes
// -1). A number out of that range never wraps: a decimal one reads as the nearest
// end of the signed range (2147483647, or -2147483648 for a negative one), a
// hexadecimal one as 0xFFFFFFFF (-1). Whether such a value means anything is for
// the reader of the key to check.
#pragma once

#include "base/libc/listof.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>

// Value types of CVINIVALUE::Type.
enum : uint8_t {
    CVINI_NONE = 0,
    CVINI_INT = 1,     // signed 32-bit integer in Int
    CVINI_STRING = 3,  // narrow string owned by the value in Str
    CVINI_REAL = 4,    // fixed-point number read from the file, as a double in Real
    CVINI_RAW32 = 5,   // a 32-bit value read by the integer getters (nothing here produces it)
    CVINI_WORD = 6,    // a word that names no flag, kept as written in Str by a reader that keeps
                       // words (CVINIREAD::KeepUnknownWords); no getter reads it
};

// One value of a key line. A plain record: copies are bytewise, and whoever holds
// the record that the tree keeps owns its string and wide copy (Release frees them).
struct CVINIVALUE {
    uint8_t Index = 0;  // position in the key line's comma list
    uint8_t Type = CVINI_NONE;
    union {
        int32_t Int;
        char* Str;  // allocated with new[]
        double Real;
        uint64_t Bits = 0;
    };
    wchar_t* WideCopy = nullptr;  // made by GetWString, owned by the value

    void Release();
    int GetInt(int def) const;
    DWORD GetDword(DWORD def) const;
    int32_t GetRaw32(int32_t def) const;  // type 5 only
    const char* GetString(const char* def) const;
    // A fresh wide copy of a string value (the previous copy of this value is freed):
    // each byte widened as a signed 8-bit number in 16 bits (0xE9 gives 0xFFE9).
    const wchar_t* GetWString(const wchar_t* def);
};

// A key with its values, in order of addition.
class CVINIKEY {
public:
    CVINIKEY() = default;
    ~CVINIKEY();
    CVINIKEY(const CVINIKEY&) = delete;
    CVINIKEY& operator=(const CVINIKEY&) = delete;

    const char* Name = nullptr;  // from the reader's string pool
    LISTOFV<CVINIVALUE> Values;

    // Appends a bytewise copy unless a value with the same index is held (the first
    // stays). Answers 1 when added: the key then owns the string; 0 when dropped.
    int AddValue(const CVINIVALUE& value);
    CVINIVALUE* FindValue(int valueIndex);
    int Count() const { return Values.Count(); }

    // Getters by position in the value list; a position outside it gives the default.
    int GetInt(int def, int position);
    DWORD GetDword(DWORD def, int position);
    int32_t GetRaw32(int32_t def, int position);
    const char* GetString(const char* def, int position);
    const wchar_t* GetWString(const wchar_t* def, int position);

private:
    CVINIVALUE* At(int position);
};

class CVINIBLOCK {
public:
    int Index = 0;
    LISTOF<CVINIKEY*> Keys;

    CVINIKEY* FindKey(const char* key) const;
    CVINIVALUE* FindValue(const char* key, int valueIndex) const;
};

class CVINIGROUP {
public:
    const char* Name = nullptr;  // null for the unnamed group
    LISTOF<CVINIBLOCK*> Blocks;

    CVINIBLOCK* FindBlock(int blockIndex) const;
    CVINIKEY* FindKey(int blockIndex, const char* key) const;
    CVINIVALUE* FindValue(int blockIndex, const char* key, int valueIndex) const;
};

// A row of a flag-word table; a table ends with a row whose name is null. A hash of
// -1 is computed by SetFlagTable.
struct CVINIFLAG {
    const char* pName;
    int32_t nValue;
    int32_t nHash;
};

// One copy of every distinct name (compared with regard to case).
class CVSTRINGPOOL {
public:
    const char* Intern(const char* text);
    void Clear() { strings_.RemoveAll(); }

private:
    LISTOF<char*> strings_;
};

// Limits of the parser: longer input is cut to these many characters.
constexpr int CVINI_LINE_MAX = 16383;
constexpr int CVINI_TOKEN_MAX = 8191;   // a scanned run, a quoted string, a joined string block
constexpr int CVINI_SECTION_MAX = 127;  // a section name

class CVINIREAD {
public:
    CVINIREAD() = default;
    ~CVINIREAD();
    CVINIREAD(const CVINIREAD&) = delete;
    CVINIREAD& operator=(const CVINIREAD&) = delete;

    LISTOF<CVINIGROUP*> Groups;

    // Loading (through the file system CvFileSys) and parsing add to what the reader
    // holds. Load answers 0 when no store has the file.
    int Load(const wchar_t* _pFileName);
    int LoadA(const char* name);
    int Parse(const char* text);
    void Clear();

    int DefineFlag(const char* pName, int32_t value);
    void SetFlagTable(CVINIFLAG* rows);
    int32_t LookupFlag(const char* pBuf);
    // A value written as words of which one names no flag: by default the word is
    // reported once ("Flag '...' unknown.") and reads as 0; a reader told to keep
    // words stores such a value as a CVINI_WORD (its first unknown word) and says
    // nothing, so that its caller can tell a word from a number.
    void KeepUnknownWords(bool keep) { keepWords_ = keep; }
    // Stores a value under section (null: the unnamed group), block and key, making
    // the group, block and key as needed; a null key or value only makes the levels
    // above it. The tree takes over the value's string; a value whose index the key
    // already holds is dropped and its string freed.
    void SetValue(const char* section, int blockIndex, const char* key, const CVINIVALUE* value);

    // Copies the line at the cursor (at most size - 1 characters; the rest of a longer
    // line is dropped) and moves the cursor past it and the line breaks after it.
    // Answers 0 at the end of the text.
    static int ReadLine(char* buffer, int size, const char** cursor);
    static int ReadLineW(wchar_t* buffer, int size, const wchar_t** cursor);
    static int32_t FlagHash(const char* name);

    CVINIGROUP* FindGroup(const char* section) const;
    CVINIBLOCK* FindBlock(const char* section, int blockIndex) const;
    CVINIKEY* FindKey(const char* section, int blockIndex, const char* key) const;
    CVINIVALUE* FindValue(const char* section, int blockIndex, const char* key, int valueIndex) const;
    int HasValue(const char* key, const char* section, int blockIndex, int valueIndex) const;

    int GetInt(int def, const char* key, const char* section, int blockIndex, int valueIndex) const;
    DWORD GetDword(DWORD def, const char* key, const char* section, int blockIndex, int valueIndex) const;
    int32_t GetRaw32(int32_t def, const char* key, const char* section, int blockIndex, int valueIndex) const;
    const char* GetString(const char* def, const char* key, const char* section, int blockIndex,
                          int valueIndex) const;
    const wchar_t* GetWString(const wchar_t* def, const char* key, const char* section, int blockIndex,
                              int valueIndex) const;

    // Writes the whole tree to the file of the last Load (LF line ends, through a
    // temporary file renamed over the old one). 1 written, 0 not possible.
    int Save();

    const wchar_t* FileName() const { return hasFileName_ ? fileName_.c_str() : nullptr; }

private:
    struct ParseState;
    void ParseValueList(ParseState& st, const char* section, int blockIndex, const char* key);

    // The value of a flag word, from the table or the user flags; false when none.
    bool FindFlag(const char* name, int32_t& value) const;

    LISTOF<CVINIFLAG*> userFlags_;
    LISTOF<char*> userFlagNames_;  // the user flags' own copies of their names
    CVINIFLAG* flagTable_ = nullptr;
    CVSTRINGPOOL pool_;
    std::wstring fileName_;
    bool hasFileName_ = false;
    bool keepWords_ = false;
};

// The writer's pause before it tries again to create a file whose creation failed
// for a reason that may pass (too many open files, an interrupted call ...): real
// milliseconds by default; tests count the pauses through it.
extern void (*CvIniWritePause)(int milliseconds);

// A string value as the writer puts it: in quotes, with '"', '\\' and line ends
// escaped so that the reader gives back the same text.
std::string CvIniQuote(const char* text);
// Writes a whole text file below the working directory (LF line ends are the
// caller's): into a temporary file renamed over the old one. 1 written; 0 when the
// name is refused or the write, close or rename fails (the old file then stays),
// with the reason in why when given ("No space left on device", ...). Creating the
// temporary file is tried four times, a second apart, only while it fails for a
// reason that may pass; a read-only folder, a full disk or a refused permission is
// answered at once.
int CvIniWriteFile(const wchar_t* name, const std::string& text, std::string* why = nullptr);

// A reader bound to one section of one file, in the forms of both games: the first
// game copies texts into the caller's buffers and answers 0 for what is missing, the
// second answers -9999, "-9999" and pointers.
class CVINISECTION {
public:
    CVINISECTION();
    ~CVINISECTION();
    CVINISECTION(const CVINISECTION&) = delete;
    CVINISECTION& operator=(const CVINISECTION&) = delete;

    CVINIREAD* Reader() const { return reader_.get(); }
    CVINIGROUP* Group() const { return group_; }
    int BlockCount() const { return blockCount_; }

    int Open(const char* name);
    void Close();
    int SelectSection(const char* name);

    // Game 1: 0 when missing; game 2: -9999.
    int GetInt(int blockIndex, const char* key, int valueIndex);
    // Game 1: the text is copied into the buffer of `size` characters (cut to fit);
    // the buffer is emptied first.
    void GetString(int blockIndex, const char* key, int valueIndex, char* out, int size);
    int GetWString(int blockIndex, const char* key, int valueIndex, wchar_t* out, int size);
    // A string value read as a decimal number, in 16.16 (0 when empty or not a string).
    int32_t GetFixed(int blockIndex, const char* key, int valueIndex);
    int HasKey(int blockIndex, const char* key);

    // Game 2 forms.
    void Reset();
    int DefineFlag(const char* name, int32_t value);
    // "" when missing, "-9999" when the value is not a string; owned by the reader.
    const char* GetString(int blockIndex, const char* key, int valueIndex);
    // A new copy (CvDupToWide: the caller frees it with free): the text, at most 255
    // characters, each byte zero-extended; an empty copy when missing or not a string.
    wchar_t* GetWString(int blockIndex, const char* key, int valueIndex);

private:
    CVINIVALUE* Find(int blockIndex, const char* key, int valueIndex) const;

    std::unique_ptr<CVINIREAD> reader_;
    CVINIGROUP* group_ = nullptr;
    int blockCount_ = 0;
};
