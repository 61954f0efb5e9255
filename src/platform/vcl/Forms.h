// Forms: the application object with its hidden window and message loop, forms and their modal showing,
// the record of the focused form, and the default error box.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Startup.h"

class TMainMenu;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window read from its stored form: the resource named after its class in capitals.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TCustomForm"; }

    // Reads the stored form into this object, then runs OnCreate (whose errors go to the error box).
    void CreateFromStoredForm();

    void Show();
    void Hide() { SetVisible(false); }
    void Close();
    // Shows the form modally and returns how it was closed; raises EInvalidOperation for a visible form.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool IsModal() const { return FModal; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    TPosition Position() const { return FPosition; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    TIcon& Icon() { return FIcon; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    TControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TControl* Value);

    int ClientWidth();
    int ClientHeight();
    void SetClientSize(int AWidth, int AHeight);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;

    // The keyboard focus reached this form or one of its controls.
    void SetFocusedControl(TControl* Control);
    // Enter, Escape and Tab; true when the form used the key.
    bool DialogKey(WORD Key);

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void VisibleChanged() override;
    virtual void Activate();
    virtual void DoCreate();

private:
    void PlaceAtFirstShowing();
    void ShowWindowNow();
    void ApplyWindowState();
    void FocusFirst();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TIcon FIcon;
    TMainMenu* FMenu = nullptr;
    TControl* FActiveControl = nullptr;
    TControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FPlaced = false;
    int FClientWidth = -1;
    int FClientHeight = -1;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    const char* ClassName() const override { return "TForm"; }
};

// The forms of the program and the record of the form that last took the keyboard focus.
class TScreen {
public:
    TCustomForm* FocusedForm() const { return FFocusedForm; }
    void SetFocusedForm(TCustomForm* Form) { FFocusedForm = Form; }
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const { return FForms[Index]; }
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    int DesktopWidth() const;
    int DesktopHeight() const;

private:
    TCustomForm* FFocusedForm = nullptr;
    std::vector<TCustomForm*> FForms;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // The hidden window of class "TApplication" that carries the taskbar button; its text is the title.
    HWND Handle() const { return FHandle; }
    Text Title() const;
    void SetTitle(const Text& Value);
    TIcon& Icon() { return FIcon; }
    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }
    bool Terminated() const { return FTerminated; }

    void Initialize();
    // Sets Reference to the new form before its stored form is read; clears it again when creation fails.
    template <class TFormClass> void CreateForm(TFormClass*& Reference) {
        auto* Instance = new TFormClass(this);
        Reference = Instance;
        try {
            Instance->CreateFromStoredForm();
        } catch (...) {
            Reference = nullptr;
            delete Instance;
            throw;
        }
        FormCreated(Instance);
    }
    void Run();
    // Takes one message and handles it, waiting for one when there is none.
    void HandleMessage();
    // Handles what is queued, without waiting.
    void ProcessMessages();
    void Terminate();
    void Minimize();
    void Restore();
    // Shows the error being handled in the default error box (EAbort is dropped).
    void HandleException(TObject* Sender);
    void ShowException(const Text& Message);

    // Shows the application window when a form of the program is visible, hides it otherwise.
    void UpdateVisible();

    // What Initialize runs first: the COM module puts its initialisation here.
    static void (*InitProc)();

private:
    static LRESULT CALLBACK StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    bool ProcessMessage(MSG& Msg);
    bool IsDialogMessageKey(MSG& Msg);
    void FormCreated(TCustomForm* Form);
    void FormDestroyed(TCustomForm* Form);
    void DoneApplication();
    friend class TCustomForm;
    friend void DoneApplicationStep();

    HWND FHandle = nullptr;
    TIcon FIcon;
    TCustomForm* FMainForm = nullptr;
    bool FShowMainForm = true;
    bool FTerminated = false;
};

extern TApplication* Application;
extern TScreen* Screen;

// The class library's module: makes the application object and its window at start, destroys them at end.
extern const TModule FormsModule;
