// The notification area of Wine's virtual desktop, read from explorer's tooltip windows, one per icon.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "probe/Errors.h"

namespace Probe {

struct TTrayIcon {
    HWND Tooltip = nullptr; // explorer's tooltips_class32 window of the icon
    Text Tip;
    RECT Rect{}; // screen coordinates of the icon
    POINT Centre() const { return {(Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2}; }
};

// The icons present now, the first one added (rightmost) first. A removed icon leaves its tooltip window
// behind with an empty rectangle; such leftovers are not listed.
std::vector<TTrayIcon> ListTrayIcons();
// The first present icon that Match accepts, waiting up to TimeoutMs for one.
std::optional<TTrayIcon> WaitForTrayIcon(const std::function<bool(const TTrayIcon&)>& Match, DWORD TimeoutMs);
// Matches an icon whose tip begins with Prefix.
std::function<bool(const TTrayIcon&)> TipStartsWith(const Text& Prefix);

} // namespace Probe
