#include "Fixture.h"

#include <algorithm>
#include <sstream>

namespace {
constexpr int LogId = 100;
}

TFixture StartFixture(const Probe::TStartOptions& Options) {
    TFixture Fixture;
    Fixture.Process = Probe::StartProgram(TRAY_FIXTURE_EXE, Options);
    const DWORD Id = Fixture.Process.Id();
    Fixture.Main = Probe::WaitForWindow(
        {.ClassName = "FixtureMain", .Title = "Fixture Main", .ProcessId = Id}, WindowTimeout);
    Fixture.Owner =
        Probe::WaitForWindow({.ClassName = "FixtureApp", .Title = "Fixture", .ProcessId = Id}, WindowTimeout);
    if (!Fixture.Main || !Fixture.Owner)
        throw Probe::EProbeError("tray_fixture " + std::to_string(Id) + " showed no windows within " +
                                 std::to_string(WindowTimeout) + " ms");
    return Fixture;
}

std::vector<Text> FixtureLog(HWND Main) {
    std::istringstream Words(Probe::WindowText(GetDlgItem(Main, LogId)));
    std::vector<Text> Log;
    for (Text Word; Words >> Word;)
        Log.push_back(Word);
    return Log;
}

bool WaitForLogEntry(HWND Main, const Text& Entry, DWORD TimeoutMs) {
    return Probe::WaitUntil(
        [&] {
            const auto Log = FixtureLog(Main);
            return std::find(Log.begin(), Log.end(), Entry) != Log.end();
        },
        TimeoutMs);
}

Text TipPrefix(const TFixture& Fixture) {
    return "Fixture " + std::to_string(Fixture.Process.Id()) + ": ";
}

bool operator==(const RECT& A, const RECT& B) {
    return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

void PrintTo(const RECT& Rect, std::ostream* Out) {
    *Out << "{" << Rect.left << ", " << Rect.top << ", " << Rect.right << ", " << Rect.bottom << "}";
}
