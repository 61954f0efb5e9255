// The program's run: module start steps in an explicit order, the entry point, then the exit steps and the
// module end steps in reverse order.
#pragma once

#include <initializer_list>
#include <span>

struct TModule {
    const char* Name;
    void (*Start)();  // may be null
    void (*Finish)(); // may be null
};

// Runs each module's start step in the given order, then Main; then the exit steps (last added first) and
// the end steps of the started modules, the last started first. An error that escapes a start step or Main
// is shown in the start-up error box and gives the exit code 1; otherwise the exit code is 0.
int RunProgram(std::span<const TModule* const> Modules, void (*Main)());
inline int RunProgram(std::initializer_list<const TModule*> Modules, void (*Main)()) {
    return RunProgram(std::span<const TModule* const>(Modules.begin(), Modules.size()), Main);
}

// A step to run when Main has returned, before the modules end (the application's own clean-up).
void AddExitProc(void (*Proc)());
