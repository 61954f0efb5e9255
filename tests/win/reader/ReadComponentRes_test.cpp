/*
 * Reads components from form resources with two small classes that each take one property
 * themselves and pass other names to TComponent. One test checks the filled root and its child,
 * the other the error for a resource that does not exist.
 */
#include <gtest/gtest.h>

#include "platform/vcl/Classes.h"

namespace {

class TResPart : public TComponent {
public:
    using TComponent::TComponent;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override {
        if (Name != "Tag")
            return TComponent::ReadProperty(Name, Value, Reader);
        Tag = DfmInteger(Value);
        return true;
    }
    std::int64_t Tag = 0;
};

class TResRoot : public TComponent {
public:
    TResRoot() : TComponent(nullptr) {}
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override {
        if (Name != "Caption")
            return TComponent::ReadProperty(Name, Value, Reader);
        Caption = DfmString(Value);
        return true;
    }
    Text Caption;
};

TEST(ReadComponentRes, ReadsTheStoredFormResourceIntoTheRoot) {
    // The stored form names its child's class as text, so the class has to be registered before
    // the read.
    RegisterComponentClass<TResPart>("TResPart");
    TResRoot Root;
    ReadComponentRes("TTESTFORM", &Root);

    EXPECT_EQ(Root.Name(), "TestForm");
    EXPECT_EQ(Root.Caption, "From the resource");
    EXPECT_FALSE(Root.IsLoading());
    // The child belongs to the root once read, which is why FindComponent can find it by its
    // stored name.
    ASSERT_EQ(Root.ComponentCount(), 1);
    auto* Part = dynamic_cast<TResPart*>(Root.FindComponent("Part1"));
    ASSERT_NE(Part, nullptr);
    EXPECT_EQ(Part->Tag, 42);
    EXPECT_FALSE(Part->IsLoading());
}

TEST(ReadComponentRes, MissingResourceIsResNotFound) {
    TResRoot Root;
    try {
        ReadComponentRes("TNOSUCHFORM", &Root);
        ADD_FAILURE() << "no error";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource TNOSUCHFORM not found");
    }
    // The failed lookup leaves the root without children.
    EXPECT_EQ(Root.ComponentCount(), 0);
}

} // namespace
