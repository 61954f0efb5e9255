/*
 * Checks that TFont objects with the same name, height and style share one GDI font, and that this
 * font is deleted when the last TFont using it changes or goes away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Graphics.h"

namespace {

std::unique_ptr<TFont> MakeFont(int Height, TFontStyles Style) {
    auto Font = std::make_unique<TFont>();
    Font->SetName("MS Sans Serif");
    Font->SetHeight(Height);
    Font->SetStyle(Style);
    return Font;
}

TEST(TFont, FontsOfOneDescriptionShareOneGdiFontWhichGoesWithTheLastOfThem) {
    auto First = MakeFont(20, fsBold);
    auto Second = MakeFont(20, fsBold);
    auto Other = MakeFont(12, 0);
    const HFONT Shared = First->Handle();
    EXPECT_EQ(Second->Handle(), Shared);
    EXPECT_NE(Other->Handle(), Shared);
    LOGFONTA Described{};
    // GetObject returns the number of bytes it wrote, so a full-sized answer also proves that the
    // handle is a font.
    ASSERT_EQ(GetObjectA(Shared, sizeof Described, &Described), static_cast<int>(sizeof Described));
    EXPECT_EQ(Described.lfHeight, 20);
    EXPECT_EQ(Described.lfWeight, FW_BOLD);

    // A change gives the changed font a GDI font of its own and leaves the other one's intact.
    Second->SetStyle(fsUnderline);
    EXPECT_NE(Second->Handle(), Shared);
    EXPECT_EQ(GetObjectType(Shared), static_cast<DWORD>(OBJ_FONT));
    // Second has moved to another font by now, which leaves First as the last user.
    First.reset();
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(Shared), 0u) << "the last user's going deletes the shared font";
    EXPECT_EQ(GetObjectType(Other->Handle()), static_cast<DWORD>(OBJ_FONT));
}

} // namespace
