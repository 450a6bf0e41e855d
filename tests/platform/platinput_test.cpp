/*
 * Checks the pure translations from SDL input to Win32-style values: scancodes become US-layout
 * virtual keys by key position, key events become WM_KEY or WM_SYSKEY messages with their lParam
 * fields, and window coordinates become packed stylus positions in frame pixels.
 */
#include "platform/platinput.h"

#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(PlatInput, KeyPositionsBecomeUsLayoutVirtualKeys)
{
    struct Row {
        SDL_Scancode code;
        int vk;
    };
    // Left and right modifiers share one code, keypad Enter maps like Return, and keys with no
    // mapping, such as Mute, give 0.
    const Row rows[] = {
        {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},         {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_0, '0'},         {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F4, 115},         {SDL_SCANCODE_F9, 120},        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},         {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_LALT, 18},       {SDL_SCANCODE_RALT, 18},
        {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RCTRL, 17},      {SDL_SCANCODE_LGUI, 91},
        {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_MUTE, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(PlatVirtualKey(row.code), row.vk) << SDL_GetScancodeName(row.code);
}

TEST(PlatInput, KeyMessagesAndTheirFlags)
{
    struct Case {
        int vk;
        bool down, alt, repeat;
        UINT message;
        LPARAM flags;  // bits 29 to 31
    };
    const LPARAM alt = KF_ALTDOWN_BIT, rep = KF_REPEAT_BIT, up = KF_UP_BIT;
    // Alt held, Alt itself or F10 gives the SYS messages. Every key-up sets both the
    // previous-state and the transition bits, and every repeat sets the previous-state bit.
    const Case cases[] = {
        {'A', true, false, false, WM_KEYDOWN, 0},
        {'A', true, false, true, WM_KEYDOWN, rep},
        {'A', false, false, false, WM_KEYUP, rep | up},
        {VK_F4, true, true, false, WM_SYSKEYDOWN, alt},  // Alt+F4 is a key like any other
        {VK_F4, true, true, true, WM_SYSKEYDOWN, alt | rep},
        {VK_SPACE, false, true, false, WM_SYSKEYUP, alt | rep | up},
        {VK_MENU, true, false, false, WM_SYSKEYDOWN, alt},  // Alt itself
        {VK_F10, true, false, false, WM_SYSKEYDOWN, 0},
        {VK_F10, false, false, false, WM_SYSKEYUP, rep | up},
    };
    for (const Case& c : cases) {
        PlatKeyMessage key = PlatMakeKeyMessage(c.vk, 0x3D, c.down, c.alt, c.repeat);
        EXPECT_EQ(key.message, c.message) << c.vk;
        EXPECT_EQ(key.lParam & (alt | rep | up), c.flags) << c.vk;
        // The low 16 bits hold a repeat count of 1, and bits 16 to 23 hold the scan code passed
        // in, here 0x3D.
        EXPECT_EQ(key.lParam & 0xFFFF, 1);
        EXPECT_EQ((key.lParam >> 16) & 0xFF, 0x3D);
    }
}

TEST(PlatInput, StylusPositionsInFramePixels)
{
    // Window pixels are divided by the scale, with x in the low 16 bits and y in the high: (21,
    // 41) at scale 2 gives frame (10, 20).
    EXPECT_EQ(PlatStylusPosition(10, 20, 1), (20 << 16) | 10);
    EXPECT_EQ(PlatStylusPosition(21, 41, 2), (20 << 16) | 10);  // a window shown twice as large
    // Negative coordinates keep their two's-complement low bits, so -3 reads 65533. The division
    // rounds down, so -1 at scale 3 stays -1 (65535) rather than becoming 0.
    EXPECT_EQ(PlatStylusPosition(-3, 5, 1) & 0xFFFF, 65533);   // left of the client area
    EXPECT_EQ(PlatStylusPosition(-1, 0, 3) & 0xFFFF, 65535);
    EXPECT_EQ((PlatStylusPosition(0, -2, 1) >> 16) & 0xFFFF, 65534);
}

}  // namespace
