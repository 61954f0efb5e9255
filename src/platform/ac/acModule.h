// The ac component units' module: registers their classes and the hand cursor crLinkSelect at start.
#pragma once

#include "platform/vcl/Controls.h"
#include "platform/vcl/Startup.h"

// The system's hand cursor, under the identifier the stored forms name it by.
constexpr TCursor crLinkSelect = 1;

extern const TModule acModule;
