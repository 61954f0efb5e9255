/*
 * Captures the X display by running host programs: mkdir makes the folder, then import saves the
 * root window. If either fails, the call throws and no path is printed.
 */
#include "probe/Screenshot.h"

#include <windows.h>

#include <cctype>
#include <cstdio>

#include "probe/HostCommand.h"

#ifndef QUINTREL_ARTIFACTS_DIR
#error "QUINTREL_ARTIFACTS_DIR names the build tree's artefacts folder"
#endif

namespace Probe {

Text ArtifactsDir() {
    char Buffer[MAX_PATH];
    const DWORD Length = GetEnvironmentVariableA("QUINTREL_ARTIFACTS", Buffer, sizeof Buffer);
    // For a value that does not fit, the call returns the size needed, so the build's folder is
    // used instead.
    if (Length && Length < sizeof Buffer)
        return Buffer;
    return QUINTREL_ARTIFACTS_DIR;
}

Text TakeScreenshot(const Text& Name) {
    Text FileName;
    // Unsigned, as isalnum is undefined for negative values. A slash is replaced too: "a/b" gives
    // a_b.png.
    for (unsigned char C : Name)
        FileName += (std::isalnum(C) || C == '.' || C == '-' || C == '_') ? static_cast<char>(C) : '_';
    const Text Folder = ArtifactsDir();
    const Text Path = Folder + "/" + FileName + ".png";
    char Display[256];
    const DWORD Length = GetEnvironmentVariableA("DISPLAY", Display, sizeof Display);
    if (!Length || Length >= sizeof Display)
        throw EProbeError("TakeScreenshot: DISPLAY is not set");
    RunHostProgramOrThrow({"mkdir", "-p", Folder});
    RunHostProgramOrThrow({"import", "-display", Display, "-window", "root", Path});
    std::printf("screenshot: %s\n", Path.c_str());
    std::fflush(stdout);
    return Path;
}

} // namespace Probe
