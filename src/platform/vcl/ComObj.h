// COM for the main thread: initialised by the application's Initialize, uninitialised at the end.
#pragma once

#include "platform/vcl/Startup.h"

extern const TModule ComObjModule;
