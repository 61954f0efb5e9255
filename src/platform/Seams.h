// The Win32 calls whose value or failure a test must be able to choose; everything else is called directly.
#pragma once

#include <windows.h>
#include <shellapi.h>

struct TWinSeams {
    // Null when kernel32 has no GetTickCount64 (before Vista); then the 32-bit count is read.
    ULONGLONG(WINAPI* GetTickCount64)();
    DWORD(WINAPI* GetTickCount)();
    BOOL(WINAPI* GetVersionExA)(LPOSVERSIONINFOA Info);
    BOOL(WINAPI* GetComputerNameA)(LPSTR Buffer, LPDWORD Size);
    BOOL(WINAPI* GetUserNameA)(LPSTR Buffer, LPDWORD Size);
    UINT_PTR(WINAPI* SetTimer)(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC Proc);
    BOOL(WINAPI* Shell_NotifyIconA)(DWORD Message, PNOTIFYICONDATAA Data);
    BOOL(WINAPI* PlaySoundA)(LPCSTR Sound, HMODULE Module, DWORD Flags);
    HINSTANCE(WINAPI* ShellExecuteA)
    (HWND Wnd, LPCSTR Verb, LPCSTR File, LPCSTR Parameters, LPCSTR Directory, INT ShowCmd);
    int(WINAPI* MessageBoxA)(HWND Owner, LPCSTR Message, LPCSTR Caption, UINT Type);
};

extern TWinSeams Seams;

// The system's running time in milliseconds, from GetTickCount64 where Windows has it.
ULONGLONG ReadTickCount();
