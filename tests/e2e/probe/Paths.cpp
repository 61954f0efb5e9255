/*
 * Converts paths both ways through two functions that Wine adds to kernel32. They are looked up at
 * run time, so the probe also loads where they do not exist; there WindowsPathOf returns its input
 * and UnixPathOf throws. Wine takes and returns the DOS names as wide text, which Narrow and Widen
 * convert from and to the ANSI code page.
 */
#include "probe/Paths.h"

#include <windows.h>

#include <vector>

namespace Probe {
namespace {

// Wine's own exports of kernel32; Windows has neither.
using TToDos = LPWSTR(CDECL*)(LPCSTR UnixName);
using TToUnix = LPSTR(CDECL*)(LPCWSTR DosName);

// Through void(*)(): the one cast between function pointer types that GCC takes as deliberate.
void (*WineExport(const char* Name))() {
    return reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), Name));
}

Text Narrow(LPCWSTR Wide) {
    const int Size = WideCharToMultiByte(CP_ACP, 0, Wide, -1, nullptr, 0, nullptr, nullptr);
    // The length -1 makes Size include the terminating null. If the conversion fails, Size is 0
    // and the single zeroed element gives an empty text.
    std::vector<char> Buffer(Size > 0 ? Size : 1);
    WideCharToMultiByte(CP_ACP, 0, Wide, -1, Buffer.data(), Size, nullptr, nullptr);
    return Buffer.data();
}

std::wstring Widen(const Text& Narrow) {
    const int Size = MultiByteToWideChar(CP_ACP, 0, Narrow.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> Buffer(Size > 0 ? Size : 1);
    MultiByteToWideChar(CP_ACP, 0, Narrow.c_str(), -1, Buffer.data(), Size);
    return Buffer.data();
}

} // namespace

Text WindowsPathOf(const Text& Path) {
    if (Path.empty() || Path[0] != '/')
        return Path;
    const auto ToDos = reinterpret_cast<TToDos>(WineExport("wine_get_dos_file_name"));
    if (!ToDos)
        return Path;
    LPWSTR Dos = ToDos(Path.c_str());
    if (!Dos)
        RaiseLastError("wine_get_dos_file_name(" + Path + ")");
    Text Result = Narrow(Dos);
    // Wine allocates the name on the process heap and leaves it to the caller, so it is freed once
    // copied.
    HeapFree(GetProcessHeap(), 0, Dos);
    return Result;
}

Text UnixPathOf(const Text& WindowsPath) {
    // Already a Unix path, which passes even without Wine.
    if (!WindowsPath.empty() && WindowsPath[0] == '/')
        return WindowsPath;
    const auto ToUnix = reinterpret_cast<TToUnix>(WineExport("wine_get_unix_file_name"));
    if (!ToUnix)
        throw EProbeError("no Unix path for " + WindowsPath + ": not running under Wine");
    LPSTR Unix = ToUnix(Widen(WindowsPath).c_str());
    if (!Unix)
        RaiseLastError("wine_get_unix_file_name(" + WindowsPath + ")");
    Text Result(Unix);
    HeapFree(GetProcessHeap(), 0, Unix);
    return Result;
}

} // namespace Probe
