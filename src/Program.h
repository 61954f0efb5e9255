// The program's run: its modules and those of its platform in the order their start steps run, and its main
// block.
#pragma once

#include <span>

#include "platform/vcl/Startup.h"

std::span<const TModule* const> QuintrelModules();

// The main block: the application with its two forms, and the message loop.
void QuintrelMain();
