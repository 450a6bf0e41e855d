// The operand stack of 100 script values shared by a script thread, the game
// functions and whoever called into the machine. Overflow and underflow are fatal.
#pragma once

#include "plugins/script/vvalue.h"

constexpr int LStackLen = 100;

class VStack {
public:
    VStack() = default;
    // Releases nothing: strings still on the stack are not freed.
    ~VStack() = default;

    // Copies the value onto the stack; fatal "sp < LStackLen" when 100 values are on it.
    void Push(const VValue& value)
    {
        if (sp >= LStackLen) Overflow();
        values[sp++] = value;
    }
    // Takes the top value off; its slot stays readable until the next push. Fatal "sp" when empty.
    VValue& Pop()
    {
        if (sp <= 0) Underflow();
        return values[--sp];
    }
    // The top value, left in place. Fatal "sp" when empty.
    VValue& Top()
    {
        if (sp <= 0) Underflow();
        return values[sp - 1];
    }
    // Frees the strings of the values from position base to the top and sets sp to base.
    void DropTo(int base);

    VValue values[LStackLen];
    int sp = 0;

private:
    [[noreturn]] static void Overflow();
    [[noreturn]] static void Underflow();
};
