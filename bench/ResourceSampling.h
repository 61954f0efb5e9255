// The fast-tick build's working set and GDI and USER objects after its start and after many ticks.
#pragma once

#include "probe/Errors.h"

// Prints the samples; false when the program did not end with exit code 0 after being closed.
bool SampleResources(const Text& FastTicksPath, unsigned long Ticks);
