// Polling waits with a time-out: the probe never sleeps longer than one poll for something to happen.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace Probe {

// How often a wait looks again.
constexpr DWORD PollInterval = 15;

// True as soon as Condition holds, false if it still does not after TimeoutMs; Condition is always tried
// at least once, and once more at the deadline.
bool WaitUntil(const std::function<bool()>& Condition, DWORD TimeoutMs);

// The first value Find gives, or nothing after TimeoutMs.
template <class T> std::optional<T> WaitFor(const std::function<std::optional<T>()>& Find, DWORD TimeoutMs) {
    std::optional<T> Found;
    WaitUntil([&] { return (Found = Find()).has_value(); }, TimeoutMs);
    return Found;
}

} // namespace Probe
