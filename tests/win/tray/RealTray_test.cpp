// Once for real: Wine's notification area, read from outside through explorer's tooltip windows, and a real
// double-click on the icon.
#include "TrayTestKit.h"

#include "platform/ac/acModule.h"
#include "probe/Input.h"
#include "probe/Taskbar.h"
#include "probe/Tray.h"

namespace {

class RealTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormsModule.Start();
        acModule.Start();
        Application->SetTitle("Tray Test");
    }
    void TearDown() override { FormsModule.Finish(); }

    // The icons in the tray whose tip is exactly Tip; the loop goes on meanwhile.
    static std::vector<Probe::TTrayIcon> IconsWithTip(const std::string& Tip) {
        std::vector<Probe::TTrayIcon> Found;
        for (const Probe::TTrayIcon& Icon : Probe::ListTrayIcons())
            if (Icon.Tip == Tip)
                Found.push_back(Icon);
        return Found;
    }
    static bool WaitForIconCount(const std::string& Tip, size_t Count, int TimeoutMs = 5000) {
        return PumpUntil([&] { return IconsWithTip(Tip).size() == Count; }, TimeoutMs);
    }
};

TEST_F(RealTrayTest, AMinimisedFormShowsOneIconWithTheHintThatADoubleClickBringsBackAndDestructionRemoves) {
    TTrayTestForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Form->Handle()) != FALSE; }));
    PumpFor(200);
    ASSERT_TRUE(IconsWithTip("Quintrel !").empty()) << "an icon of an earlier run is still there";

    SendMessageA(Form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitForIconCount("Quintrel !", 1));
    PumpFor(300);
    EXPECT_EQ(IconsWithTip("Quintrel !").size(), 1u);
    EXPECT_FALSE(IsWindowVisible(Form->Handle()));
    EXPECT_FALSE(Probe::HasVisibleTaskbarButton(Application->Handle()));

    // The tip follows the hint at once.
    Form->acTrayIcon1->SetHint("Quintrel ! again");
    ASSERT_TRUE(WaitForIconCount("Quintrel ! again", 1));
    EXPECT_TRUE(IconsWithTip("Quintrel !").empty());

    // A real double-click on the icon: explorer tells the component, which brings the form back.
    const auto Icon = IconsWithTip("Quintrel ! again").front();
    Probe::DoubleClickAt(Icon.Centre());
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(Form->Handle()) != FALSE; }));
    EXPECT_TRUE(IsWindowVisible(Application->Handle()));
    EXPECT_EQ(IconsWithTip("Quintrel ! again").size(), 1u) << "the icon stays";

    delete Form;
    EXPECT_TRUE(WaitForIconCount("Quintrel ! again", 0));
}

} // namespace
