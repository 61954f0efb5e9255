// System: the Text type, the text helpers and the exception classes every layer uses; no Windows here.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>

// 8-bit text in the system code page, as every caption, tooltip and result is.
using Text = std::string;

// Decimal digits only: no sign, no leading zeros, no grouping.
Text UIntToStr(std::uint64_t Value);
Text IntToStr(std::int64_t Value);

// Fills each "%s" of Pattern with the next argument; "%%" gives "%".
Text Format(const char* Pattern, std::initializer_list<Text> Args);

// The root of the layer's errors: a message and the class name that the error boxes show.
class Exception : public std::exception {
public:
    explicit Exception(Text Message);
    const Text& Message() const noexcept { return FMessage; }
    void SetMessage(Text Message) { FMessage = std::move(Message); }
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return FMessage.c_str(); }
    // The code address that raised the error, for the start-up error box.
    const void* Address() const noexcept { return FAddress; }

private:
    Text FMessage;
    const void* FAddress;
};

#define QUINTREL_EXCEPTION_CLASS(Name, Base)                                                                 \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* ClassName() const noexcept override { return #Name; }                                    \
    }

// Dropped without a word by the application's error handler.
QUINTREL_EXCEPTION_CLASS(EAbort, Exception);
QUINTREL_EXCEPTION_CLASS(EInvalidOperation, Exception);
QUINTREL_EXCEPTION_CLASS(EOutOfMemory, Exception);
QUINTREL_EXCEPTION_CLASS(EOutOfResources, EOutOfMemory);
QUINTREL_EXCEPTION_CLASS(EStreamError, Exception);
QUINTREL_EXCEPTION_CLASS(EFilerError, EStreamError);
QUINTREL_EXCEPTION_CLASS(EReadError, EFilerError);
QUINTREL_EXCEPTION_CLASS(EClassNotFound, EFilerError);
QUINTREL_EXCEPTION_CLASS(EParserError, Exception);
QUINTREL_EXCEPTION_CLASS(EResNotFound, Exception);

// The class name and message of whatever is being handled, for the error boxes; for an error that is not
// an Exception the class is named as the library names it.
struct TErrorDescription {
    Text ClassName;
    Text Message;
    const void* Address = nullptr;
    bool Abort = false;
};
TErrorDescription DescribeCurrentException();
