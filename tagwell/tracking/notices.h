// The notices and questions of the game exports.
#pragma once

#include "win32.h"

// The progress notice (string 505) with the start or stop animation, standing
// for kNoticeTime while the calling thread sleeps.
void ShowProgressNotice(int animationKind);
// A modal question with Yes and No and the add-tag animation: true for Yes.
bool AskQuestion(const char* text);
// A string of Tagwell's table.
void LoadTagwellString(UINT id, char* buffer, int size);
