// The texts of the two error boxes; no Windows here.
#pragma once

#include <cstdint>

#include "platform/vcl/System.h"

// The default error box's text: the message, with a full stop added when its last byte sorts after ".".
Text ErrorBoxText(const Text& Message);

// The start-up error box's text: "Exception <class> in module <module> at <address>." and the message on the
// next line.
Text StartupErrorText(const Text& ClassName, const Text& ModuleName, std::uintptr_t Address,
                      const Text& Message);
