// A whole read through a scripted bootloader: the list of all variables, a
// bootloader that refuses it and is asked one variable at a time, and one
// that stops in the middle.
#include "bootloader/bootloader_read.h"

#include <gtest/gtest.h>

#include "tests/bootloader/bootloader_fixtures.h"
#include "tests/bootloader/scripted_transport.h"

namespace {

struct Read {
  ScriptedTransport device;
  FastbootSession session{device, SessionBounds{}, [this] { return device.now(); }};
};

TEST(BootloaderRead, AllVariablesInOneCommand) {
  Read r;
  for (const std::string& line : AnswerLines("cid_phone")) r.device.Add(Says("INFO" + line));
  r.device.Add(Says("OKAY"));
  const BootloaderRead read = ReadBootloader(r.session);
  EXPECT_EQ(r.device.sent(), std::vector<std::string>{"getvar:all"});
  EXPECT_EQ(read.lines, AnswerLines("cid_phone"));
  EXPECT_TRUE(read.answered);
  EXPECT_EQ(read.reason, L"");
  EXPECT_EQ(read.facts.model.text, L"sprite(ZY22G8K4QM)");
  EXPECT_EQ(read.status, read.facts.status);
}

TEST(BootloaderRead, OneVariableAtATimeWhereAllIsRefused) {
  for (const char* refusal : {"FAILunknown variable", "OKAY"}) {
    SCOPED_TRACE(refusal);
    Read r;
    r.device.Add(Says(refusal));
    for (const char* answer : {"OKAY0123456789ABCDEF", "OKAYk69v1_64", "FAILGetVar Variable Not found",
                               "FAILGetVar Variable Not found", "OKAY", "OKAYno ", "FAILGetVar Variable Not found"})
      r.device.Add(Says(answer));
    const BootloaderRead read = ReadBootloader(r.session);
    EXPECT_EQ(r.device.sent(),
              (std::vector<std::string>{"getvar:all", "getvar:serialno", "getvar:product", "getvar:version-bootloader",
                                        "getvar:version-baseband", "getvar:cid", "getvar:unlocked", "getvar:secure"}));
    EXPECT_EQ(read.reason, L"");
    EXPECT_EQ(read.facts.model.text, L"k69v1_64(0123456789ABCDEF)");
    EXPECT_TRUE(read.facts.bootloader.unknown);
    EXPECT_TRUE(read.facts.cid.unknown);
    EXPECT_EQ(read.facts.lock, BootloaderLock::Locked);
  }
}

TEST(BootloaderRead, AStopInTheMiddleKeepsWhatCameAndSaysWhy) {
  Read r;
  r.device.Add(Says("INFOproduct: sprocket"));
  r.device.Add(Says("INFOserialno: 2B18"));
  r.device.Add(Says("DATA00000400"));
  const BootloaderRead read = ReadBootloader(r.session);
  EXPECT_EQ(r.device.sent().size(), 1u);
  EXPECT_EQ(read.lines.size(), 2u);
  EXPECT_TRUE(read.answered);
  EXPECT_EQ(read.facts.model.text, L"sprocket(2B18)");
  EXPECT_NE(read.reason.find(L"1024 字节"), std::wstring::npos) << Utf8(read.reason);
  EXPECT_EQ(read.status, read.reason);

  Read silent;
  const BootloaderRead nothing = ReadBootloader(silent.session);
  EXPECT_FALSE(nothing.answered);
  EXPECT_EQ(silent.device.sent().size(), 1u) << "a silent bootloader is asked once";
  EXPECT_EQ(Utf8(nothing.status), "引导程序没有回答（5 秒）：请确认手机仍停在引导程序界面，然后重新读取");
  EXPECT_TRUE(nothing.facts.model.unknown);
}

}  // namespace
