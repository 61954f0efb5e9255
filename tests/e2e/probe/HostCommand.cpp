#include "probe/HostCommand.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "probe/Paths.h"
#include "probe/Process.h"
#include "probe/Wait.h"

namespace Probe {
namespace {

// The shell writes the status under another name first: a file that exists is complete.
constexpr char Script[] = "\"$@\" >\"$0.out\" 2>\"$0.err\"; echo $? >\"$0.tmp\"; mv \"$0.tmp\" \"$0\"";

// Windows path of a fresh name in the prefix's temporary folder, for one run's files.
Text NewRunBase() {
    static std::atomic<unsigned> Counter{0};
    char Folder[MAX_PATH];
    const DWORD Length = GetTempPathA(MAX_PATH, Folder);
    if (!Length || Length >= MAX_PATH)
        RaiseLastError("GetTempPathA");
    return Text(Folder) + "quintrel-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++Counter);
}

bool ReadWholeFile(const Text& Path, Text& Content) {
    std::ifstream File(Path, std::ios::binary);
    if (!File)
        return false;
    std::ostringstream Buffer;
    Buffer << File.rdbuf();
    Content = Buffer.str();
    return true;
}

Text Describe(const std::vector<Text>& Argv) {
    Text Line;
    for (const Text& Argument : Argv)
        Line += (Line.empty() ? "" : " ") + Argument;
    return Line;
}

} // namespace

THostResult RunHostProgram(const std::vector<Text>& Argv, DWORD TimeoutMs) {
    if (Argv.empty())
        throw EProbeError("RunHostProgram: no program");
    const Text Base = NewRunBase();
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string&& (-Wrestrict).
    Text CommandLine = "/bin/sh -c ";
    for (const Text& Argument : {Text(Script), UnixPathOf(Base)})
        CommandLine.append(QuoteArgument(Argument)).append(" ");
    for (const Text& Argument : Argv)
        CommandLine.append(QuoteArgument(Argument)).append(" ");
    CommandLine.pop_back();

    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Info{};
    if (!CreateProcessA(nullptr, CommandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &Startup, &Info))
        RaiseLastError("CreateProcessA(" + CommandLine + ")");
    // Under Wine the handles of a Unix program are null; on Windows they would be real.
    if (Info.hThread)
        CloseHandle(Info.hThread);
    if (Info.hProcess)
        CloseHandle(Info.hProcess);

    Text Status;
    if (!WaitUntil([&] { return ReadWholeFile(Base, Status); }, TimeoutMs))
        throw EProbeError(Describe(Argv) + ": did not end within " + std::to_string(TimeoutMs) + " ms");
    THostResult Result;
    Result.ExitStatus = std::stoi(Status);
    ReadWholeFile(Base + ".out", Result.Output);
    ReadWholeFile(Base + ".err", Result.Errors);
    for (const char* Suffix : {"", ".out", ".err"})
        DeleteFileA((Base + Suffix).c_str());
    return Result;
}

THostResult RunHostProgramOrThrow(const std::vector<Text>& Argv, DWORD TimeoutMs) {
    THostResult Result = RunHostProgram(Argv, TimeoutMs);
    if (Result.ExitStatus != 0)
        throw EProbeError(Describe(Argv) + ": exit status " + std::to_string(Result.ExitStatus) +
                          (Result.Errors.empty() ? "" : ": " + Result.Errors));
    return Result;
}

} // namespace Probe
