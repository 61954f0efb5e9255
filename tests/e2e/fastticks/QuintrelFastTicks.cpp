// A test build of Quintrel whose timers tick many times a second and that reports its GDI and USER objects.
#include <windows.h>

#include "FastTimer.h"
#include "Program.h"
#include "Reporter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    InstallFastTimer();
    TFastTickReporter Reporter;
    return RunProgram(QuintrelModules(), QuintrelMain);
}
