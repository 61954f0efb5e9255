/*
 * Converts integers to decimal text, fills message patterns and reduces whatever exception is
 * being handled to one plain description. The Exception constructor records where it was called
 * from, and DescribeCurrentException later copies that address out with the class name and
 * message.
 */
#include "platform/vcl/System.h"

#include <charconv>
#include <new>

Text UIntToStr(std::uint64_t Value) {
    char Digits[20];
    auto [End, Error] = std::to_chars(Digits, Digits + sizeof Digits, Value);
    (void)Error; // 20 digits hold every 64-bit value
    return Text(Digits, End);
}

Text IntToStr(std::int64_t Value) {
    // The longest value, -9223372036854775808, takes 20 characters with its sign. No terminating
    // null is written, so End marks where the text stops.
    char Digits[21];
    auto [End, Error] = std::to_chars(Digits, Digits + sizeof Digits, Value);
    (void)Error;
    return Text(Digits, End);
}

// "%s of 100%%" with the argument "5" gives "5 of 100%". A "%s" without an argument left adds
// nothing, surplus arguments are ignored, and any other "%" is copied as it stands. Inserted text
// is not scanned again.
Text Format(const char* Pattern, std::initializer_list<Text> Args) {
    Text Result;
    auto Arg = Args.begin();
    for (const char* P = Pattern; *P; ++P) {
        if (P[0] == '%' && P[1] == 's') {
            if (Arg != Args.end())
                Result += *Arg++;
            ++P;
        } else if (P[0] == '%' && P[1] == '%') {
            Result += '%';
            ++P;
        } else {
            Result += *P;
        }
    }
    return Result;
}

// Not inlined, so the return address is the code that raised the error.
#if defined(_MSC_VER)
#include <intrin.h>
#define QUINTREL_RETURN_ADDRESS() _ReturnAddress()
#else
#define QUINTREL_RETURN_ADDRESS() __builtin_return_address(0)
#endif

Exception::Exception(Text Message) : FMessage(std::move(Message)), FAddress(QUINTREL_RETURN_ADDRESS()) {}

// Call it only while an exception is being handled: the bare rethrow ends the program when there
// is none. The handlers run from derived to base, since EAbort would otherwise be caught as a
// plain Exception and lose its Abort mark.
TErrorDescription DescribeCurrentException() {
    TErrorDescription D;
    try {
        throw;
    } catch (const EAbort& E) {
        D = {E.ClassName(), E.Message(), E.Address(), true};
    } catch (const Exception& E) {
        D = {E.ClassName(), E.Message(), E.Address(), false};
    } catch (const std::bad_alloc&) {
        D = {"EOutOfMemory", "Out of memory", nullptr, false};
    } catch (const std::exception& E) {
        D = {"Exception", E.what(), nullptr, false};
    } catch (...) {
        D = {"Exception", "Unknown error", nullptr, false};
    }
    return D;
}
