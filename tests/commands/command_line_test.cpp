/*
 * Of the platforms tried only kPlatformNt gets cmd.exe; the others, even a bare 7, get
 * command.com, each with /c.
 */
#include "commands/command_line.h"

#include <gtest/gtest.h>

TEST(FullCommandLine, InterpreterByPlatformFamily) {
  EXPECT_EQ(FullCommandLine(kPlatformNt, L"adb get-serialno"), L"cmd.exe /c adb get-serialno");
  EXPECT_EQ(FullCommandLine(kPlatformWindows9x, L"adb get-serialno"), L"command.com /c adb get-serialno");
  EXPECT_EQ(FullCommandLine(kPlatformWin32s, L"x"), L"command.com /c x");
  EXPECT_EQ(FullCommandLine(7, L"x"), L"command.com /c x");
}
