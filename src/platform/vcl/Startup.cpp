/*
 * Brackets the program's main function with start-up and clean-up, turning an escaped exception
 * into a message box and exit code 1. Clean-up follows even a failed start, working back through a
 * shared list of exit steps, then the modules noted as started.
 */
#include "platform/vcl/Startup.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/Seams.h"
#include "platform/vcl/ErrorTexts.h"
#include "platform/vcl/System.h"

namespace {

// Built on first call, so a step can be added even during static initialisation.
std::vector<void (*)()>& ExitProcs() {
    static std::vector<void (*)()> Procs;
    return Procs;
}

Text ModuleFileName() {
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    Text Name = Path;
    const auto Slash = Name.find_last_of("\\/");
    return Slash == Text::npos ? Name : Name.substr(Slash + 1);
}

// Owned by nothing and task-modal: nothing else of the program may be up to own it.
void ShowStartupError() {
    const TErrorDescription Error = DescribeCurrentException();
    const Text Message = StartupErrorText(Error.ClassName, ModuleFileName(),
                                          reinterpret_cast<std::uintptr_t>(Error.Address), Error.Message);
    Seams.MessageBoxA(nullptr, Message.c_str(), "Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void RunExitProcs() {
    auto& Procs = ExitProcs();
    while (!Procs.empty()) {
        // Taken off the list before it runs, so a step may add another, which then runs next.
        auto Proc = Procs.back();
        Procs.pop_back();
        Proc();
    }
}

} // namespace

void AddExitProc(void (*Proc)()) {
    ExitProcs().push_back(Proc);
}

int RunProgram(std::span<const TModule* const> Modules, void (*Main)()) {
    std::vector<const TModule*> Started;
    int ExitCode = 0;
    try {
        for (const TModule* Module : Modules) {
            if (Module->Start)
                Module->Start();
            // Reached only if Start did not throw: when the second of three modules fails, only
            // the first is finished.
            Started.push_back(Module);
        }
        Main();
    } catch (...) {
        ShowStartupError();
        ExitCode = 1;
    }
    // An exception here skips all remaining exit and end steps.
    try {
        RunExitProcs();
        for (auto It = Started.rbegin(); It != Started.rend(); ++It)
            if ((*It)->Finish)
                (*It)->Finish();
    } catch (...) {
        ShowStartupError();
        ExitCode = 1;
    }
    return ExitCode;
}
