// Quintrel's entry point.
#include <windows.h>

#include "Program.h"

// RunProgram gets the modules and the main block; its result becomes the exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RunProgram(QuintrelModules(), QuintrelMain);
}
