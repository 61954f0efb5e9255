// System: the Text type and the text helpers every layer uses; no Windows here.
#pragma once

#include <cstdint>
#include <string>

// 8-bit text in the system code page, as every caption, tooltip and result is.
using Text = std::string;

// Decimal digits only: no sign, no leading zeros, no grouping.
Text UIntToStr(std::uint64_t Value);
