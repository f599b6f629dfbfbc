#include <gtest/gtest.h>

#include "phone/other_bridge.h"

TEST(OtherBridge, OurBridgeIsKnownInAnyLetterCase) {
  EXPECT_TRUE(IsSameProgramPath(L"C:\\windows\\syswow64\\adb.exe", L"C:\\Windows\\SysWOW64\\ADB.EXE"));
  EXPECT_TRUE(IsSameProgramPath(L"C:/windows/syswow64/adb.exe", L"C:\\windows\\syswow64\\adb.exe"));
  EXPECT_FALSE(IsSameProgramPath(L"C:\\Android\\platform-tools\\adb.exe", L"C:\\windows\\syswow64\\adb.exe"));
  EXPECT_FALSE(IsSameProgramPath(L"", L"C:\\windows\\syswow64\\adb.exe"));
}

TEST(OtherBridge, TheSentenceNamesTheProgramAndItsVersion) {
  EXPECT_EQ(OtherBridgeSentence(L"C:\\Android\\platform-tools\\adb.exe", 812, 41),
            L"已结束另一个程序的调试桥（版本 41），那个程序可能会再启动它，两者会争用端口 5037："
            L"C:\\Android\\platform-tools\\adb.exe");
  // a version or a path that could not be learnt is left out, the process named instead
  EXPECT_EQ(OtherBridgeSentence(L"", 812, 41),
            L"已结束另一个程序的调试桥（版本 41），那个程序可能会再启动它，两者会争用端口 5037：进程 812");
  EXPECT_EQ(OtherBridgeSentence(L"", 0, 41),
            L"已结束另一个程序的调试桥（版本 41），那个程序可能会再启动它，两者会争用端口 5037");
}

// A listener that answers no version is no bridge, even when its owner is
// known and is not this program's bridge (a web server, a hung program on the
// port): nothing says it was ended.
TEST(OtherBridge, OnlyAServerThatAnswersAsABridgeIsAnotherProgramsBridge) {
  const struct {
    bool ownerKnown, ownProgram;
    int version;
    bool other;
  } cases[] = {
      {true, false, 41, true},   {true, false, 40, true},  {true, true, 40, false},
      {true, false, 0, false},   {false, false, 41, true}, {false, false, 40, false},
      {false, false, 0, false},  {true, false, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOtherProgramsBridge(c.ownerKnown, c.ownProgram, c.version), c.other)
        << c.ownerKnown << c.ownProgram << " " << c.version;
}
