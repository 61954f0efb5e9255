#include "platform/vcl/System.h"

#include <charconv>

Text UIntToStr(std::uint64_t Value) {
    char Digits[20];
    auto [End, Error] = std::to_chars(Digits, Digits + sizeof Digits, Value);
    (void)Error; // 20 digits hold every 64-bit value
    return Text(Digits, End);
}
