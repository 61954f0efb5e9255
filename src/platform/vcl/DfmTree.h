// The tree of a stored form as the parser reads it from text: objects, their settings and values.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vcl/System.h"

// One value of a setting: 12, -11, 'text' (with #13-style character codes and + continuations),
// an identifier (True, clBtnFace, a handler's or a component's name), a set [a, b], or binary data {0A1B}.
struct TDfmValue {
    enum TKind { vkInteger, vkString, vkIdent, vkSet, vkBinary };
    TKind Kind = vkInteger;
    std::int64_t Integer = 0;
    Text String;                     // vkString and vkIdent
    std::vector<Text> Items;         // vkSet
    std::vector<std::uint8_t> Bytes; // vkBinary
};

struct TDfmProperty {
    Text Name; // dotted for sub-properties: "Font.Name"
    TDfmValue Value;
    int Line = 0;
};

struct TDfmObject {
    Text Name;
    Text ClassName;
    std::vector<TDfmProperty> Properties;
    std::vector<TDfmObject> Children;
    int Line = 0;
};

// Raises EParserError ("Line N: ...") on text that is not a stored form.
TDfmObject ParseDfm(const Text& Source);

// Typed reading of a value; a value of another kind raises EReadError "Invalid property value".
std::int64_t DfmInteger(const TDfmValue& Value);
Text DfmString(const TDfmValue& Value);
Text DfmIdent(const TDfmValue& Value);
bool DfmBoolean(const TDfmValue& Value);
const std::vector<Text>& DfmSet(const TDfmValue& Value);

template <class TEnum> struct TDfmEnumName {
    const char* Name;
    TEnum Value;
};

// An identifier that names one value of an enumeration.
template <class TEnum>
TEnum DfmEnum(const TDfmValue& Value, std::initializer_list<TDfmEnumName<TEnum>> Names) {
    const Text Ident = DfmIdent(Value);
    for (const auto& N : Names)
        if (Ident == N.Name)
            return N.Value;
    throw EReadError("Invalid property value");
}
