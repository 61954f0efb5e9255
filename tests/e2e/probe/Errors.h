// The probe's text type and its one error: a Win32 call or a host program that failed, with the reason.
#pragma once

#include <stdexcept>
#include <string>

// 8-bit text in the system code page, as everything read from a window is.
using Text = std::string;

namespace Probe {

class EProbeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EProbeError with What and the system's text for GetLastError().
[[noreturn]] void RaiseLastError(const Text& What);

} // namespace Probe
