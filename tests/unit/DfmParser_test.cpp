/*
 * Feeds small form texts to the parser and checks the tree of objects, properties and values that
 * comes back, or the message and line of the error it throws. Values are tested through a form
 * with a single setting, nesting through a larger form, and errors through a table of broken
 * texts. The last test builds values by hand to check the helpers that read them, apart from the
 * parser.
 */
#include <gtest/gtest.h>

#include "platform/vcl/DfmTree.h"

namespace {

// The value of the one setting of a one-object form.
TDfmValue ValueOf(const Text& Setting) {
    const TDfmObject Form = ParseDfm("object Form1: TForm1\n  " + Setting + "\nend\n");
    EXPECT_EQ(Form.Properties.size(), 1u);
    // EXPECT does not stop the function, so an empty list has to be caught before the first
    // element is taken.
    return Form.Properties.empty() ? TDfmValue{} : Form.Properties[0].Value;
}

// One setting and the value it must give. The field that does not belong to Kind stays 0 or empty
// and is not compared.
struct TScalarCase {
    const char* Setting;
    TDfmValue::TKind Kind;
    std::int64_t Integer;
    const char* String; // vkString and vkIdent
};

// Numbers may be decimal or, after $, hexadecimal, with a minus before either: -$10 is -16, while
// $FFFFFFFF stays the positive 4294967295 in 64 bits. In strings a doubled quote stands for one
// quote, and # gives a character by its code, so #$41#255 is "A" and the byte FF. Pieces that
// touch are joined without a sign; a plus joins them across spaces and line breaks.
const TScalarCase ScalarCases[] = {
    {"Left = 12", TDfmValue::vkInteger, 12, ""},
    {"Font.Height = -11", TDfmValue::vkInteger, -11, ""},
    {"Color = $00FF8000", TDfmValue::vkInteger, 0xFF8000, ""},
    {"Color = $FFFFFFFF", TDfmValue::vkInteger, 0xFFFFFFFF, ""},
    {"Tag = -$10", TDfmValue::vkInteger, -16, ""},
    {"Tag = 0", TDfmValue::vkInteger, 0, ""},
    {"Caption = 'Computer Quintrel'", TDfmValue::vkString, 0, "Computer Quintrel"},
    {"Caption = ''", TDfmValue::vkString, 0, ""},
    {"Caption = 'It''s'", TDfmValue::vkString, 0, "It's"},
    {"Caption = ''''", TDfmValue::vkString, 0, "'"},
    {"Caption = 'one'#13#10'two'", TDfmValue::vkString, 0, "one\r\ntwo"},
    {"Caption = #39'q'#39", TDfmValue::vkString, 0, "'q'"},
    {"Caption = #$41#255", TDfmValue::vkString, 0, "A\xFF"},
    {"Caption = 'one' + 'two'", TDfmValue::vkString, 0, "onetwo"},
    {"Caption = \n    'first line ' +\n    'second'#13 +\n    'third'", TDfmValue::vkString, 0,
     "first line second\rthird"},
    {"Caption = 'a=b, [c] {d} // e'", TDfmValue::vkString, 0, "a=b, [c] {d} // e"},
    {"Enabled = False", TDfmValue::vkIdent, 0, "False"},
    {"Color = clBtnFace", TDfmValue::vkIdent, 0, "clBtnFace"},
    {"OnClick = Exit1Click", TDfmValue::vkIdent, 0, "Exit1Click"},
    {"FocusControl = Form2.Edit_1", TDfmValue::vkIdent, 0, "Form2.Edit_1"},
};

TEST(DfmParserValue, ReadsIntegersStringsAndIdentifiers) {
    for (const TScalarCase& C : ScalarCases) {
        SCOPED_TRACE(C.Setting);
        const TDfmValue V = ValueOf(C.Setting);
        EXPECT_EQ(V.Kind, C.Kind);
        // Strings and identifiers share the String field, so the check of Kind above is what tells
        // 'False' from False.
        if (C.Kind == TDfmValue::vkInteger)
            EXPECT_EQ(V.Integer, C.Integer);
        else
            EXPECT_EQ(V.String, C.String);
    }
}

TEST(DfmParserValue, ReadsSets) {
    const TDfmValue Icons = ValueOf("BorderIcons = [biSystemMenu, biMinimize]");
    EXPECT_EQ(Icons.Kind, TDfmValue::vkSet);
    EXPECT_EQ(Icons.Items, (std::vector<Text>{"biSystemMenu", "biMinimize"}));

    // An empty pair of brackets is still a set, with no items, and not a missing value.
    const TDfmValue Empty = ValueOf("Font.Style = []");
    EXPECT_EQ(Empty.Kind, TDfmValue::vkSet);
    EXPECT_TRUE(Empty.Items.empty());

    // Line breaks inside the brackets do not matter.
    EXPECT_EQ(ValueOf("Anchors = [\n  akLeft,\n  akTop]").Items, (std::vector<Text>{"akLeft", "akTop"}));
}

TEST(DfmParserValue, ReadsBinaryOverSeveralLines) {
    // Two hexadecimal digits of either case make a byte, and spaces and line breaks between pairs
    // are skipped: the two lines here give three bytes and then two.
    const TDfmValue V = ValueOf("Picture.Data = {\n    0A1bFF\n    00 7f}");
    EXPECT_EQ(V.Kind, TDfmValue::vkBinary);
    EXPECT_EQ(V.Bytes, (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF, 0x00, 0x7F}));
    EXPECT_TRUE(ValueOf("Data = {}").Bytes.empty());
}

TEST(DfmParserTree, KeepsNestingOrderNamesAndLines) {
    // The text mixes what the parser has to bear: line ends of two characters that count as one
    // line, keywords in other cases, and a property that follows the child objects.
    const TDfmObject Form = ParseDfm("object Form1: TForm1\r\n"
                                     "  Left = 1\r\n"
                                     "  Font.Name = 'MS Sans Serif'\r\n"
                                     "  object MainMenu: TMainMenu\r\n"
                                     "    object File1: TMenuItem\r\n"
                                     "      Caption = '&File'\r\n"
                                     "    end\r\n"
                                     "  end\r\n"
                                     "  OBJECT Label1: TLabel\r\n"
                                     "  End\r\n"
                                     "  Top = 2\r\n"
                                     "end\r\n");
    EXPECT_EQ(Form.Name, "Form1");
    EXPECT_EQ(Form.ClassName, "TForm1");
    EXPECT_EQ(Form.Line, 1);
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(Form.Properties.size(), 3u);
    EXPECT_EQ(Form.Properties[0].Name, "Left");
    EXPECT_EQ(Form.Properties[1].Name, "Font.Name");
    EXPECT_EQ(Form.Properties[1].Line, 3);
    EXPECT_EQ(Form.Properties[2].Name, "Top");
    EXPECT_EQ(Form.Properties[2].Line, 11);

    ASSERT_EQ(Form.Children.size(), 2u);
    const TDfmObject& Menu = Form.Children[0];
    EXPECT_EQ(Menu.Name, "MainMenu");
    EXPECT_EQ(Menu.ClassName, "TMainMenu");
    EXPECT_EQ(Menu.Line, 4);
    ASSERT_EQ(Menu.Children.size(), 1u);
    EXPECT_EQ(Menu.Children[0].Name, "File1");
    EXPECT_EQ(Menu.Children[0].Properties[0].Value.String, "&File");
    EXPECT_EQ(Form.Children[1].Name, "Label1");
    EXPECT_EQ(Form.Children[1].Line, 9);
}

// A broken text and the whole message expected for it, line number included.
struct TErrorCase {
    const char* Source;
    const char* Message;
};

const TErrorCase ErrorCases[] = {
    {"", "Line 1: 'object' expected"},
    {"\n\nForm1: TForm1\nend", "Line 3: 'object' expected"},
    {"object Form1 TForm1\nend", "Line 1: ':' expected"},
    {"object : TForm1\nend", "Line 1: Identifier expected"},
    {"object Form1: TForm1\n  Left 12\nend", "Line 2: '=' expected"},
    {"object Form1: TForm1\n  Left = ,\nend", "Line 2: Property value expected"},
    {"object Form1: TForm1\n  Left =", "Line 2: Property value expected"},
    {"object Form1: TForm1\n  Caption = 'open\nend", "Line 2: Unterminated string"},
    {"object Form1: TForm1\r\n  Left = 1\r\n  Caption = 'a' +\r\n  Top = 2\r\nend",
     "Line 4: String expected"},
    {"object Form1: TForm1\r  Left = 1\r  Caption = #256\rend", "Line 3: Invalid character code"},
    {"object Form1: TForm1\n  Caption = #x\nend", "Line 2: Invalid character code"},
    {"object Form1: TForm1\n  Left = 12px\nend", "Line 2: Invalid number"},
    {"object Form1: TForm1\n  Left = $\nend", "Line 2: Invalid number"},
    {"object Form1: TForm1\n  Width = 1.5\nend", "Line 2: Invalid number"},
    {"object Form1: TForm1\n  Tag = 99999999999999999999\nend", "Line 2: Number out of range"},
    {"object Form1: TForm1\n  Style = [a b]\nend", "Line 2: ']' expected"},
    {"object Form1: TForm1\n  Style = [a,]\nend", "Line 2: Identifier expected"},
    {"object Form1: TForm1\n  Data = {0A1\n  BC}\nend", "Line 3: Invalid binary data"},
    {"object Form1: TForm1\n  Data = {0A\n  xx}\nend", "Line 3: Invalid binary data"},
    {"object Form1: TForm1\n  Data = {0A1B\n", "Line 2: Unterminated binary data"},
    {"object Form1: TForm1\n  Left = 1\n  object Label1: TLabel\n  end\n\n", "Line 4: 'end' expected"},
    {"object Form1: TForm1\nend\nobject Form2: TForm2\nend", "Line 3: End of text expected"},
    {"object Form1: TForm1\n  Left = 1;\nend", "Line 2: Unexpected character ';'"},
};

TEST(DfmParserErrors, NameTheLine) {
    for (const TErrorCase& C : ErrorCases) {
        SCOPED_TRACE(C.Source);
        try {
            ParseDfm(C.Source);
            // Reached only when the parser accepts the broken text. An exception of another type
            // is not caught below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const EParserError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

TEST(DfmValueHelpers, ReadTheirOwnKindAndRefuseOthers) {
    // The identifier and the string both hold "True", so the helpers can tell them apart only by
    // Kind.
    TDfmValue Number;
    Number.Kind = TDfmValue::vkInteger;
    Number.Integer = 7;
    TDfmValue Ident;
    Ident.Kind = TDfmValue::vkIdent;
    Ident.String = "True";
    TDfmValue String;
    String.Kind = TDfmValue::vkString;
    String.String = "True";
    TDfmValue Set;
    Set.Kind = TDfmValue::vkSet;
    Set.Items = {"a"};

    EXPECT_EQ(DfmInteger(Number), 7);
    EXPECT_EQ(DfmIdent(Ident), "True");
    EXPECT_EQ(DfmString(String), "True");
    EXPECT_EQ(DfmSet(Set), std::vector<Text>{"a"});
    EXPECT_TRUE(DfmBoolean(Ident));
    Ident.String = "False";
    EXPECT_FALSE(DfmBoolean(Ident));

    // Takes the read as a callable, so that it runs inside the try block; each refusal must be an
    // EReadError with this same message.
    const auto ExpectInvalid = [](auto Read) {
        try {
            Read();
            ADD_FAILURE() << "no error";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), "Invalid property value");
        }
    };
    ExpectInvalid([&] { DfmInteger(String); });
    ExpectInvalid([&] { DfmString(Ident); });
    ExpectInvalid([&] { DfmIdent(String); });
    ExpectInvalid([&] { DfmBoolean(String); });
    ExpectInvalid([&] { DfmSet(Number); });
    // The right kind is not enough for a Boolean: an identifier other than True or False is
    // refused too. The lambda captures by reference and so sees this new text.
    Ident.String = "Yes";
    ExpectInvalid([&] { DfmBoolean(Ident); });
}

} // namespace
