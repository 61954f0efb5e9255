// Real input through the X server with xdotool: mouse clicks at screen positions and key presses.
#pragma once

#include <windows.h>

#include "probe/Errors.h"

namespace Probe {

// Screen positions of the virtual desktop are those of the X display: the desktop fills the Xvfb screen.
void ClickAt(POINT At);
// Two clicks 80 ms apart, well inside the double-click time.
void DoubleClickAt(POINT At);
void RightClickAt(POINT At);
// Keys in xdotool's names, separated by spaces, each pressed and released in turn: "alt+f", "Return Escape".
void PressKeys(const Text& Keys);

} // namespace Probe
