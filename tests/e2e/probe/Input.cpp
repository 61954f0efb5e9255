/*
 * Builds one xdotool command line per call and blocks until the tool has ended; a non-zero exit
 * status throws.
 */
#include "probe/Input.h"

#include <sstream>
#include <vector>

#include "probe/HostCommand.h"

namespace Probe {
namespace {

void Click(POINT At, const Text& Button, const Text& Repeat) {
    RunHostProgramOrThrow({"xdotool", "mousemove", std::to_string(At.x), std::to_string(At.y), "click",
                           "--repeat", Repeat, "--delay", "80", Button});
}

} // namespace

void ClickAt(POINT At) {
    Click(At, "1", "1");
}
void DoubleClickAt(POINT At) {
    Click(At, "1", "2");
}
void RightClickAt(POINT At) {
    Click(At, "3", "1");
}

void PressKeys(const Text& Keys) {
    std::vector<Text> Argv{"xdotool", "key", "--delay", "50"};
    // Splitting at white space drops empty pieces, so doubled blanks do no harm: "alt+f  Return"
    // adds two arguments.
    std::istringstream Names(Keys);
    for (Text Name; Names >> Name;)
        Argv.push_back(Name);
    RunHostProgramOrThrow(Argv);
}

} // namespace Probe
