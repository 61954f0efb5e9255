#include "FormsTestKit.h"

#include <map>
#include <memory>

#include "platform/Seams.h"
#include "platform/vcl/ComObj.h"

void FormsTest::SetUp() {
    FormsModule.Start();
    ComObjModule.Start();
    Application->Initialize();
    Application->SetTitle("Forms Test");
}

void FormsTest::TearDown() {
    ComObjModule.Finish();
    FormsModule.Finish();
}

bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs) {
    const DWORD Start = GetTickCount();
    while (!Done()) {
        if (static_cast<int>(GetTickCount() - Start) > TimeoutMs)
            return false;
        Application->ProcessMessages();
        Sleep(5);
    }
    return true;
}

void PumpFor(int Milliseconds) {
    PumpUntil([] { return false; }, Milliseconds);
}

namespace {

std::map<UINT_PTR, std::function<void()>>& LaterActions() {
    static std::map<UINT_PTR, std::function<void()>> Actions;
    return Actions;
}

void CALLBACK RunLaterTimer(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    auto Found = LaterActions().find(Id);
    if (Found == LaterActions().end())
        return;
    auto Action = std::move(Found->second);
    LaterActions().erase(Found);
    try {
        Action();
    } catch (const std::exception& E) {
        ADD_FAILURE() << "a delayed action raised: " << E.what();
    }
}

std::vector<TRecordedBox> RecordedBoxes;
decltype(Seams.MessageBoxA) SavedMessageBox;

int WINAPI RecordMessageBox(HWND Owner, LPCSTR Message, LPCSTR Caption, UINT Type) {
    RecordedBoxes.push_back({Owner, Message ? Message : "", Caption ? Caption : "", Type});
    return IDOK;
}

} // namespace

void RunLater(int DelayMs, std::function<void()> Action) {
    const UINT_PTR Id = SetTimer(nullptr, 0, static_cast<UINT>(DelayMs), RunLaterTimer);
    LaterActions()[Id] = std::move(Action);
}

TMessageBoxRecorder::TMessageBoxRecorder() {
    RecordedBoxes.clear();
    SavedMessageBox = Seams.MessageBoxA;
    Seams.MessageBoxA = RecordMessageBox;
}

TMessageBoxRecorder::~TMessageBoxRecorder() {
    Seams.MessageBoxA = SavedMessageBox;
}

const std::vector<TRecordedBox>& TMessageBoxRecorder::Boxes() const {
    return RecordedBoxes;
}

TNotifyEvent TMainTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TMainTestForm> T;
        T.Method("FormActivate", &TMainTestForm::FormActivate).Method("FormCreate", &TMainTestForm::FormCreate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}

bool TModalTestForm::AssignPublishedField(const Text& Name, TComponent* Component) {
    static const auto Table = [] {
        TPublishedTable<TModalTestForm> T;
        T.Field("OKButton", &TModalTestForm::OKButton);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}

TNotifyEvent TModalTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TModalTestForm> T;
        T.Method("FormActivate", &TModalTestForm::FormActivate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}

TNotifyEvent TOtherTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TOtherTestForm> T;
        T.Method("FormActivate", &TOtherTestForm::FormActivate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}
