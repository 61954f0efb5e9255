// Between the host's Unix paths (what CMake and the harness hand over) and the Windows paths of the prefix.
#pragma once

#include "probe/Errors.h"

namespace Probe {

// The Windows form of a Unix path ("/work/x" -> "Z:\work\x"); any other path comes back as it is.
Text WindowsPathOf(const Text& Path);
// The Unix form of a Windows path under Wine; throws when not running under Wine.
Text UnixPathOf(const Text& WindowsPath);

} // namespace Probe
