// The running time read from the system, as the main window and the tray tooltip show it.
#pragma once

#include "RunningTimeText.h"

// One reading of the tick count, formatted.
Text GetRunningTimeText();
