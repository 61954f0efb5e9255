// tray_fixture.exe started and its two windows found, and the log of what reached it, for the probe's tests.
#pragma once

#include <ostream>

#include "probe/Probe.h"

constexpr DWORD WindowTimeout = 10000;
constexpr DWORD EventTimeout = 5000;

struct TFixture {
    Probe::TProcess Process;
    HWND Owner = nullptr; // "Fixture", class FixtureApp: carries the taskbar button
    HWND Main = nullptr;  // "Fixture Main", owned by Owner
};

// Throws when the windows do not appear in time; the process guard then ends the program.
TFixture StartFixture(const Probe::TStartOptions& Options = {});
// The words the fixture has logged so far ("tray", "dblclk", "key:13", ...).
std::vector<Text> FixtureLog(HWND Main);
bool WaitForLogEntry(HWND Main, const Text& Entry, DWORD TimeoutMs = EventTimeout);
// The start of the tip of this fixture's tray icon, "Fixture PID: ".
Text TipPrefix(const TFixture& Fixture);

// Rectangles compared and printed whole in the tests' messages.
bool operator==(const RECT& A, const RECT& B);
void PrintTo(const RECT& Rect, std::ostream* Out);
