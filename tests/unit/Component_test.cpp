#include <gtest/gtest.h>

#include "platform/vcl/Classes.h"

namespace {

std::vector<Text> Trace;
// Those that were not yet marked as being destroyed when their own destructor ran.
std::vector<Text> Unmarked;

// Records its destruction, whether it was already marked as being destroyed then, and the removals it
// hears of; drops its reference to a component that goes.
class TWatcher : public TComponent {
public:
    TWatcher(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(AName); }
    ~TWatcher() override {
        Trace.push_back("destroy " + Name());
        if (!IsDestroying())
            Unmarked.push_back(Name());
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) {
            Trace.push_back(Name() + " hears " + AComponent->Name() + " go");
            if (AComponent == Peer)
                Peer = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }
    TComponent* Peer = nullptr;
};

class ComponentTest : public testing::Test {
protected:
    void SetUp() override {
        Trace.clear();
        Unmarked.clear();
    }
};

TEST_F(ComponentTest, DestroysOwnedComponentsLastCreatedFirstAllMarkedBeforehand) {
    auto* Owner = new TComponent(nullptr);
    auto* A = new TWatcher(Owner, "A");
    new TWatcher(A, "A1"); // owned by an owned one
    new TWatcher(Owner, "B");
    new TWatcher(Owner, "C");
    delete Owner;
    // The list empties from the end, each one that leaves is announced to those still there (and on to
    // what they own), and every one was marked before the first went.
    const std::vector<Text> Expected = {
        "destroy C", "B hears C go", "A hears C go",  "A1 hears C go", //
        "destroy B", "A hears B go", "A1 hears B go",                  //
        "destroy A", "destroy A1",
    };
    EXPECT_EQ(Trace, Expected);
    EXPECT_EQ(Unmarked, std::vector<Text>{});
}

TEST_F(ComponentTest, AComponentThatGoesLeavesItsOwnerAndSiblingsDropIt) {
    TWatcher Owner(nullptr, "Owner");
    auto* Label = new TWatcher(&Owner, "Label1");
    auto* Menu = new TWatcher(&Owner, "Menu1");
    auto* Holder = new TWatcher(Label, "Holder"); // owned one level down: reached by forwarding
    Label->Peer = Menu;
    Holder->Peer = Menu;
    Trace.clear();

    delete Menu;
    EXPECT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), Label);
    EXPECT_EQ(Owner.FindComponent("Menu1"), nullptr);
    EXPECT_EQ(Label->Peer, nullptr);
    EXPECT_EQ(Holder->Peer, nullptr);
    const std::vector<Text> Expected = {
        "destroy Menu1",
        "Owner hears Menu1 go",
        "Label1 hears Menu1 go",
        "Holder hears Menu1 go",
    };
    EXPECT_EQ(Trace, Expected);
}

TEST_F(ComponentTest, FindComponentIgnoresAsciiCase) {
    TComponent Owner(nullptr);
    TComponent* Ok = new TComponent(&Owner);
    Ok->SetName("OKButton");
    TComponent* Unnamed = new TComponent(&Owner);
    (void)Unnamed;

    EXPECT_EQ(Owner.FindComponent("okbutton"), Ok);
    EXPECT_EQ(Owner.FindComponent("OKBUTTON"), Ok);
    EXPECT_EQ(Owner.FindComponent("OKButto"), nullptr);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
}

} // namespace
