/*
 * Answers queries from other processes through a message-only window: WndProc recognises the
 * registered message and Answer picks the count or action by its wParam. The message number and
 * the held objects are file-wide, so they are shared by all reporters in the process. Sent
 * messages are handled only while the creating thread processes messages, so an answer also shows
 * that the thread is responsive.
 */
#include "Reporter.h"

#include "FastTickReport.h"
#include "FastTimer.h"
#include "ObjectCounts.h"

namespace {

UINT ReportMessage = 0;
HPEN HeldPen = nullptr;
HMENU HeldMenu = nullptr;

LRESULT Answer(WPARAM What) {
    switch (What) {
    case frAlive:
        return FastTickAliveAnswer;
    case frTicks:
        return static_cast<LRESULT>(FastTimerTicks());
    case frGdiObjects:
        return static_cast<LRESULT>(CountGdiObjects());
    case frUserObjects:
        return static_cast<LRESULT>(CountUserObjects());
    case frHoldObjects:
        // Asking twice makes no second pair, and a repeat after a partial failure creates only
        // what is lacking. The answer is 1 once both exist, else 0.
        if (!HeldPen)
            HeldPen = CreatePen(PS_SOLID, 1, 0);
        if (!HeldMenu)
            HeldMenu = CreateMenu();
        return HeldPen && HeldMenu;
    case frFreeObjects:
        if (HeldPen)
            DeleteObject(HeldPen);
        if (HeldMenu)
            DestroyMenu(HeldMenu);
        // Cleared so that a second free does nothing and a later hold creates new objects.
        HeldPen = nullptr;
        HeldMenu = nullptr;
        return 1;
    }
    return 0;
}

} // namespace

TFastTickReporter::TFastTickReporter() {
    // Registered before the window exists, so that the window can recognise its first query.
    ReportMessage = RegisterWindowMessageA(FastTickReportMessage);
    const HINSTANCE Instance = GetModuleHandleA(nullptr);
    WNDCLASSA Class{};
    Class.lpfnWndProc = WndProc;
    Class.hInstance = Instance;
    Class.lpszClassName = FastTickReporterClass;
    RegisterClassA(&Class);
    FHandle = CreateWindowExA(0, FastTickReporterClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance,
                              nullptr);
}

TFastTickReporter::~TFastTickReporter() {
    if (FHandle)
        DestroyWindow(FHandle);
}

LRESULT CALLBACK TFastTickReporter::WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A failed registration leaves 0, which is also WM_NULL; without the second test such a
    // message would be answered as a report.
    if (Msg == ReportMessage && ReportMessage != 0)
        return Answer(WParam);
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}
