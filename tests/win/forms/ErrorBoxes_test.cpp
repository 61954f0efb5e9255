/*
 * Checks what happens to errors in a program built on the forms layer: those raised while a form
 * is created, those passed to the application's handler, and those that escape a program's entry
 * point. The FormsTest cases work with an Application that is already there, while the RunProgram
 * cases start modules themselves and read the exit code. The module steps write to the shared
 * Trace, so a case that compares it must clear it first. Message boxes are taken from a recorder
 * instead of being answered by hand.
 */
#include "FormsTestKit.h"

#include <set>

#include "platform/vcl/ComObj.h"

namespace {

TEST_F(FormsTest, AFailedCreationRaisesTheReadingErrorAndClearsTheReference) {
    // Starts at a non-null address that is no object, so the null check below passes only if
    // CreateForm writes the reference although it throws.
    TBadTestForm* Bad = reinterpret_cast<TBadTestForm*>(1);
    try {
        Application->CreateForm(Bad);
        FAIL() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(),
                  "Error reading BadTestForm.NoSuchProperty: Property NoSuchProperty does not exist");
    }
    EXPECT_EQ(Bad, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);

    TMissingTestForm* Missing = nullptr;
    try {
        Application->CreateForm(Missing);
        FAIL() << "no error";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource TMissingTestForm not found");
    }
    EXPECT_EQ(Missing, nullptr);
}

TEST_F(FormsTest, AnErrorInOnCreateIsShownAndTheCreationGoesOn) {
    TMessageBoxRecorder Boxes;
    // The hook is static and outlives the form, so it is reset straight after the creation;
    // otherwise later main forms would throw too.
    TMainTestForm::WhenCreated = [] { throw EInvalidOperation("Nothing to do here!"); };
    TMainTestForm* Main = nullptr;
    Application->CreateForm(Main);
    TMainTestForm::WhenCreated = nullptr;
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->Creations, 1);
    EXPECT_EQ(Application->MainForm(), Main);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].Text, "Nothing to do here!") << "a message ending in ! is shown unchanged";
}

TEST_F(FormsTest, TheErrorHandlerDropsAnAbortAndShowsOtherErrors) {
    TMessageBoxRecorder Boxes;
    auto Handle = [](auto Raise) {
        try {
            Raise();
        } catch (...) {
            // Must be called inside the catch block: the exception is not passed along, so the
            // handler can only reach it as the one being handled.
            Application->HandleException(nullptr);
        }
    };
    Handle([] { throw EAbort("quietly"); });
    Handle([] { throw EReadError("Bad value."); });
    Handle([] { throw std::bad_alloc(); });
    // Three errors raised, two boxes: the abort leaves none, so box 0 already belongs to the
    // second call.
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.Boxes()[0].Text, "Bad value.");
    EXPECT_EQ(Boxes.Boxes()[1].Text, "Out of memory.");
}

// The run of a whole program: its module steps around its entry point.
std::vector<std::string> Trace;
void StartA() {
    Trace.push_back("start A");
}
void FinishA() {
    Trace.push_back("finish A");
}
void StartB() {
    Trace.push_back("start B");
}
void FinishB() {
    Trace.push_back("finish B");
}
const TModule ModuleA = {"A", StartA, FinishA};
const TModule ModuleB = {"B", StartB, FinishB};

TEST(RunProgram, RunsTheEndStepsInReverseAfterTheExitStepsAndGivesZero) {
    Trace.clear();
    const int ExitCode = RunProgram({&ModuleA, &ModuleB}, [] {
        Trace.push_back("main");
        AddExitProc([] { Trace.push_back("exit step"); });
    });
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(Trace,
              (std::vector<std::string>{"start A", "start B", "main", "exit step", "finish B", "finish A"}));
}

TEST(RunProgram, ShowsAnErrorThatEscapesStartUpInTheStartUpBoxAndGivesOne) {
    TMessageBoxRecorder Boxes;
    Trace.clear();
    const int ExitCode = RunProgram({&FormsModule, &ModuleA}, [] {
        TBadTestForm* Bad = nullptr;
        Application->SetTitle("Forms Test");
        Application->CreateForm(Bad);
    });
    EXPECT_EQ(ExitCode, 1);
    // The entry point failed after the start steps, so the finish step of A still has to run.
    EXPECT_EQ(Trace, (std::vector<std::string>{"start A", "finish A"}));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const TRecordedBox& Box = Boxes.Boxes()[0];
    EXPECT_EQ(Box.Caption, "Application Error");
    EXPECT_EQ(Box.Owner, nullptr);
    EXPECT_EQ(Box.Type, static_cast<UINT>(MB_OK | MB_ICONERROR | MB_TASKMODAL));
    // rfind with position 0 matches only at the very start. The address that follows varies, so
    // the text is checked by its head and its tail.
    EXPECT_EQ(Box.Text.rfind("Exception EReadError in module forms_tests.exe at ", 0), 0u) << Box.Text;
    const std::string Tail =
        ".\nError reading BadTestForm.NoSuchProperty: Property NoSuchProperty does not exist";
    // Stops the test before the subtraction below could wrap round on a shorter text.
    ASSERT_GE(Box.Text.size(), Tail.size());
    EXPECT_EQ(Box.Text.substr(Box.Text.size() - Tail.size()), Tail);
}

// The classes of the layer's own windows that must all be gone at the end.
BOOL CALLBACK CollectClass(HWND Wnd, LPARAM Param) {
    char Name[64] = {};
    GetClassNameA(Wnd, Name, sizeof Name);
    reinterpret_cast<std::set<std::string>*>(Param)->insert(Name);
    return TRUE;
}

TEST(RunProgram, LeavesNoWindowOfTheLayerBehind) {
    const int ExitCode = RunProgram({&FormsModule, &ComObjModule}, [] {
        TMainTestForm* Main = nullptr;
        TModalTestForm* Modal = nullptr;
        Application->CreateForm(Main);
        Application->CreateForm(Modal);
        Modal->HandleNeeded();
        // Has to be set up before Run, which does not return until something terminates the
        // application.
        RunLater(200, [] { Application->Terminate(); });
        Application->Run();
    });
    EXPECT_EQ(ExitCode, 0);
    std::set<std::string> Classes;
    EnumThreadWindows(GetCurrentThreadId(), CollectClass, reinterpret_cast<LPARAM>(&Classes));
    for (const char* Layer : {"TApplication", "TMainTestForm", "TModalTestForm", "TPUtilWindow"})
        EXPECT_EQ(Classes.count(Layer), 0u) << Layer;
}

} // namespace
