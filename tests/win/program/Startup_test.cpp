/*
 * Runs the whole program through RunProgram inside the test process and checks the exit code it
 * hands back. One test makes SetTimer refuse through the seam table, so the start breaks off in
 * the error box; the other lets the message loop turn and ends it from a delayed action.
 */
#include "ProgramTest.h"

#include <thread>

#include "Program.h"
#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

UINT_PTR WINAPI RefuseTimer(HWND, UINT_PTR, UINT, TIMERPROC) {
    return 0;
}

// Count carries the address of the caller's int; TRUE keeps the enumeration going to the next
// window.
BOOL CALLBACK CountMainWindows(HWND Wnd, LPARAM Count) {
    char Name[32] = {};
    GetClassNameA(Wnd, Name, sizeof Name);
    if (std::string(Name) == "TForm1")
        ++*reinterpret_cast<int*>(Count);
    return TRUE;
}

TEST(QuintrelStartup, ARefusedTimerEndsTheStartInTheStartUpErrorBoxWithExitCodeOne) {
    TMessageBoxRecorder Boxes;
    TSeamSwap Timer(Seams.SetTimer, RefuseTimer);
    const int ExitCode = RunProgram(QuintrelModules(), QuintrelMain);
    EXPECT_EQ(ExitCode, 1);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const TRecordedBox& Box = Boxes.Boxes()[0];
    EXPECT_EQ(Box.Caption, "Application Error");
    // Searching backwards from position 0 can match nowhere but at the start, so this checks a
    // prefix and leaves the address after it open.
    EXPECT_EQ(Box.Text.rfind("Exception EReadError in module program_tests.exe at ", 0), 0u) << Box.Text;
    const std::string Tail = ".\nError reading Timer1.OnTimer: Not enough timers available";
    ASSERT_GE(Box.Text.size(), Tail.size());
    EXPECT_EQ(Box.Text.substr(Box.Text.size() - Tail.size()), Tail);
    EXPECT_EQ(Form1, nullptr) << "the main window was not created";
    int MainWindows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountMainWindows, reinterpret_cast<LPARAM>(&MainWindows));
    EXPECT_EQ(MainWindows, 0);
}

TEST(QuintrelStartup, AnOrderlyRunEndsWithZeroAndReleasesTheSingleInstanceMutex) {
    // A handle of the test's own keeps the mutex in being, so only a release frees it.
    HANDLE Mutex = nullptr;
    RunLater(300, [&] {
        Mutex = OpenMutexA(SYNCHRONIZE, FALSE, "QuintrelQuintrel.OneInstance.Default");
        Application->Terminate();
    });
    EXPECT_EQ(RunProgram(QuintrelModules(), QuintrelMain), 0);
    ASSERT_NE(Mutex, nullptr) << "the running program held the lifetime mutex";
    // Another thread: the owner thread itself would take the mutex again whether released or not.
    DWORD Wait = WAIT_FAILED;
    std::thread([&] {
        // With a zero timeout a mutex that is still owned gives WAIT_TIMEOUT at once, so the join
        // cannot hang.
        Wait = WaitForSingleObject(Mutex, 0);
        if (Wait == WAIT_OBJECT_0)
            ReleaseMutex(Mutex);
    }).join();
    CloseHandle(Mutex);
    EXPECT_EQ(Wait, WAIT_OBJECT_0);
}

} // namespace
