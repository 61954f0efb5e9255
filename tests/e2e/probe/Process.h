// Programs started as a user starts them, waited for, and never left running by a test.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "probe/Errors.h"

namespace Probe {

// A started program; the guard of its lifetime: destroying a TProcess that still runs terminates it.
class TProcess {
public:
    TProcess() = default;
    TProcess(HANDLE Process, DWORD Id) : FHandle(Process), FId(Id) {}
    ~TProcess();
    TProcess(TProcess&& Other) noexcept;
    TProcess& operator=(TProcess&& Other) noexcept;
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    DWORD Id() const { return FId; }
    HANDLE Handle() const { return FHandle; }
    bool Running() const;
    // The exit code once the program has ended, or nothing if it still runs after TimeoutMs.
    std::optional<DWORD> WaitForExit(DWORD TimeoutMs) const;
    // Terminates the program if it still runs and waits until it has gone.
    void Kill(UINT ExitCode = 1) const;

private:
    void Release() noexcept;
    HANDLE FHandle = nullptr;
    DWORD FId = 0;
};

struct TStartOptions {
    // The command line after the program's name, as it is: QuoteArgument each argument that needs it.
    Text Arguments{};
    // STARTUPINFO's wShowWindow (with STARTF_USESHOWWINDOW), as Explorer passes it; nullopt leaves it out.
    std::optional<WORD> Show = SW_SHOWNORMAL;
};

// Starts Path (a Windows path, or a Unix path that Wine maps) with no console.
TProcess StartProgram(const Text& Path, const TStartOptions& Options = {});
// Starts Count copies at the same moment: all are created suspended, then resumed one right after another.
std::vector<TProcess> StartCopies(const Text& Path, int Count, const TStartOptions& Options = {});

// Waits until at most one of Copies still runs (as copies of a single-instance program settle); the one
// that runs then, or null when none does or more than one still run after TimeoutMs.
const TProcess* WaitForSoleSurvivor(const std::vector<TProcess>& Copies, DWORD TimeoutMs);

// The command line Windows' rules split back into Argument as one argument.
Text QuoteArgument(const Text& Argument);

} // namespace Probe
