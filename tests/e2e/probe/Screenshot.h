// Screenshots of the whole display, kept as test artefacts.
#pragma once

#include "probe/Errors.h"

namespace Probe {

// The Unix folder for artefacts: $QUINTREL_ARTIFACTS if set, else the build tree's artifacts/.
Text ArtifactsDir();
// Saves the whole display as ArtifactsDir()/Name.png (characters other than letters, digits, '.', '-' and
// '_' become '_'), prints the path and returns it (a Unix path; WindowsPathOf opens it from here).
Text TakeScreenshot(const Text& Name);

} // namespace Probe
