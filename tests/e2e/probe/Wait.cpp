#include "probe/Wait.h"

#include <algorithm>

namespace Probe {

bool WaitUntil(const std::function<bool()>& Condition, DWORD TimeoutMs) {
    const DWORD Start = GetTickCount();
    for (;;) {
        const DWORD Elapsed = GetTickCount() - Start;
        if (Condition())
            return true;
        if (Elapsed >= TimeoutMs)
            return false;
        Sleep(std::min<DWORD>(PollInterval, TimeoutMs - Elapsed));
    }
}

} // namespace Probe
