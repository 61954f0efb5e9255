// The e2e probe in one include: start programs, find and read their windows, the taskbar and the tray,
// real input, screenshots and the messages of the system.
#pragma once

#include "probe/Errors.h"
#include "probe/HostCommand.h"
#include "probe/Input.h"
#include "probe/Messages.h"
#include "probe/Paths.h"
#include "probe/Process.h"
#include "probe/Screenshot.h"
#include "probe/Taskbar.h"
#include "probe/Tray.h"
#include "probe/Wait.h"
#include "probe/WindowFacts.h"
