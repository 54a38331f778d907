// Program directory of each build and the command-line choice at start-up.
#include <gtest/gtest.h>

#include <cstring>

#include "app/command_line.h"
#include "app/language.h"
#include "app/startup.h"

namespace {

struct DirCase {
    Platform platform;
    const char* programPath;
    const char* expected;
};

// Windows cuts only at a backslash, so a path with forward slashes gives an empty directory. Linux
// cuts at the last slash and keeps any backslash before it. Mac OS X drops the whole bundle part
// "X.app/Contents/MacOS/X". So a path without the full bundle, or one that starts inside it, gives
// an empty directory.
const DirCase kDirCases[] = {
    {Platform::Linux, "/opt/caves/speolineLINUX", "/opt/caves/"},
    {Platform::Linux, "./speolineLINUX", "./"},
    {Platform::Linux, "speolineLINUX", ""},
    {Platform::Linux, "/speolineLINUX", "/"},
    {Platform::Linux, "", ""},
    {Platform::Linux, "/a b/H\xc3\xb6hle\\x/speolineLINUX", "/a b/H\xc3\xb6hle\\x/"},
    {Platform::Windows, "D:\\Caves\\speolineWINDOWS.exe", "D:\\Caves\\"},
    {Platform::Windows, "D:/Caves/speolineWINDOWS.exe", ""},
    {Platform::Windows, "speolineWINDOWS.exe", ""},
    {Platform::MacOSX, "/Users/u/Caves/speolineAPPLE.app/Contents/MacOS/speolineAPPLE",
     "/Users/u/Caves/"},
    {Platform::MacOSX, "/speolineAPPLE.app/Contents/MacOS/speolineAPPLE", "/"},
    {Platform::MacOSX, "speolineAPPLE.app/Contents/MacOS/speolineAPPLE", ""},
    {Platform::MacOSX, "MacOS/speolineAPPLE", ""},
};

}  // namespace

TEST(ProgramDirectory, EachBuildCutsAtItsSeparator) {
    for (const DirCase& c : kDirCases) {
        EXPECT_EQ(programDirectory(c.programPath, c.platform), c.expected)
            << "platform " << static_cast<int>(c.platform) << ", path " << c.programPath;
    }
}

// konsolenfilename takes at most 999 characters. "/" plus 997 letters plus "/" is 999 and fits.
// One more letter makes the call fail and leaves the buffer empty, not truncated.
TEST(ProgramDirectory, TooLongForTheBufferLeavesItEmptyRatherThanCut) {
    ASSERT_TRUE(setProgramDirectory("/opt/caves/"));
    EXPECT_STREQ(konsolenfilename, "/opt/caves/");
    const std::string fits = "/" + std::string(997, 'a') + "/";
    ASSERT_TRUE(setProgramDirectory(fits));
    EXPECT_EQ(std::strlen(konsolenfilename), 999u);
    EXPECT_FALSE(setProgramDirectory("/" + std::string(998, 'a') + "/"));
    EXPECT_STREQ(konsolenfilename, "");
}

TEST(StartupAction, OnlyExactlyDashDash3dAndADirectoryOpensThe3DWindowAlone) {
    using K = StartupAction::Kind;
    struct Case {
        std::vector<std::string> args;
        Platform platform;
        K kind;
        const char* argument;
    };
    // ThreeDOnly needs exactly two arguments with the first exactly "--3d" (case and length
    // count). Then the second argument is the one handed on. Every other non-empty list hands its
    // first argument to LaunchThenMainWindow and ignores the rest. An empty first word still
    // launches on Linux and Windows, but on Mac OS X it gives the main window only.
    const Case cases[] = {
        {{}, Platform::Linux, K::MainWindow, ""},
        {{"--3d", "/caves/blue"}, Platform::Linux, K::ThreeDOnly, "/caves/blue"},
        {{"--3d"}, Platform::Linux, K::LaunchThenMainWindow, "--3d"},
        {{"--3d", "/caves/blue", "x"}, Platform::Linux, K::LaunchThenMainWindow, "--3d"},
        {{"--3D", "/caves/blue"}, Platform::Linux, K::LaunchThenMainWindow, "--3D"},
        {{"--3dx", "/caves/blue"}, Platform::Linux, K::LaunchThenMainWindow, "--3dx"},
        {{"/caves/a b", "more", "args"}, Platform::Linux, K::LaunchThenMainWindow, "/caves/a b"},
        {{""}, Platform::Linux, K::LaunchThenMainWindow, ""},
        {{""}, Platform::Windows, K::LaunchThenMainWindow, ""},
        {{""}, Platform::MacOSX, K::MainWindow, ""},
        {{"/x.rsp"}, Platform::MacOSX, K::LaunchThenMainWindow, "/x.rsp"},
    };
    for (const Case& c : cases) {
        const StartupAction a = startupAction(c.args, c.platform);
        EXPECT_EQ(a.kind, c.kind) << "first argument: " << (c.args.empty() ? "none" : c.args[0]);
        EXPECT_EQ(a.argument, c.argument);
    }
}

#ifndef _WIN32
// Linux and Mac OS X take argv as it comes: a Latin-1 byte, an empty word and the toolkit's own
// options (which start-up takes out itself) stay where they are.
TEST(CommandLine, ArgvIsTakenByteForByte) {
    // Writable char arrays give argv its char* elements. Like a real argv, the array ends in a
    // null pointer after argc entries.
    char program[] = "/opt/caves/speolineLINUX", option[] = "--display", display[] = ":1",
         empty[] = "", cave[] = "/caves/H\xf6hle";
    char* argv[] = {program, option, display, empty, cave, nullptr};
    EXPECT_EQ(commandLineArguments(5, argv),
              (std::vector<std::string>{program, option, display, empty, cave}));
    // No arguments and a null argv give an empty list without touching argv.
    EXPECT_TRUE(commandLineArguments(0, nullptr).empty());
}
#endif
