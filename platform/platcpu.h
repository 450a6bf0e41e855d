// What the processor runs, asked once by the code that keeps a second form of a
// hot loop compiled for x86-64-v3 (the blitter table, the window copy).
#pragma once

// True on an x86-64 processor with the whole x86-64-v3 level (AVX and AVX2 with
// the operating system saving their registers, BMI1, BMI2, FMA, F16C, LZCNT and
// MOVBE); false elsewhere.
bool PlatHasX86V3();
