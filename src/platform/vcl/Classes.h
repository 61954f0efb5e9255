// Classes: objects, components and their ownership, events, the class registry and the stored-form reader.
#pragma once

#include <functional>
#include <vector>

#include "platform/vcl/DfmTree.h"
#include "platform/vcl/System.h"

class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TReader;

// Anything that takes settings from a stored form.
class TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }
    // Applies one setting the moment it is read. False when the class has no such property; a value the
    // property cannot take raises an error, which the reader reports as the reading error of that setting.
    virtual bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader);
};

enum TComponentStateBit : unsigned {
    csLoading = 1,    // being read from a stored form; cleared by Loaded
    csReading = 2,    // its own settings are being read
    csDestroying = 4, // its destruction has begun
};

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    // Destroys the owned components, the last created first.
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const char* ClassName() const override { return "TComponent"; }
    TComponent* Owner() const { return FOwner; }
    const Text& Name() const { return FName; }
    void SetName(const Text& Value) { FName = Value; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents[Index]; }
    TComponent* FindComponent(const Text& Name) const;

    unsigned ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState & csLoading; }
    bool IsDestroying() const { return FComponentState & csDestroying; }

    // Marks this component and those it owns as being destroyed, before any of them goes.
    void Destroying();
    void DestroyComponents();

    // The completion step once the whole stored form is read and its references resolved.
    virtual void Loaded();
    // Called by the reader for a component nested inside another one in the stored form.
    virtual void SetParentComponent(TComponent* Parent);
    // A component owned by this one (or, by forwarding, one of its siblings) is coming or going, so that
    // references to it can be dropped before it is destroyed.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // The published members of a class whose objects are read as the root of a stored form.
    virtual bool AssignPublishedField(const Text& Name, TComponent* Component);
    virtual TNotifyEvent FindPublishedMethod(const Text& Name);

protected:
    void SetComponentState(unsigned Bits) { FComponentState |= Bits; }
    void ClearComponentState(unsigned Bits) { FComponentState &= ~Bits; }
    friend class TReader;

private:
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    Text FName;
    std::vector<TComponent*> FComponents;
    unsigned FComponentState = 0;
};

// The published fields and handlers of a form class, looked up by name while its stored form is read.
template <class TClass> class TPublishedTable {
public:
    using THandler = void (TClass::*)(TObject* Sender);

    template <class TField> TPublishedTable& Field(const char* Name, TField* TClass::*Member) {
        FFields.push_back({Name, [Member](TClass& Object, TComponent* Component) {
                               auto* Typed = dynamic_cast<TField*>(Component);
                               if (!Typed)
                                   return false;
                               Object.*Member = Typed;
                               return true;
                           }});
        return *this;
    }
    TPublishedTable& Method(const char* Name, THandler Handler) {
        FMethods.push_back({Name, Handler});
        return *this;
    }

    // False when there is no such field; a component of the wrong class raises EReadError.
    bool AssignField(TClass& Object, const Text& Name, TComponent* Component) const {
        for (const auto& F : FFields)
            if (Name == F.Name) {
                if (!F.Assign(Object, Component))
                    throw EReadError(Format("Field %s has the wrong class", {Name}));
                return true;
            }
        return false;
    }
    // Empty when there is no such handler.
    TNotifyEvent FindMethod(TClass& Object, const Text& Name) const {
        for (const auto& M : FMethods)
            if (Name == M.Name) {
                TClass* Self = &Object;
                THandler Handler = M.Handler;
                return [Self, Handler](TObject* Sender) { (Self->*Handler)(Sender); };
            }
        return {};
    }

private:
    struct TFieldEntry {
        const char* Name;
        std::function<bool(TClass&, TComponent*)> Assign;
    };
    struct TMethodEntry {
        const char* Name;
        THandler Handler;
    };
    std::vector<TFieldEntry> FFields;
    std::vector<TMethodEntry> FMethods;
};

// The classes a stored form may name, registered by the module start steps.
using TComponentFactory = TComponent* (*)(TComponent* Owner);
void RegisterComponentClass(const char* ClassName, TComponentFactory Factory);
template <class T> void RegisterComponentClass(const char* ClassName) {
    RegisterComponentClass(ClassName, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}
// Null when no class of that name is registered.
TComponentFactory FindComponentClass(const Text& ClassName);

// Reads a stored form's tree into a root component: the root's settings, then each component in the stored
// order (created through the class registry, owned by the root, assigned to the root's published field of
// its name, each setting applied when read), then the references between components, then the completion
// steps: the root first, then each component in the order in which its reading ended.
class TReader {
public:
    explicit TReader(TComponent* Root);
    void ReadRootComponent(const TDfmObject& Tree);

    TComponent* Root() const { return FRoot; }
    // For ReadProperty: the root's published handler that an identifier names.
    TNotifyEvent ReadMethod(const TDfmValue& Value);
    // For ReadProperty: a component that an identifier names, handed to Apply once the whole form is read.
    void ReadReference(const TDfmValue& Value, std::function<void(TComponent*)> Apply);

private:
    // A reference waiting for the whole form: who asked, for which setting, the name it gave.
    struct TFixup {
        Text ComponentName;
        Text PropertyName;
        Text TargetName;
        std::function<void(TComponent*)> Apply;
    };
    void ReadComponent(const TDfmObject& Object, TComponent* Parent);
    void ReadProperties(TComponent* Instance, const TDfmObject& Object);
    void ResolveReferences();

    TComponent* FRoot;
    // The setting being applied, for the errors that ReadMethod and ReadReference raise later.
    TComponent* FComponent = nullptr;
    Text FPropertyName;
    std::vector<TFixup> FFixups;
    // The root first, then each component once its reading ended.
    std::vector<TComponent*> FLoaded;
};

#if defined(_WIN32)
// Reads the stored form that is the RCDATA resource ResourceName of the program into Root;
// a missing resource raises EResNotFound "Resource %s not found".
void ReadComponentRes(const Text& ResourceName, TComponent* Root);
#endif
