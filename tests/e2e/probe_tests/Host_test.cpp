#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Fixture.h"

using namespace Probe;

namespace {

TEST(RunHostProgram, GivesTheExitStatusAndBothOutputs) {
    const THostResult Result = RunHostProgram({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(Result.ExitStatus, 3);
    EXPECT_EQ(Result.Output, "out\n");
    EXPECT_EQ(Result.Errors, "err\n");
}

TEST(RunHostProgram, HandsEachArgumentOverWhole) {
    const THostResult Result =
        RunHostProgram({"printf", "[%s]", "two words", "a\"quote", "back\\slash\\", "", "$HOME"});
    EXPECT_EQ(Result.ExitStatus, 0);
    EXPECT_EQ(Result.Output, "[two words][a\"quote][back\\slash\\][][$HOME]");
}

TEST(RunHostProgram, ThrowsForAProgramThatDoesNotEndInTime) {
    const DWORD Start = GetTickCount();
    EXPECT_THROW(RunHostProgram({"sleep", "3"}, 300), EProbeError);
    EXPECT_LT(GetTickCount() - Start, 2000u);
}

TEST(RunHostProgramOrThrow, ThrowsWithTheProgramsErrorText) {
    try {
        RunHostProgramOrThrow({"sh", "-c", "echo broken >&2; exit 1"});
        FAIL() << "no error";
    } catch (const EProbeError& Error) {
        EXPECT_NE(Text(Error.what()).find("broken"), Text::npos) << Error.what();
    }
}

TEST(Paths, AUnixPathAndItsWindowsFormLeadToTheSameFile) {
    const Text Windows = WindowsPathOf(TRAY_FIXTURE_EXE);
    EXPECT_EQ(Windows.rfind("Z:\\", 0), 0u) << Windows;
    EXPECT_NE(GetFileAttributesA(Windows.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(UnixPathOf(Windows), TRAY_FIXTURE_EXE);
    EXPECT_EQ(WindowsPathOf("C:\\windows"), "C:\\windows");
}

// A PNG starts with its signature and an IHDR chunk holding width and height, big-endian.
TEST(TakeScreenshot, WritesAPngOfTheWholeDisplay) {
    TFixture Fixture = StartFixture();
    const Text Expected = ArtifactsDir() + "/e2e_probe_tests_screen-shot.png";
    DeleteFileA(WindowsPathOf(Expected).c_str());
    const Text Path = TakeScreenshot("e2e_probe_tests screen-shot");
    EXPECT_EQ(Path, Expected);
    std::ifstream File(WindowsPathOf(Path), std::ios::binary);
    ASSERT_TRUE(File) << Path;
    unsigned char Head[24] = {};
    File.read(reinterpret_cast<char*>(Head), sizeof Head);
    ASSERT_EQ(File.gcount(), 24);
    const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(Signature, Signature + 8, Head));
    EXPECT_EQ(Text(reinterpret_cast<char*>(Head) + 12, 4), "IHDR");
    const auto BigEndian = [&](int At) {
        return (Head[At] << 24) | (Head[At + 1] << 16) | (Head[At + 2] << 8) | Head[At + 3];
    };
    EXPECT_EQ(BigEndian(16), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(BigEndian(20), GetSystemMetrics(SM_CYSCREEN));
}

} // namespace
