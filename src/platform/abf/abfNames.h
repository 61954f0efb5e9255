// The names of the single-instance guard's mutexes, which every copy of a program shares; no Windows here.
#pragma once

#include "platform/vcl/System.h"

// Title, identifier and ".OneInstance.", with every backslash made a slash (a backslash would name a
// kernel namespace).
Text abfMutexNameBase(const Text& Title, const Text& Identifier);
// Held during one copy's check only.
Text abfCheckMutexName(const Text& Title, const Text& Identifier);
// Owned by the first copy for its whole life.
Text abfLifetimeMutexName(const Text& Title, const Text& Identifier);
