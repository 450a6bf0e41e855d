// The engine's own random generator, so that sequences are the same on every
// platform: state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF.
// The state is 1 until the generator is seeded.
#pragma once

// The largest value CvRand answers.
constexpr int CV_RAND_MAX = 0x7FFF;

void CvSrand(unsigned seed);
// The next number, 0 .. 32767.
int CvRand();
