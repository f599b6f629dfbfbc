#include "screen/capture_command.h"

#include <gtest/gtest.h>

namespace {

// The chain removes only the capture's own files on the phone, makes the tool
// runnable by its owner only, and takes the picture away after its pull.
TEST(CaptureCommandLine, IsTheChainWithTheTempPathAsOneArgument) {
  struct Case {
    std::wstring pulledPng;
    std::wstring pulledArgument;
  };
  const Case cases[] = {
      {L"C:\\Temp\\vadu72.dat", L"C:\\Temp\\vadu72.dat"},
      // a user name with a blank, or with a character that cmd.exe takes as its own
      {L"C:\\Users\\Li Lei\\AppData\\Local\\Temp\\vadu72.dat", L"\"C:\\Users\\Li Lei\\AppData\\Local\\Temp\\vadu72.dat\""},
      {L"C:\\Users\\A&B\\Temp\\vadu72.dat", L"\"C:\\Users\\A&B\\Temp\\vadu72.dat\""},
      {L"C:\\Users\\x(1)\\Temp\\vadu72.dat", L"\"C:\\Users\\x(1)\\Temp\\vadu72.dat\""},
  };
  for (const Case& c : cases) {
    const std::wstring line = CaptureCommandLine(L"C:\\windows\\system32\\", c.pulledPng);
    EXPECT_EQ(line,
              L"adb  shell rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png &&adb push "
              L"C:\\windows\\system32\\fb2png /data/local/tmp&&adb shell chmod 700  /data/local/tmp/fb2png&&adb shell "
              L"/data/local/tmp/fb2png /data/local/tmp/fbdump.png&&adb pull /data/local/tmp/fbdump.png " +
                  c.pulledArgument + L"&&adb shell rm -f /data/local/tmp/fbdump.png");
  }
  // a system folder with a blank is quoted too
  EXPECT_NE(CaptureCommandLine(L"C:\\Program Files\\Win\\", L"t.dat")
                .find(L"push \"C:\\Program Files\\Win\\fb2png\" /data/local/tmp&&"),
            std::wstring::npos);
}

}  // namespace
