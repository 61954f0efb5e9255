/*
 * Creates programs, owns their process handles and waits for their end. StartProgram and
 * StartCopies both go through Create; the first lets the process run at once, the second has it
 * made suspended and resumes it later. The TProcess that comes back is the handle's one owner: a
 * move empties the source, and destruction terminates what still runs.
 */
#include "probe/Process.h"

#include <utility>

#include "probe/Paths.h"

#include "probe/Wait.h"

namespace Probe {

TProcess::~TProcess() {
    Release();
}

TProcess::TProcess(TProcess&& Other) noexcept
    : FHandle(std::exchange(Other.FHandle, nullptr)), FId(std::exchange(Other.FId, 0)) {}

TProcess& TProcess::operator=(TProcess&& Other) noexcept {
    if (this != &Other) {
        // Ends the program held so far; overwriting the handle would leak it and leave that
        // program running.
        Release();
        FHandle = std::exchange(Other.FHandle, nullptr);
        FId = std::exchange(Other.FId, 0);
    }
    return *this;
}

void TProcess::Release() noexcept {
    if (!FHandle)
        return;
    // A failed test must not leave its program on the desktop for the next one.
    if (WaitForSingleObject(FHandle, 0) == WAIT_TIMEOUT) {
        TerminateProcess(FHandle, 1);
        // TerminateProcess does not wait for the end, so this gives the process up to 5 s to go.
        WaitForSingleObject(FHandle, 5000);
    }
    CloseHandle(FHandle);
    FHandle = nullptr;
}

bool TProcess::Running() const {
    return FHandle && WaitForSingleObject(FHandle, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> TProcess::WaitForExit(DWORD TimeoutMs) const {
    if (!FHandle)
        throw EProbeError("WaitForExit: no process");
    // The process object's state, not GetExitCodeProcess: a program may well end with STILL_ACTIVE (259).
    const DWORD Result = WaitForSingleObject(FHandle, TimeoutMs);
    if (Result == WAIT_TIMEOUT)
        return std::nullopt;
    if (Result != WAIT_OBJECT_0)
        RaiseLastError("WaitForSingleObject(process " + std::to_string(FId) + ")");
    DWORD Code = 0;
    if (!GetExitCodeProcess(FHandle, &Code))
        RaiseLastError("GetExitCodeProcess");
    return Code;
}

void TProcess::Kill(UINT ExitCode) const {
    if (!Running())
        return;
    // The process may end by itself after the check above and make this call fail; that is an
    // error only if it still runs.
    if (!TerminateProcess(FHandle, ExitCode) && Running())
        RaiseLastError("TerminateProcess(process " + std::to_string(FId) + ")");
    if (WaitForSingleObject(FHandle, 5000) != WAIT_OBJECT_0)
        throw EProbeError("process " + std::to_string(FId) + " still runs 5 s after TerminateProcess");
}

Text QuoteArgument(const Text& Argument) {
    // Empty text needs the quotes, or it would vanish from the command line.
    if (!Argument.empty() && Argument.find_first_of(" \t\n\v\"") == Text::npos)
        return Argument;
    Text Quoted = "\"";
    size_t Backslashes = 0;
    for (char C : Argument) {
        if (C == '\\') {
            ++Backslashes;
            continue;
        }
        // Backslashes count as escapes only in front of a quote.
        Quoted.append(C == '"' ? Backslashes * 2 + 1 : Backslashes, '\\');
        Backslashes = 0;
        Quoted += C;
    }
    Quoted.append(Backslashes * 2, '\\');
    return Quoted + "\"";
}

namespace {

TProcess Create(const Text& Path, const TStartOptions& Options, DWORD Flags, HANDLE* Thread) {
    const Text Program = WindowsPathOf(Path);
    Text CommandLine = QuoteArgument(Program);
    if (!Options.Arguments.empty())
        CommandLine += " " + Options.Arguments;
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    if (Options.Show) {
        Startup.dwFlags = STARTF_USESHOWWINDOW;
        Startup.wShowWindow = *Options.Show;
    }
    PROCESS_INFORMATION Info{};
    if (!CreateProcessA(Program.c_str(), CommandLine.data(), nullptr, nullptr, FALSE,
                        Flags | CREATE_NO_WINDOW, nullptr, nullptr, &Startup, &Info))
        RaiseLastError("CreateProcessA(" + CommandLine + ")");
    // With Thread given, the caller takes over the handle and must close it; closing it does not
    // affect the running thread.
    if (Thread)
        *Thread = Info.hThread;
    else
        CloseHandle(Info.hThread);
    return TProcess(Info.hProcess, Info.dwProcessId);
}

} // namespace

TProcess StartProgram(const Text& Path, const TStartOptions& Options) {
    return Create(Path, Options, 0, nullptr);
}

std::vector<TProcess> StartCopies(const Text& Path, int Count, const TStartOptions& Options) {
    std::vector<TProcess> Copies;
    std::vector<HANDLE> Threads;
    try {
        for (int I = 0; I < Count; ++I) {
            HANDLE Thread = nullptr;
            Copies.push_back(Create(Path, Options, CREATE_SUSPENDED, &Thread));
            Threads.push_back(Thread);
        }
    } catch (...) {
        // The copies made so far are terminated by their guards; their threads' handles close here.
        for (HANDLE Thread : Threads)
            CloseHandle(Thread);
        throw;
    }
    DWORD Failure = ERROR_SUCCESS;
    for (HANDLE Thread : Threads) {
        // A failed resume does not end the loop, so the other copies still start and every handle
        // is closed. The first error is kept, as later calls may replace it.
        if (ResumeThread(Thread) == static_cast<DWORD>(-1) && Failure == ERROR_SUCCESS)
            Failure = GetLastError();
        CloseHandle(Thread);
    }
    if (Failure != ERROR_SUCCESS) {
        // RaiseLastError reads the thread's last error, so the kept one is put back.
        SetLastError(Failure);
        RaiseLastError("ResumeThread");
    }
    return Copies;
}

// The result points into Copies and holds only while the vector's elements stay in place.
const TProcess* WaitForSoleSurvivor(const std::vector<TProcess>& Copies, DWORD TimeoutMs) {
    const TProcess* Survivor = nullptr;
    int Running = 0;
    WaitUntil(
        [&] {
            // Counted afresh each round. Survivor needs no reset: when Running is 1, this same
            // round has set it.
            Running = 0;
            for (const auto& Copy : Copies)
                if (Copy.Running()) {
                    ++Running;
                    Survivor = &Copy;
                }
            return Running <= 1;
        },
        TimeoutMs);
    return Running == 1 ? Survivor : nullptr;
}

} // namespace Probe
