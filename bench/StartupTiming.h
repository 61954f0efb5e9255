// Start-up time: from CreateProcess to the main window shown and painted on the screen, run after run.
#pragma once

#include <vector>

#include "probe/Errors.h"

struct TStartupSubject {
    Text Name;
    Text Path;
    Text ClassName;
    Text Title;
};

struct TStartupTimes {
    std::vector<double> VisibleMs; // until IsWindowVisible
    std::vector<double> PaintedMs; // until the screen shows the window's settled picture
};

double Median(std::vector<double> Values);

// Starts each subject once to learn its settled picture (not timed), then Runs times each, taking turns;
// every run is closed and has ended before the next one starts. Prints each run as it goes.
std::vector<TStartupTimes> TimeStartups(const std::vector<TStartupSubject>& Subjects, int Runs);
