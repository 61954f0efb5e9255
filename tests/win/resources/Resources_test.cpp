// Icons, picture, version record and manifest linked from quintrel_resources, read back from this exe.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <windows.h>
#include <winver.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A null module means the running exe. The result points into the loaded module itself, so callers
// neither free it nor write to it; a name that is not found gives null.
const BYTE* ResourceBytes(LPCSTR Name, LPCSTR Type) {
    HRSRC Info = FindResourceA(nullptr, Name, Type);
    if (!Info)
        return nullptr;
    return static_cast<const BYTE*>(LockResource(LoadResource(nullptr, Info)));
}

// The image Windows picks from an icon group for a 32x32 slot, as its stored DIB header.
const BITMAPINFOHEADER* IconImageFor32(LPCSTR Group) {
    const BYTE* Directory = ResourceBytes(Group, RT_GROUP_ICON);
    if (!Directory)
        return nullptr;
    // A group holds no pixels, just a directory of its images with their ids. The lookup gives the
    // id of the best match for 32x32, and that id names the RT_ICON resource to read.
    const int Id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(Directory), TRUE, 32, 32, LR_DEFAULTCOLOR);
    return reinterpret_cast<const BITMAPINFOHEADER*>(ResourceBytes(MAKEINTRESOURCEA(Id), RT_ICON));
}

// The parameter is the name of an icon group.
class MainIconResource : public testing::TestWithParam<const char*> {};

TEST_P(MainIconResource, Is32By32In16Colours) {
    const BITMAPINFOHEADER* Image = IconImageFor32(GetParam());
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Image->biWidth, 32);
    EXPECT_EQ(Image->biHeight, 64); // colour and mask halves
    // Four bits per pixel index a table of 2^4 = 16 colours.
    EXPECT_EQ(Image->biBitCount, 4);
    EXPECT_EQ(Image->biCompression, static_cast<DWORD>(BI_RGB));
}

TEST_P(MainIconResource, LoadsAtItsOwnSizeOf32By32) {
    // Width and height of 0 without LR_DEFAULTSIZE ask for the size stored in the resource, so a
    // wrong stored size is not hidden by scaling.
    HICON Icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), GetParam(), IMAGE_ICON, 0, 0, 0));
    ASSERT_NE(Icon, nullptr);
    ICONINFO Info{};
    ASSERT_TRUE(GetIconInfo(Icon, &Info));
    BITMAP Colour{};
    // A black and white icon has no colour bitmap, and its mask holds both halves; the size below
    // is read from the colour bitmap.
    ASSERT_NE(Info.hbmColor, nullptr);
    GetObjectA(Info.hbmColor, sizeof Colour, &Colour);
    EXPECT_EQ(Colour.bmWidth, 32);
    EXPECT_EQ(Colour.bmHeight, 32);
    // GetIconInfo makes new bitmaps for the caller, so they are deleted here apart from the icon.
    DeleteObject(Info.hbmColor);
    DeleteObject(Info.hbmMask);
    DestroyIcon(Icon);
}

// Drawn over a colour that the icon does not use: the corners must let it through, the dial must not.
TEST_P(MainIconResource, IsRoundWithTransparentCorners) {
    HICON Icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), GetParam(), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(Icon, nullptr);
    HDC Screen = GetDC(nullptr);
    HDC Dc = CreateCompatibleDC(Screen);
    // Made from the screen's DC, not from Dc: a new memory DC holds a 1x1 monochrome bitmap, and a
    // bitmap compatible with that would have no colours to compare.
    HBITMAP Canvas = CreateCompatibleBitmap(Screen, 32, 32);
    ReleaseDC(nullptr, Screen);
    HGDIOBJ Old = SelectObject(Dc, Canvas);
    const COLORREF Backdrop = RGB(0, 255, 0);
    HBRUSH Brush = CreateSolidBrush(Backdrop);
    // Right and bottom are exclusive, so 0 to 32 fills the pixels 0 to 31, the far corners tested
    // below among them.
    const RECT All{0, 0, 32, 32};
    FillRect(Dc, &All, Brush);
    ASSERT_TRUE(DrawIconEx(Dc, 0, 0, Icon, 32, 32, 0, nullptr, DI_NORMAL));
    for (POINT Corner : {POINT{0, 0}, POINT{31, 0}, POINT{0, 31}, POINT{31, 31}}) {
        EXPECT_EQ(GetPixel(Dc, Corner.x, Corner.y), Backdrop) << Corner.x << "," << Corner.y;
    }
    EXPECT_NE(GetPixel(Dc, 10, 20), Backdrop);
    EXPECT_NE(GetPixel(Dc, 15, 1), Backdrop); // the rim reaches the edge
    // A bitmap cannot be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(Dc, Old);
    DeleteObject(Brush);
    DeleteObject(Canvas);
    DeleteDC(Dc);
    DestroyIcon(Icon);
}

// Both groups go through the three tests above. The group's name becomes the end of the test's
// name, which works because it holds just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ExeAndMainWindow, MainIconResource, testing::Values("MAINICON", "TFORM1_ICON"),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return std::string(Info.param);
                         });

// Returning FALSE stops the enumeration after the first name. A numeric name is an id packed into
// the pointer and must not be read as text, so id 1, for example, is stored as "#1".
BOOL CALLBACK KeepFirstName(HMODULE, LPCSTR, LPSTR Name, LONG_PTR Found) {
    std::string& First = *reinterpret_cast<std::string*>(Found);
    if (IS_INTRESOURCE(Name)) {
        First = "#";
        First += std::to_string(LOWORD(Name));
    } else {
        First = Name;
    }
    return FALSE;
}

// Explorer shows the module's first icon group as the exe's icon.
TEST(MainIcon, IsTheFirstIconOfTheModule) {
    std::string First;
    // First stays empty when the module has no icon group, and the comparison then fails.
    EnumResourceNamesA(nullptr, RT_GROUP_ICON, KeepFirstName, reinterpret_cast<LONG_PTR>(&First));
    EXPECT_EQ(First, "MAINICON");
}

TEST(AboutBoxPicture, Is100By92At24BitsPerPixel) {
    // LR_CREATEDIBSECTION keeps the bitmap's own colour depth; without it the picture would be
    // converted to the screen's, and the depth check would measure the display.
    HBITMAP Picture = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), "TABOUTBOX_PROGRAMICON",
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(Picture, nullptr);
    DIBSECTION Dib{};
    // GetObject fills a whole DIBSECTION for a DIB section alone; for another bitmap it returns
    // the smaller size of a BITMAP.
    ASSERT_EQ(GetObjectA(Picture, sizeof Dib, &Dib), static_cast<int>(sizeof Dib));
    EXPECT_EQ(Dib.dsBm.bmWidth, 100);
    EXPECT_EQ(Dib.dsBm.bmHeight, 92);
    EXPECT_EQ(Dib.dsBm.bmBitsPixel, 24);
    DeleteObject(Picture);
}

// SetUp loads the exe's whole version block once, and the two lookups return data from inside it.
// A pointer from Fixed is therefore good as long as Block is neither resized nor destroyed.
class VersionRecord : public testing::Test {
protected:
    void SetUp() override {
        char Path[MAX_PATH];
        ASSERT_GT(GetModuleFileNameA(nullptr, Path, sizeof Path), 0u);
        DWORD Ignored = 0;
        const DWORD Size = GetFileVersionInfoSizeA(Path, &Ignored);
        ASSERT_GT(Size, 0u) << "no version record";
        Block.resize(Size);
        ASSERT_TRUE(GetFileVersionInfoA(Path, 0, Size, Block.data()));
    }

    // The query "\\" names the root of the block, where the fixed numbers are. Null means that the
    // root is absent or shorter than the structure.
    const VS_FIXEDFILEINFO* Fixed() {
        void* Value = nullptr;
        UINT Length = 0;
        if (!VerQueryValueA(Block.data(), "\\", &Value, &Length) || Length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(Value);
    }

    // A string of the record's first language, as Explorer's properties page shows it.
    std::string Text(const char* Name) {
        WORD* Translation = nullptr;
        UINT Length = 0;
        if (!VerQueryValueA(Block.data(), "\\VarFileInfo\\Translation",
                            reinterpret_cast<void**>(&Translation), &Length) ||
            Length < 2 * sizeof(WORD))
            return "<no translation>";
        char Query[80];
        // The string table's name is language and code page, four hex digits each: 0x0409 with
        // 0x04e4 gives "\StringFileInfo\040904e4\ProductName".
        std::snprintf(Query, sizeof Query, "\\StringFileInfo\\%04x%04x\\%s", Translation[0], Translation[1],
                      Name);
        char* Value = nullptr;
        if (!VerQueryValueA(Block.data(), Query, reinterpret_cast<void**>(&Value), &Length))
            return "<missing>";
        return Value;
    }

    std::vector<char> Block;
};

TEST_F(VersionRecord, NumbersTheFileAndProduct1_0_1_0) {
    const VS_FIXEDFILEINFO* Info = Fixed();
    ASSERT_NE(Info, nullptr);
    // MAKELONG takes the low word first, so MAKELONG(0, 1) is 0x00010000, read as 1.0. The MS and
    // LS halves together make 1.0.1.0.
    EXPECT_EQ(Info->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(Info->dwFileVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(Info->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(Info->dwProductVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(Info->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionRecord, NamesProductAndMaker) {
    EXPECT_EQ(Text("ProductName"), "Quintrel");
    EXPECT_EQ(Text("FileVersion"), "1.0.1.0");
    EXPECT_EQ(Text("CompanyName"), QUINTREL_MAKER_COMPANY);
    EXPECT_THAT(Text("LegalCopyright"), testing::HasSubstr(QUINTREL_MAKER_COMPANY));
}

// The manifest asks to run with the user's own rights and leaves the controls classic: comctl32 comes from
// the system folder, not from the side-by-side store of Common Controls 6.
TEST(Manifest, AsksForTheUsersOwnRightsAndLeavesTheControlsClassic) {
    // In an exe the manifest that Windows applies when it starts the process has the id 1.
    HRSRC Found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
    ASSERT_NE(Found, nullptr);
    const char* Data = static_cast<const char*>(LockResource(LoadResource(nullptr, Found)));
    // Resource data has no closing zero to rely on, so the length comes from SizeofResource.
    const std::string Manifest(Data, SizeofResource(nullptr, Found));
    EXPECT_THAT(Manifest, testing::HasSubstr("level=\"asInvoker\""));
    EXPECT_THAT(Manifest, testing::Not(testing::HasSubstr("Common-Controls")));

    // A bare name is resolved through the process's manifest, so the path of the loaded module
    // shows which comctl32 the program gets.
    HMODULE Controls = LoadLibraryA("comctl32.dll");
    ASSERT_NE(Controls, nullptr);
    char Path[MAX_PATH] = "";
    GetModuleFileNameA(Controls, Path, sizeof Path);
    FreeLibrary(Controls);
    std::string Folder = Path;
    // Windows paths may come in any case, so the folder is compared in lower case. The cast to
    // unsigned char keeps characters above 127 from reaching tolower as negative numbers.
    for (char& C : Folder)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    EXPECT_THAT(Folder, testing::Not(testing::HasSubstr("\\winsxs\\")));
}

} // namespace
