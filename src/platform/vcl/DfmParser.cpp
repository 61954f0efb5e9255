/*
 * Turns the text of a form into a tree of objects with properties. TDfmLexer cuts the text into
 * tokens and counts lines; TDfmParser keeps one token of lookahead and descends recursively
 * through nested objects and their values. A syntax error leaves as an EParserError with its line,
 * so a caller gets a whole tree or none. The Dfm functions at the end check the kind of a parsed
 * value before handing it out, and throw EReadError if it does not fit.
 */
#include <limits>

#include "platform/vcl/DfmTree.h"

namespace {

[[noreturn]] void ParserError(int Line, const Text& Message) {
    throw EParserError(Format("Line %s: %s", {IntToStr(Line), Message}));
}

bool IsLetter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
// Control characters count as space, NUL included. Without the cast, bytes from 128 up would be
// negative where char is signed and would count as space too.
bool IsSpace(char C) {
    return static_cast<unsigned char>(C) <= ' ';
}

int HexDigit(char C) {
    if (IsDigit(C))
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// Only Ident is folded to lower case, so Keyword must be given in lower case. "END" matches "end";
// "ends" does not, because both must finish together.
bool SameKeyword(const Text& Ident, const char* Keyword) {
    size_t I = 0;
    for (; I < Ident.size() && Keyword[I]; ++I) {
        char C = Ident[I];
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
        if (C != Keyword[I])
            return false;
    }
    return I == Ident.size() && !Keyword[I];
}

enum TTokenKind { tkEnd, tkIdent, tkInteger, tkString, tkBinary, tkSymbol };

// Kind tells which of the value fields is meaningful; the others keep their defaults.
struct TToken {
    TTokenKind Kind = tkEnd;
    Text String; // tkIdent, tkString
    std::int64_t Integer = 0;
    std::vector<std::uint8_t> Bytes;
    char Symbol = 0;
    int Line = 1;
};

// Splits the text into tokens. A string token already joins adjacent 'quoted' and #code pieces; a binary
// token is everything between { and }, over any number of lines.
class TDfmLexer {
public:
    explicit TDfmLexer(const Text& Source) : FSource(Source) {}

    TToken Next() {
        SkipSpace();
        TToken T;
        // Taken before the token is read, so binary data over several lines is reported at its
        // opening brace.
        T.Line = FLine;
        if (AtEnd()) {
            // An error at the end points at the last line that holds anything.
            T.Line = FLastTokenLine;
            // Kind is still tkEnd, and further calls at the end give the same answer.
            return T;
        }
        FLastTokenLine = FLine;
        const char C = Peek();
        // A minus starts a number only when a digit or $ follows directly; alone it is an
        // unexpected character.
        if (IsLetter(C))
            ReadIdent(T);
        else if (IsDigit(C) || C == '$' || (C == '-' && (IsDigit(Peek(1)) || Peek(1) == '$')))
            ReadInteger(T);
        else if (C == '\'' || C == '#')
            ReadString(T);
        else if (C == '{')
            ReadBinary(T);
        else if (C == '=' || C == ':' || C == '[' || C == ']' || C == ',' || C == '+') {
            T.Kind = tkSymbol;
            T.Symbol = C;
            ++FPos;
        } else
            ParserError(FLine, Format("Unexpected character '%s'", {Text(1, C)}));
        return T;
    }

private:
    bool AtEnd() const { return FPos >= FSource.size(); }
    // Past the end this gives NUL, which is no letter, digit or quote, so scanning loops stop
    // without a check of their own. SkipSpace, which takes NUL for space, tests AtEnd as well.
    char Peek(size_t Ahead = 0) const { return FPos + Ahead < FSource.size() ? FSource[FPos + Ahead] : '\0'; }

    // CR LF, LF and a lone CR each end a line.
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) {
            const char C = FSource[FPos++];
            // In CR LF the CR is passed over and the LF counts, so the pair adds one line.
            if (C == '\n' || (C == '\r' && Peek() != '\n'))
                ++FLine;
        }
    }

    void ReadIdent(TToken& T) {
        T.Kind = tkIdent;
        const size_t Start = FPos;
        // A dot belongs to the identifier only before a letter: "Font.Color" is one token, while
        // in "A.1" the token ends at "A".
        while (IsLetter(Peek()) || IsDigit(Peek()) || (Peek() == '.' && IsLetter(Peek(1))))
            ++FPos;
        T.String = FSource.substr(Start, FPos - Start);
    }

    // Decimal or $-hex, with an optional minus; must fit 64 bits.
    std::int64_t ReadNumber() {
        const bool Hex = Peek() == '$';
        if (Hex)
            ++FPos;
        const unsigned Base = Hex ? 16 : 10;
        const std::uint64_t Limit = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t Value = 0;
        size_t Digits = 0;
        for (int D; (D = HexDigit(Peek())) >= 0 && (Hex || D < 10); ++FPos, ++Digits) {
            // Tests whether Value * Base + D would exceed the limit, without overflowing. In
            // decimal, at Value 1844674407370955161 a next digit 5 gives exactly the 64-bit
            // maximum and passes; for 6 the right side is 1844674407370955160, so it fails.
            if (Value > (Limit - static_cast<unsigned>(D)) / Base)
                ParserError(FLine, "Number out of range");
            Value = Value * Base + static_cast<unsigned>(D);
        }
        // The number must end cleanly: "12x", "1.5" and a lone "$" are all refused.
        if (Digits == 0 || IsLetter(Peek()) || IsDigit(Peek()) || Peek() == '.')
            ParserError(FLine, "Invalid number");
        // With at most 9223372036854775807 here, the negation in ReadInteger cannot overflow.
        if (Value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            ParserError(FLine, "Number out of range");
        return static_cast<std::int64_t>(Value);
    }

    void ReadInteger(TToken& T) {
        T.Kind = tkInteger;
        const bool Negative = Peek() == '-';
        if (Negative)
            ++FPos;
        T.Integer = ReadNumber();
        if (Negative)
            T.Integer = -T.Integer;
    }

    // Pieces join only when they touch: 'It''s'#33 becomes It's! because the doubled quote yields
    // one quote and code 33 is an exclamation mark. A space ends the token, and the parser's "+"
    // continues it.
    void ReadString(TToken& T) {
        T.Kind = tkString;
        for (;;) {
            if (Peek() == '\'') {
                ++FPos;
                for (;;) {
                    // A quoted piece may not run over a line end, so a forgotten quote is reported
                    // on its own line.
                    if (AtEnd() || Peek() == '\r' || Peek() == '\n')
                        ParserError(FLine, "Unterminated string");
                    const char C = FSource[FPos++];
                    if (C == '\'') {
                        if (Peek() != '\'')
                            break;
                        ++FPos;
                    }
                    T.String += C;
                }
            } else if (Peek() == '#') {
                ++FPos;
                if (!IsDigit(Peek()) && Peek() != '$')
                    ParserError(FLine, "Invalid character code");
                const std::int64_t Code = ReadNumber();
                // A code stands for one byte, so 255 is the highest.
                if (Code > 255)
                    ParserError(FLine, "Invalid character code");
                T.String += static_cast<char>(Code);
            } else {
                return;
            }
        }
    }

    void ReadBinary(TToken& T) {
        T.Kind = tkBinary;
        const int StartLine = FLine;
        ++FPos;
        // Holds the first digit of a pair, or -1 between pairs. For "1F" it becomes 1, then 1 * 16
        // + 15 = 31 is stored. Spaces and line ends may fall inside a pair.
        int High = -1;
        for (;;) {
            SkipSpace();
            // Reported at the opening brace, since the end of the text says little about where the
            // data began.
            if (AtEnd())
                ParserError(StartLine, "Unterminated binary data");
            const char C = FSource[FPos++];
            if (C == '}')
                break;
            const int D = HexDigit(C);
            if (D < 0)
                ParserError(FLine, "Invalid binary data");
            if (High < 0) {
                High = D;
            } else {
                T.Bytes.push_back(static_cast<std::uint8_t>(High * 16 + D));
                High = -1;
            }
        }
        // A digit left over means an odd count, which cannot make whole bytes.
        if (High >= 0)
            ParserError(FLine, "Invalid binary data");
        // The token may have crossed lines; an error at the end of the text then points at the
        // closing brace.
        FLastTokenLine = FLine;
    }

    // A reference, so the text must outlive the lexer. ParseDfm keeps to this, as its parser lives
    // only within the call.
    const Text& FSource;
    size_t FPos = 0;
    int FLine = 1;
    int FLastTokenLine = 1;
};

class TDfmParser {
public:
    // Loads the first token. From then on each reading method starts with FToken at its first
    // token and leaves it just past its last.
    explicit TDfmParser(const Text& Source) : FLexer(Source) { Advance(); }

    TDfmObject ReadForm() {
        if (!IsKeyword("object"))
            ParserError(FToken.Line, "'object' expected");
        TDfmObject Root = ReadObject();
        // Exactly one root object is allowed; anything but space after its "end" is an error.
        if (FToken.Kind != tkEnd)
            ParserError(FToken.Line, "End of text expected");
        return Root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }
    bool IsKeyword(const char* Keyword) const {
        return FToken.Kind == tkIdent && SameKeyword(FToken.String, Keyword);
    }
    bool IsSymbol(char Symbol) const { return FToken.Kind == tkSymbol && FToken.Symbol == Symbol; }
    void ExpectSymbol(char Symbol) {
        if (!IsSymbol(Symbol))
            ParserError(FToken.Line, Format("'%s' expected", {Text(1, Symbol)}));
        Advance();
    }
    Text ExpectIdent() {
        if (FToken.Kind != tkIdent)
            ParserError(FToken.Line, "Identifier expected");
        // Moved out before Advance overwrites the token.
        Text Ident = std::move(FToken.String);
        Advance();
        return Ident;
    }

    // At the keyword "object"; reads up to and including its "end".
    TDfmObject ReadObject() {
        TDfmObject Object;
        Object.Line = FToken.Line;
        Advance();
        Object.Name = ExpectIdent();
        ExpectSymbol(':');
        Object.ClassName = ExpectIdent();
        for (;;) {
            if (FToken.Kind == tkEnd)
                ParserError(FToken.Line, "'end' expected");
            // Both keywords are tested before a property is read, so no property can be called
            // "end" or "object". Properties and nested objects may be mixed, each list keeping the
            // order of the text.
            if (IsKeyword("end")) {
                Advance();
                return Object;
            }
            if (IsKeyword("object"))
                Object.Children.push_back(ReadObject());
            else
                Object.Properties.push_back(ReadProperty());
        }
    }

    TDfmProperty ReadProperty() {
        TDfmProperty Property;
        Property.Line = FToken.Line;
        Property.Name = ExpectIdent();
        ExpectSymbol('=');
        Property.Value = ReadValue();
        return Property;
    }

    TDfmValue ReadValue() {
        TDfmValue Value;
        switch (FToken.Kind) {
        case tkInteger:
            Value.Kind = TDfmValue::vkInteger;
            Value.Integer = FToken.Integer;
            Advance();
            break;
        case tkString:
            Value.Kind = TDfmValue::vkString;
            Value.String = std::move(FToken.String);
            Advance();
            // Joins strings split by "+", typically over several lines: 'ab' + 'cd' gives abcd.
            // Something other than a string after the "+" is an error.
            while (IsSymbol('+')) {
                Advance();
                if (FToken.Kind != tkString)
                    ParserError(FToken.Line, "String expected");
                Value.String += FToken.String;
                Advance();
            }
            break;
        case tkIdent:
            Value.Kind = TDfmValue::vkIdent;
            Value.String = std::move(FToken.String);
            Advance();
            break;
        case tkBinary:
            Value.Kind = TDfmValue::vkBinary;
            Value.Bytes = std::move(FToken.Bytes);
            Advance();
            break;
        case tkSymbol:
            if (IsSymbol('[')) {
                Value.Kind = TDfmValue::vkSet;
                Advance();
                // An empty set "[]" is valid, but a comma must be followed by another identifier,
                // so "[a,]" is refused.
                if (!IsSymbol(']')) {
                    Value.Items.push_back(ExpectIdent());
                    while (IsSymbol(',')) {
                        Advance();
                        Value.Items.push_back(ExpectIdent());
                    }
                }
                ExpectSymbol(']');
                break;
            }
            // A symbol other than "[" cannot start a value and gets the same error as the end of
            // the text.
            [[fallthrough]];
        case tkEnd:
            ParserError(FToken.Line, "Property value expected");
        }
        return Value;
    }

    TDfmLexer FLexer;
    TToken FToken;
};

[[noreturn]] void InvalidValue() {
    throw EReadError("Invalid property value");
}

} // namespace

// The tree holds its own copies of names and data, so Source is not needed after the return.
TDfmObject ParseDfm(const Text& Source) {
    return TDfmParser(Source).ReadForm();
}

std::int64_t DfmInteger(const TDfmValue& Value) {
    if (Value.Kind != TDfmValue::vkInteger)
        InvalidValue();
    return Value.Integer;
}

Text DfmString(const TDfmValue& Value) {
    if (Value.Kind != TDfmValue::vkString)
        InvalidValue();
    return Value.String;
}

Text DfmIdent(const TDfmValue& Value) {
    if (Value.Kind != TDfmValue::vkIdent)
        InvalidValue();
    return Value.String;
}

// Accepts the two words in either case, as identifiers; a number such as 1 or a quoted 'True'
// throws.
bool DfmBoolean(const TDfmValue& Value) {
    const Text Ident = DfmIdent(Value);
    if (SameKeyword(Ident, "true"))
        return true;
    if (SameKeyword(Ident, "false"))
        return false;
    InvalidValue();
}

// Returns a reference into Value, so Value must outlive its use.
const std::vector<Text>& DfmSet(const TDfmValue& Value) {
    if (Value.Kind != TDfmValue::vkSet)
        InvalidValue();
    return Value.Items;
}
