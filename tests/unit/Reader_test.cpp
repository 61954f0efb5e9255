/*
 * Reads form texts through the reader into small test components and compares what happened with
 * what was expected. The components append to one shared trace as parents, settings, references
 * and completion calls reach them, so the order of the reader's steps can be checked as a list.
 * The fixture empties the trace and registers the component classes before a test reads a form,
 * since the reader finds classes by registered name. Other tests look at the finished tree: names,
 * owners, parents, published fields, event handlers and error messages.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Classes.h"

namespace {

// What the test components saw, in the order they saw it.
std::vector<Text> Trace;

class TTestItem : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TTestItem"; }

    // Returns true for a setting it has taken. Names it does not know go to the base class, which
    // ends in the "does not exist" error for a setting such as Bogus.
    bool ReadProperty(const Text& Setting, const TDfmValue& Value, TReader& Reader) override {
        // Overwritten at each setting, so it tells the state at the last one; a component without
        // settings would keep false.
        LoadingWhenRead = IsLoading() && (ComponentState() & csReading);
        if (Setting == "Caption") {
            Caption = DfmString(Value);
            Trace.push_back(Name() + ".Caption=" + Caption);
        } else if (Setting == "Tag") {
            Tag = DfmInteger(Value);
            Trace.push_back(Name() + ".Tag=" + IntToStr(Tag));
        } else if (Setting == "OnClick") {
            OnClick = Reader.ReadMethod(Value);
        } else if (Setting == "OnTimer") {
            // As a timer does when Windows has no timer left for it.
            OnTimer = Reader.ReadMethod(Value);
            // The reader is expected to turn this into an EReadError that puts "Error reading
            // Timer1.OnTimer: " before the message.
            throw EOutOfResources("Not enough timers available");
        } else if (Setting == "Buddy") {
            // The callback runs later, when the whole form has been read, because the target may
            // be stored further down. It captures this, so the item must still exist then.
            Reader.ReadReference(Value, [this](TComponent* Target) {
                Buddy = Target;
                Trace.push_back(Name() + ".Buddy->" + Target->Name());
            });
        } else {
            return TComponent::ReadProperty(Setting, Value, Reader);
        }
        return true;
    }
    // Called before the component's own settings are applied, as the expected trace shows. The
    // parent already has its name by then.
    void SetParentComponent(TComponent* AParent) override {
        Parent = AParent;
        Trace.push_back(Name() + " parent " + AParent->Name());
    }
    void Loaded() override {
        // References are resolved before completion, so Buddy can be used here: Item1 gives
        // "loaded Item1 buddy Item3", Item2 just "loaded Item2".
        Trace.push_back("loaded " + Name() + (Buddy ? " buddy " + Buddy->Name() : Text()));
        TComponent::Loaded();
    }

    Text Caption;
    std::int64_t Tag = 0;
    TNotifyEvent OnClick;
    TNotifyEvent OnTimer;
    TComponent* Buddy = nullptr;
    TComponent* Parent = nullptr;
    bool LoadingWhenRead = false;
};

// A container: items are stored inside it.
class TTestBox : public TTestItem {
public:
    using TTestItem::TTestItem;
    const char* ClassName() const override { return "TTestBox"; }
};

class TTestRoot : public TComponent {
public:
    TTestRoot() : TComponent(nullptr) {}
    const char* ClassName() const override { return "TTestRoot"; }

    bool ReadProperty(const Text& Setting, const TDfmValue& Value, TReader& Reader) override {
        if (Setting != "Caption")
            return TComponent::ReadProperty(Setting, Value, Reader);
        Trace.push_back(Name() + ".Caption=" + DfmString(Value));
        return true;
    }
    void Loaded() override {
        Trace.push_back("loaded " + Name());
        TComponent::Loaded();
    }
    // The reader offers a component under its name. Names without an entry in the table, such as
    // Item2, are accepted without error; a component of a class that does not fit the field is an
    // error.
    bool AssignPublishedField(const Text& Field, TComponent* Component) override {
        return Table().AssignField(*this, Field, Component);
    }
    TNotifyEvent FindPublishedMethod(const Text& Method) override {
        return Table().FindMethod(*this, Method);
    }

    // The cast is unchecked, so the sender has to be a component.
    void ButtonClick(TObject* Sender) {
        Trace.push_back("ButtonClick from " + static_cast<TComponent*>(Sender)->Name());
    }

    TTestItem* Item1 = nullptr;
    TTestBox* Box1 = nullptr;

private:
    static const TPublishedTable<TTestRoot>& Table() {
        // Built at the first call and shared by all roots; it holds member pointers, so the
        // instance is passed in at each lookup.
        static const TPublishedTable<TTestRoot> Published =
            TPublishedTable<TTestRoot>()
                .Field("Item1", &TTestRoot::Item1)
                .Field("Box1", &TTestRoot::Box1)
                .Method("ButtonClick", &TTestRoot::ButtonClick);
        return Published;
    }
};

// Item1 refers to Item3, which is stored after it; Item2 lies inside Box1.
const char* const SampleForm = R"(object Form1: TTestRoot
  Caption = 'Main'
  object Item1: TTestItem
    Caption = 'first'
    Buddy = item3
  end
  object Box1: TTestBox
    Tag = 5
    object Item2: TTestItem
      Caption = 'inner'
      OnClick = ButtonClick
    end
  end
  object Item3: TTestItem
    Tag = -3
  end
end
)";

// A test gets a fresh fixture and so a fresh root, but the trace is global to the file and has to
// be emptied here.
class ReaderTest : public testing::Test {
protected:
    void SetUp() override {
        Trace.clear();
        RegisterComponentClass<TTestItem>("TTestItem");
        RegisterComponentClass<TTestBox>("TTestBox");
    }
    void TearDown() override { Trace.clear(); }

    // The reader lives for this one statement, so references and completion calls must be done
    // before ReadRootComponent returns.
    void Read(const Text& Source) { TReader(Root.get()).ReadRootComponent(ParseDfm(Source)); }
    // Gives null when the name is not found or the component is no TTestItem. Box1 passes too, as
    // TTestBox derives from it.
    TTestItem* Item(const char* Name) { return dynamic_cast<TTestItem*>(Root->FindComponent(Name)); }

    std::unique_ptr<TTestRoot> Root = std::make_unique<TTestRoot>();
};

TEST_F(ReaderTest, AppliesSettingsAsReadThenResolvesReferencesThenCompletes) {
    // The form text writes the reference as "item3" and the trace still names Item3, so component
    // names match without regard to case.
    Read(SampleForm);
    const std::vector<Text> Expected = {
        "Form1.Caption=Main",
        "Item1 parent Form1",
        "Item1.Caption=first",
        "Box1 parent Form1",
        "Box1.Tag=5",
        "Item2 parent Box1",
        "Item2.Caption=inner",
        "Item3 parent Form1",
        "Item3.Tag=-3",
        // Only once everything is read: the reference to a component stored later.
        "Item1.Buddy->Item3",
        // The root first, then each in the order its reading ended: the box after the item it holds.
        "loaded Form1",
        "loaded Item1 buddy Item3",
        "loaded Item2",
        "loaded Box1",
        "loaded Item3",
    };
    EXPECT_EQ(Trace, Expected);
}

TEST_F(ReaderTest, NamesLoadingStateAndParents) {
    Read(SampleForm);
    EXPECT_EQ(Root->Name(), "Form1");
    EXPECT_FALSE(Root->IsLoading());
    for (const char* Name : {"Item1", "Box1", "Item2", "Item3"}) {
        SCOPED_TRACE(Name);
        TTestItem* I = Item(Name);
        ASSERT_NE(I, nullptr);
        EXPECT_EQ(I->Name(), Name);
        // Read during loading, but the flags must be gone once the read has returned.
        EXPECT_TRUE(I->LoadingWhenRead);
        EXPECT_FALSE(I->IsLoading());
        EXPECT_EQ(I->ComponentState() & csReading, 0u);
    }
    EXPECT_EQ(Item("Item2")->Parent, Item("Box1"));
    EXPECT_EQ(Item("Item1")->Parent, Root.get());
}

TEST_F(ReaderTest, RootOwnsEveryComponentInCreationOrder) {
    Read(SampleForm);
    ASSERT_EQ(Root->ComponentCount(), 4);
    const char* const Order[] = {"Item1", "Box1", "Item2", "Item3"};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(Root->Components(I)->Name(), Order[I]);
        EXPECT_EQ(Root->Components(I)->Owner(), Root.get());
    }
    // Item2 is stored inside Box1 but owned by the root: nesting in the text sets the parent, not
    // the owner.
    EXPECT_EQ(Item("Box1")->ComponentCount(), 0);
}

TEST_F(ReaderTest, AssignsPublishedFieldsByName) {
    Read(SampleForm);
    EXPECT_EQ(Root->Item1, Root->FindComponent("Item1"));
    EXPECT_EQ(Root->Box1, Root->FindComponent("Box1"));
    EXPECT_NE(Root->Item1, nullptr);
    EXPECT_NE(Root->Box1, nullptr);
}

TEST_F(ReaderTest, BindsEventsToThePublishedHandlers) {
    Read(SampleForm);
    TTestItem* Item2 = Item("Item2");
    ASSERT_TRUE(Item2->OnClick);
    // Drops what reading the form left, so the trace then holds the click alone.
    Trace.clear();
    Item2->OnClick(Item2);
    EXPECT_EQ(Trace, std::vector<Text>{"ButtonClick from Item2"});
}

// TTestBox derives from TTestItem and not the other way round, so the cast succeeds only if the
// second registration was used. The name TSwapped keeps the classes of the sample form as they
// are.
TEST_F(ReaderTest, LatestRegistrationOfANameWins) {
    RegisterComponentClass<TTestItem>("TSwapped");
    RegisterComponentClass<TTestBox>("TSwapped");
    Read("object Form1: TTestRoot\n  object X1: TSwapped\n  end\nend");
    EXPECT_NE(dynamic_cast<TTestBox*>(Root->FindComponent("X1")), nullptr);
}

struct TReadErrorCase {
    const char* Body; // inside "object Form1: TTestRoot ... end"
    const char* ClassName;
    const char* Message;
};

const TReadErrorCase ReadErrorCases[] = {
    {"object Item1: TTestItem\n Bogus = 1\nend", "EReadError",
     "Error reading Item1.Bogus: Property Bogus does not exist"},
    {"Font.Name = 'Arial'", "EReadError", "Error reading Form1.Font.Name: Property Font.Name does not exist"},
    {"object Timer1: TTestItem\n OnTimer = ButtonClick\nend", "EReadError",
     "Error reading Timer1.OnTimer: Not enough timers available"},
    {"object Item1: TTestItem\n Tag = 'x'\nend", "EReadError",
     "Error reading Item1.Tag: Invalid property value"},
    {"object Item1: TTestItem\n OnClick = NoSuchClick\nend", "EReadError",
     "Error reading Item1.OnClick: Method NoSuchClick not found"},
    {"object Item1: TTestItem\n Buddy = Nobody\nend", "EReadError",
     "Error reading Item1.Buddy: Component Nobody not found"},
    {"object Item1: TTestItem\n Buddy = 12\nend", "EReadError",
     "Error reading Item1.Buddy: Invalid property value"},
    {"object X1: TNoSuchClass\nend", "EClassNotFound", "Class TNoSuchClass not found"},
    {"object Box1: TTestItem\nend", "EReadError", "Field Box1 has the wrong class"},
};

TEST_F(ReaderTest, ReportsErrorsWithComponentAndSetting) {
    for (const TReadErrorCase& C : ReadErrorCases) {
        SCOPED_TRACE(C.Body);
        // A read that failed may leave components behind, and the cases reuse names such as Item1,
        // so each starts from an empty root.
        Root = std::make_unique<TTestRoot>();
        try {
            Read(Text("object Form1: TTestRoot\n") + C.Body + "\nend\n");
            ADD_FAILURE() << "no error";
        } catch (const Exception& E) {
            // Compares the characters; plain equality would compare two pointers.
            EXPECT_STREQ(E.ClassName(), C.ClassName);
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

} // namespace
