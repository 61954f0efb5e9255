/*
 * Keeps the tree of owned components and fills it from a stored form. A component joins its
 * owner's list when constructed and leaves it when destroyed, and both events are passed down the
 * tree through Notification. TReader creates components through the class registry, all owned by
 * the root, and applies their settings as it goes. References wait in FFixups until every
 * component exists, and Loaded runs only after they are resolved.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>
#include <map>

bool TPersistent::ReadProperty(const Text&, const TDfmValue&, TReader&) {
    return false;
}

// --- TComponent ---

TComponent::TComponent(TComponent* AOwner) {
    // This runs before the derived constructors, so whoever is notified sees only the TComponent
    // part of the newcomer.
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // The whole subtree is marked first, then emptied, and only then does this component leave its
    // owner. By that time the derived parts are gone, so receivers of opRemove may compare the
    // pointer but not use the object as its former class.
    Destroying();
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

namespace {
char LowerAscii(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameTextAscii(const Text& A, const Text& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) { return LowerAscii(X) == LowerAscii(Y); });
}
} // namespace

// Looks only at directly owned components and ignores ASCII case; the first match wins. An empty
// name finds nothing, though unnamed components may exist.
TComponent* TComponent::FindComponent(const Text& Name) const {
    if (Name.empty())
        return nullptr;
    for (TComponent* C : FComponents)
        if (SameTextAscii(C->FName, Name))
            return C;
    return nullptr;
}

void TComponent::Destroying() {
    // Stops the repeated walk when an owned component, already marked through its owner, calls
    // this from its own destructor.
    if (FComponentState & csDestroying)
        return;
    SetComponentState(csDestroying);
    for (TComponent* C : FComponents)
        C->Destroying();
}

void TComponent::DestroyComponents() {
    // Each one takes itself out of the list as it goes.
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::Loaded() {
    ClearComponentState(csLoading);
}

void TComponent::SetParentComponent(TComponent*) {}

// An override must call this one for the news to reach the components it owns. If the receiver at
// index 4 of 5 destroys itself and a sibling, 3 remain: index 3 is skipped and the walk goes on at
// 2.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // By index from the end: a receiver may destroy one of its siblings in reply.
    for (size_t I = FComponents.size(); I-- > 0;)
        if (I < FComponents.size())
            FComponents[I]->Notification(AComponent, Operation);
}

bool TComponent::AssignPublishedField(const Text&, TComponent*) {
    return false;
}

TNotifyEvent TComponent::FindPublishedMethod(const Text&) {
    return {};
}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It == FComponents.end())
        return;
    // Taken out before the notification, so the component is not told of its own removal.
    FComponents.erase(It);
    AComponent->FOwner = nullptr;
    Notification(AComponent, opRemove);
}

// --- The class registry ---

namespace {
std::map<Text, TComponentFactory>& ClassRegistry() {
    // Built on first use, so registering works however early it happens during start-up.
    static std::map<Text, TComponentFactory> Registry;
    return Registry;
}
} // namespace

void RegisterComponentClass(const char* ClassName, TComponentFactory Factory) {
    // A second registration under the same name replaces the first.
    ClassRegistry()[ClassName] = Factory;
}

TComponentFactory FindComponentClass(const Text& ClassName) {
    const auto& Registry = ClassRegistry();
    auto It = Registry.find(ClassName);
    return It == Registry.end() ? nullptr : It->second;
}

// --- TReader ---

namespace {
EReadError SettingError(const Text& ComponentName, const Text& PropertyName, const Text& Message) {
    return EReadError(Format("Error reading %s%s%s: %s", {ComponentName, ".", PropertyName, Message}));
}
} // namespace

TReader::TReader(TComponent* Root) : FRoot(Root) {}

void TReader::ReadRootComponent(const TDfmObject& Tree) {
    // Drops what an earlier read that ended in an error may have left behind.
    FFixups.clear();
    FLoaded.clear();
    FRoot->SetName(Tree.Name);
    FRoot->SetComponentState(csLoading);
    FLoaded.push_back(FRoot);
    ReadProperties(FRoot, Tree);
    for (const TDfmObject& Child : Tree.Children)
        ReadComponent(Child, FRoot);
    ResolveReferences();
    for (TComponent* C : FLoaded)
        C->Loaded();
    FLoaded.clear();
}

void TReader::ReadComponent(const TDfmObject& Object, TComponent* Parent) {
    const TComponentFactory Factory = FindComponentClass(Object.ClassName);
    if (!Factory)
        throw EClassNotFound(Format("Class %s not found", {Object.ClassName}));
    // The root owns even deeply nested components, which lets ResolveReferences find each by one
    // flat search; Parent conveys only the nesting.
    TComponent* Instance = Factory(FRoot);
    Instance->SetName(Object.Name);
    Instance->SetComponentState(csLoading);
    // The result is ignored: a component needs no published field.
    FRoot->AssignPublishedField(Object.Name, Instance);
    Instance->SetParentComponent(Parent);
    ReadProperties(Instance, Object);
    for (const TDfmObject& Child : Object.Children)
        ReadComponent(Child, Instance);
    // Added after its children, so nested components get Loaded before the one that holds them.
    FLoaded.push_back(Instance);
}

void TReader::ReadProperties(TComponent* Instance, const TDfmObject& Object) {
    Instance->SetComponentState(csReading);
    for (const TDfmProperty& Property : Object.Properties) {
        FComponent = Instance;
        FPropertyName = Property.Name;
        bool Known = false;
        try {
            Known = Instance->ReadProperty(Property.Name, Property.Value, *this);
        } catch (const Exception& E) {
            throw SettingError(Instance->Name(), Property.Name, E.Message());
        }
        // Thrown outside the try block, so the message is not wrapped a second time.
        if (!Known)
            throw SettingError(Instance->Name(), Property.Name,
                               Format("Property %s does not exist", {Property.Name}));
    }
    FComponent = nullptr;
    FPropertyName.clear();
    Instance->ClearComponentState(csReading);
}

void TReader::ResolveReferences() {
    // Apply must not call ReadReference, since growing the list would invalidate this loop.
    for (TFixup& Fixup : FFixups) {
        TComponent* Target = FRoot->FindComponent(Fixup.TargetName);
        if (!Target)
            throw SettingError(Fixup.ComponentName, Fixup.PropertyName,
                               Format("Component %s not found", {Fixup.TargetName}));
        try {
            Fixup.Apply(Target);
        } catch (const Exception& E) {
            throw SettingError(Fixup.ComponentName, Fixup.PropertyName, E.Message());
        }
    }
    FFixups.clear();
}

// Resolved at once, as the root exists already; ReadProperties adds the component and setting
// names to the error.
TNotifyEvent TReader::ReadMethod(const TDfmValue& Value) {
    const Text Name = DfmIdent(Value);
    TNotifyEvent Event = FRoot->FindPublishedMethod(Name);
    if (!Event)
        throw EReadError(Format("Method %s not found", {Name}));
    return Event;
}

void TReader::ReadReference(const TDfmValue& Value, std::function<void(TComponent*)> Apply) {
    // The names are copied now because the next setting overwrites them, and the target may come
    // later in the form.
    FFixups.push_back(
        {FComponent ? FComponent->Name() : FRoot->Name(), FPropertyName, DfmIdent(Value), std::move(Apply)});
}
