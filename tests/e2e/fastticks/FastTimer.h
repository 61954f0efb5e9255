// The fast-tick build's timers: the program's own timers started with a short interval, and their ticks
// counted.
#pragma once

#include <windows.h>

// Puts the fast timer into Seams.SetTimer: each interval divided by QUINTREL_TICK_DIVISOR (1000 when unset),
// at least 1 ms (Windows and Wine make any interval under 10 ms 10 ms).
void InstallFastTimer();

// WM_TIMER messages of those timers that the program's windows have handled so far.
DWORD FastTimerTicks();
