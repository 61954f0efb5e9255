// What the fast-tick build's reporter window answers, shared by the build and the programs that ask it.
#pragma once

// A message-only window of this class, one per running fast-tick build.
constexpr char FastTickReporterClass[] = "QuintrelFastTicksReporter";
// Registered message; wParam names what to report, the result is the answer.
constexpr char FastTickReportMessage[] = "QuintrelFastTicks.Report";

enum TFastTickReport : unsigned {
    frAlive = 0,       // answers FastTickAliveAnswer
    frTicks = 1,       // timer ticks the program has handled so far
    frGdiObjects = 2,  // GDI objects of the process
    frUserObjects = 3, // USER objects of the process: windows, menus, icons and cursors, accelerator tables
    frHoldObjects = 4, // makes one pen and one menu and keeps them (so a test can see the counts follow)
    frFreeObjects = 5, // frees what frHoldObjects made
};

constexpr unsigned FastTickAliveAnswer = 0x51554E54;
