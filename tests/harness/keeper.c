/* Keeps a Wine session warm for a test run: "keeper" waits until "keeper stop"; "keeper ready" waits for it.
 */
#include <windows.h>
#include <string.h>

static const char StopEventName[] = "QuintrelTestKeeper.Stop";

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE Previous, LPSTR CmdLine, int Show) {
    (void)Instance;
    (void)Previous;
    (void)Show;
    if (strcmp(CmdLine, "ready") == 0) {
        for (int i = 0; i < 600; ++i) {
            HANDLE Event = OpenEventA(SYNCHRONIZE, FALSE, StopEventName);
            if (Event) {
                CloseHandle(Event);
                return 0;
            }
            Sleep(50);
        }
        return 1;
    }
    if (strcmp(CmdLine, "stop") == 0) {
        HANDLE Event = OpenEventA(EVENT_MODIFY_STATE, FALSE, StopEventName);
        if (!Event)
            return 1;
        SetEvent(Event);
        CloseHandle(Event);
        return 0;
    }
    /* Brings up the desktop and the services once, for every later process of the run. */
    GetDesktopWindow();
    HANDLE Event = CreateEventA(NULL, TRUE, FALSE, StopEventName);
    if (!Event)
        return 1;
    WaitForSingleObject(Event, INFINITE);
    CloseHandle(Event);
    return 0;
}
