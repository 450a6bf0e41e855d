/*
 * Tests key translation: CvMapGameKey's fixed table of virtual keys to game keys, CvTranslateKey's
 * filter of key messages, and the rules CvLoadKeyMap reads from CVkeymap.txt through CvFileSys. A
 * rule turns Key into MappedKey when the previous key event matches PrevKind and PrevKey. The
 * elapsed time between events comes from the clock given to CvSetKeyClock, here the test's g_now.
 * The fixture resets the clock, the key sequence and the map around each test, since all of them
 * are globals. The display mode and the rotation switch decide how stylus points and arrow keys
 * are turned.
 */
#include "base/core/cvkeymap.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/filesys/cvfilesys.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using dmtest::WriteFile;

namespace {

// These are the Windows message numbers for key down, key up and system key down. Bit 30 of lParam
// is the previous-key-state flag, which is set on auto-repeat.
constexpr UINT kDown = 256, kUp = 257, kSysDown = 260;
constexpr LPARAM kRepeat = 1L << 30;

// Tests set this value directly, and FakeClock returns it, so every time gap is exact.
DWORD g_now = 5000;
DWORD FakeClock() { return g_now; }

// The file system of a start-up pass, made in the test's working folder.
struct FileSysScope {
    // fileSys is declared after dir, so the file system is made once the test's folder exists and
    // deleted before the folder goes.
    FileSysScope() { CvFileSys = new CVFILESYS; }
    ~FileSysScope()
    {
        delete CvFileSys;
        CvFileSys = nullptr;
    }
};

class KeyMapTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    FileSysScope fileSys;
    void SetUp() override
    {
        g_now = 5000;
        std::strcpy(CvDeviceName, "PC_EMU");  // as the entry sets it for each pass
        CvSetKeyClock(FakeClock);
        CvResetKeySequence();
        CvKeyMap.RemoveAll();
    }
    void TearDown() override
    {
        CvKeyMap.RemoveAll();
        CvSetKeyClock(nullptr);
    }
    // Loads a key-map file with the given text.
    void LoadMap(const std::string& text)
    {
        // Rewrites the file each time so that each case sees only its own text.
        WriteFile("CVkeymap.txt", text);
        CvLoadKeyMap();
    }
};

TEST_F(KeyMapTest, GameKeyTable)
{
    const struct {
        int vk;
        int gameKey;
    } rows[] = {{37, 0}, {39, 1}, {38, 2}, {40, 3}, {32, 4},  {27, 5},  {13, 6},  {82, 7},  {197, 7},
                {49, 8}, {193, 8}, {50, 9}, {194, 9}, {51, 10}, {195, 10}, {52, 11}, {196, 11}, {68, 12},
                {69, 13}, {77, 14}, {8, 15}, {66, 15}, {65, 65}, {9, 9},  {12, 12}, {-1, -1}};
    // For example, the arrows 37..40 give 0..3, 49 and 193 both give 8, and keys outside the table
    // such as 65, 9 or -1 come back unchanged.
    for (const auto& row : rows) EXPECT_EQ(CvMapGameKey(row.vk), row.gameKey) << row.vk;
}

TEST_F(KeyMapTest, WithoutAFileKeysPassTheFilter)
{
    LoadMap("");  // an empty file holds no section
    // With the file removed, the reload leaves no map at all.
    std::remove("CVkeymap.txt");
    CvLoadKeyMap();
    EXPECT_EQ(CvKeyMap.Count(), 0);
    const struct {
        UINT message;
        int vk;
        LPARAM flags;
        int result;
    } cases[] = {
        {kDown, 37, 0, 37},        {kDown, 65, 0, 65},  {kDown, 91, 0, 0},      {kUp, 91, 0, 0},
        {kDown, 132, 0, 0},        {kDown, 134, 0, 0},  {kDown, 135, 0, 0},     {kDown, 9, 0, 9},
        {kDown, 65, kRepeat, 0},   {kUp, 65, kRepeat, 65}, {kSysDown, 65, kRepeat, 65},
    };
    // Without a map, keys 91, 132, 134 and 135 are dropped, down and up. A key-down with the
    // repeat bit is dropped, while a key-up or system key-down with it passes.
    for (const auto& c : cases) {
        EXPECT_EQ(CvTranslateKey(c.message, c.vk, c.flags), c.result) << c.message << " " << c.vk;
    }
}

TEST_F(KeyMapTest, SectionChoice)
{
    const struct {
        const char* text;
        int rules;
        int firstMapped;
    } cases[] = {
        {"[PC]\nkey = 0, 0, 65, 66, 0\n", 1, 66},
        {"[PPC]\nkey = 0, 0, 65, 66, 0\n", 0, 0},
        {"[pc_emu]\nkey = 0, 0, 65, 66, 0\n", 0, 0},
        {"key = 0, 0, 65, 66, 0\n[Other]\nkey = 0, 0, 65, 67, 0\n", 0, 0},
        {"[Other]\nkey = 0, 0, 65, 67, 0\n[EMU]\nkey = 0, 0, 65, 68, 0\n[PC]\nkey = 0, 0, 65, 69, 0\n", 1, 68},
        {"[PC_EMU]\nkey = 0, 0, 65, 66, 0\n[X]\nkey = 1\n[PC_EMU]\nkey = 0, 0, 66, 67, 0\nkey = ;\nkey = 5\n", 3, 66},
        {"[PC]\nnokey = 1\n", 0, 0},
    };
    // Only sections named for the device count, and case matters: [PC] matches PC_EMU, while [PPC]
    // and [pc_emu] do not, and rules before any section are ignored. The first matching name
    // decides: after [EMU], [PC]'s rule is not loaded, while a second [PC_EMU] section adds to the
    // first. Lines not named key add nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoadMap(c.text);
        ASSERT_EQ(CvKeyMap.Count(), c.rules);
        if (c.rules) {
            EXPECT_EQ(CvKeyMap[0]->MappedKey, c.firstMapped);
        }
    }
}

TEST_F(KeyMapTest, RuleValuesAndLimit)
{
    // Missing values read as 0, and so does the non-number "x". The file has 71 key lines, but
    // only 64 rules are kept.
    std::string text = "[PC]\nkey = 1, \"x\", 65\n";
    for (int i = 0; i < 70; ++i) text += "key = 2, 3, 4, 5, 6\n";
    LoadMap(text);
    ASSERT_EQ(CvKeyMap.Count(), 64);
    EXPECT_EQ(CvKeyMap[0]->PrevKind, 1);
    EXPECT_EQ(CvKeyMap[0]->PrevKey, 0);
    EXPECT_EQ(CvKeyMap[0]->Key, 65);
    EXPECT_EQ(CvKeyMap[0]->MappedKey, 0);
    // The fifth value lands in Spare.
    EXPECT_EQ(CvKeyMap[1]->Spare, 6);
}

TEST_F(KeyMapTest, SequenceRules)
{
    // 'A' after any key up within 10 ms becomes 'B'; 'C' after 'D' becomes 'E'.
    LoadMap("[PC]\nkey = 2, 0, 65, 66, 0\nkey = 0, 68, 67, 69, 0\n");
    const struct {
        DWORD advance;
        UINT message;
        int vk;
        int result;
    } steps[] = {
        {0, kDown, 65, 65},  // first call: no key up before
        {0, kUp, 65, 65},
        {9, kDown, 65, 66},  // within 10 ms of the up
        {0, kUp, 65, 65},    // previous was a down
        {10, kDown, 65, 65},  // 10 ms after the up: too late
        {0, kDown, 68, 68},
        {500, kDown, 67, 69},  // the previous key rule has no time limit
        {0, kDown, 67, 67},
        {0, kDown, 91, 91},  // with a map, 91 is not dropped
        {0, kDown, 135, 0},
    };
    // 9 ms after the up, 'A' becomes 'B'. 10 ms after the following up is already too late, so the
    // window is shorter than 10 ms. 'C' still maps 500 ms after 'D'. With a map loaded, 91 passes,
    // but 135 is still dropped.
    for (const auto& s : steps) {
        g_now += s.advance;
        EXPECT_EQ(CvTranslateKey(s.message, s.vk, 0), s.result) << s.vk << " at " << g_now;
    }
    // A repeated key-down is dropped even with a map loaded.
    EXPECT_EQ(CvTranslateKey(kDown, 65, kRepeat), 0);
}

TEST_F(KeyMapTest, SwallowedKeysLeaveTheLastKey)
{
    // The rule maps 'A' to 0, which swallows it.
    LoadMap("[PC]\nkey = 0, 0, 65, 0, 0\n");
    EXPECT_EQ(CvTranslateKey(kDown, 66, 0), 66);
    EXPECT_EQ(CvTranslateKey(kDown, 65, 0), 0);
    EXPECT_EQ(CvTranslateKey(kUp, 65, 0), 0);
    // The swallowed down and up leave the last key, its kind and its time as the accepted 'B'
    // press set them.
    EXPECT_EQ(CvLastKey, 66);
    EXPECT_EQ(CvLastKeyKind, 2);
    EXPECT_EQ(CvLastKeyTime, g_now);
}

TEST_F(KeyMapTest, ClockWrapsUnsigned)
{
    LoadMap("[PC]\nkey = 1, 0, 65, 66, 0\n");
    g_now = 0xFFFFFFFCu;
    EXPECT_EQ(CvTranslateKey(kDown, 70, 0), 70);
    // Unsigned subtraction 3 - 0xFFFFFFFC gives 7, not a huge gap, so 'A' still becomes 'B'.
    g_now = 3;  // 7 ms later across the wrap
    EXPECT_EQ(CvTranslateKey(kDown, 65, 0), 66);
}

TEST_F(KeyMapTest, DeviceNameAndRotation)
{
    // The buffer is prefilled so the test sees CvGetDeviceName write a terminated name; 8 bytes
    // hold "PC_EMU" and its terminator.
    char name[8] = "xxxxxxx";
    CvGetDeviceName(name);
    EXPECT_STREQ(name, "PC_EMU");
    EXPECT_STREQ(CvDeviceName, "PC_EMU");

    int x = 30, y = 60;
    CvDisplayMode = 4;
    CvRotateStylus(&x, &y);  // rotation switch off: unchanged
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 60);
    CvRotateSwitch = 1;
    // With the switch on, mode 4 turns (30, 60) into (80, 210), and mode 2 below turns the same
    // point into (240, 30).
    CvRotateStylus(&x, &y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 210);
    CvDisplayMode = 2;
    x = 30, y = 60;
    CvRotateStylus(&x, &y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 30);
    CvRotateSwitch = 0;

    const int arrows[] = {37, 38, 39, 40};
    // In the order 37, 38, 39, 40 with wrap-around, mode 2 shifts each arrow one step, mode 3 two
    // steps and mode 4 three steps; mode 1 leaves them as they are.
    const int mode2[] = {38, 39, 40, 37}, mode3[] = {39, 40, 37, 38}, mode4[] = {40, 37, 38, 39};
    for (int i = 0; i < 4; ++i) {
        CvDisplayMode = 2;
        EXPECT_EQ(CvRotateArrowKey(arrows[i]), mode2[i]);
        CvDisplayMode = 3;
        EXPECT_EQ(CvRotateArrowKey(arrows[i]), mode3[i]);
        CvDisplayMode = 4;
        EXPECT_EQ(CvRotateArrowKey(arrows[i]), mode4[i]);
        CvDisplayMode = 1;
        EXPECT_EQ(CvRotateArrowKey(arrows[i]), arrows[i]);
    }
    // The mode goes back to 0, as the switch did above, so this global state does not carry into
    // other tests.
    CvDisplayMode = 0;
}

}  // namespace
