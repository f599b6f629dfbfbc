// Which phone a removed interface was, and when the wait after an arrival
// reads: plain C++, natively.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "app/arrival_wait.h"
#include "app/unplugged_phone.h"

namespace {

const std::wstring kClass = L"{f72fe0d4-cbcb-407d-8814-9ed673d0dd6b}";
const std::wstring kNamed = L"\\\\?\\USB#VID_18D1&PID_4EE7#0B051JEC211543#" + kClass;
const std::wstring kComposite = L"\\\\?\\USB#VID_18D1&PID_4EE7&MI_01#6&2a0c5f&0&0001#" + kClass;

// The serial that a path names, and whether its removal is the chosen phone's.
TEST(UnpluggedPhone, TheSerialThatAnInterfacePathNames) {
  struct Case {
    std::wstring path, serial;
  };
  const Case cases[] = {
      {kNamed, L"0B051JEC211543"},
      // Windows may give the path in small letters
      {L"\\\\?\\usb#vid_04e8&pid_6860#r58m12abcde#" + kClass, L"r58m12abcde"},
      // a reference string after the class
      {L"\\\\?\\USB#VID_2717&PID_FF48#ab12cd#" + kClass + L"\\adb", L"ab12cd"},
      // a composite device's interface: Windows' own name for it, no serial
      {kComposite, L""},
      {L"\\\\?\\usb#vid_18d1&pid_4ee7&mi_01#7&1f2e3d4c&0&0001#" + kClass, L""},
      // a device without a serial of its own: Windows made its instance name
      {L"\\\\?\\USB#VID_18D1&PID_D00D#5&1a2b3c4d&0&2#" + kClass, L""},
      // not a USB device's path, or too short, or no serial
      {L"\\\\?\\HID#VID_046D&PID_C52B#7&2d2e&0&0000#" + kClass, L""},
      {L"\\\\?\\USB#VID_18D1&PID_4EE7#" + kClass, L""},
      {L"\\\\?\\USB#VID_18D1&PID_4EE7##" + kClass, L""},
      {L"\\\\?\\USB#ROOT_HUB30#4&3a8b&0&0#" + kClass, L""},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(UsbSerialFromInterfacePath(c.path), c.serial) << c.path;
}

TEST(UnpluggedPhone, WhetherTheRemovalIsTheChosenPhones) {
  struct Case {
    std::wstring path, chosen;
    bool chosensRemoval;
  };
  const Case cases[] = {
      {kNamed, L"0B051JEC211543", true},
      {kNamed, L"0b051jec211543", true},
      {kNamed, L"0B051JEC21154", false},
      {kNamed, L"R58M12ABCDE", false},
      // no phone chosen: a command asks the only one there
      {kNamed, L"", true},
      {kComposite, L"0B051JEC211543", true},
      {kComposite, L"emulator-5554", true},
      {kComposite, L"", true},
      // a phone over Wi-Fi is never unplugged from USB
      {kComposite, L"192.168.31.87:5555", false},
      {kComposite, L"phone.lan:5555", false},
      {kComposite, L"adb-0B051JEC211543-AbCdEf._adb-tls-connect._tcp", false},
      {kNamed, L"192.168.31.87:5555", false},
      // not addresses: a colon without a port, or with something else after it
      {kComposite, L"odd:serial", true},
      {kComposite, L"usb:1-1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemovalIsOfPhone(c.path, c.chosen), c.chosensRemoval) << c.path << " / " << c.chosen;
}

TEST(UnpluggedPhone, TheStatusLine) {
  EXPECT_EQ(UnpluggedText(L"emulator-5554"), L"手机 emulator-5554 已拔出");
  EXPECT_EQ(UnpluggedText(L""), L"手机已拔出");
}

std::vector<AttachedPhone> List(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> phones) {
  std::vector<AttachedPhone> list;
  for (const auto& p : phones) list.push_back({p.first, p.second, L""});
  return list;
}

// Asks until the wait ends; the number of lists it took.
int AsksUntilTheEnd(ArrivalWait& wait, const std::vector<AttachedPhone>& list, ArrivalWait::Next& outcome) {
  int asks = 0;
  do {
    outcome = wait.OnList(list);
    ++asks;
  } while (outcome == ArrivalWait::Next::Ask && asks < 1000);
  return asks;
}

// A phone not ready yet (absent, not allowed, still connecting) is waited
// for; once the bridge lists it ready, it is read.
TEST(ArrivalWait, ReadsOnceTheNewPhoneIsListedReady) {
  ArrivalWait wait;
  ASSERT_TRUE(wait.Begin());
  EXPECT_EQ(wait.OnList({}), ArrivalWait::Next::Ask);
  EXPECT_EQ(wait.OnList(List({{L"R58M12ABCDE", L"unauthorized"}})), ArrivalWait::Next::Ask);
  EXPECT_EQ(wait.OnList(List({{L"R58M12ABCDE", L"offline"}})), ArrivalWait::Next::Ask);
  EXPECT_TRUE(wait.Waiting());
  EXPECT_EQ(wait.OnList(List({{L"R58M12ABCDE", L"device"}})), ArrivalWait::Next::Read);
  EXPECT_EQ(wait.NewPhones(), std::vector<std::wstring>{L"R58M12ABCDE"});
  EXPECT_FALSE(wait.Waiting());
}

// Arrivals during a wait begin none of their own; the wait ends after its
// last ask without a new phone.
TEST(ArrivalWait, OneWaitForABurstBoundedInAsks) {
  ArrivalWait wait;
  ASSERT_TRUE(wait.Begin());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(wait.Begin());
  ArrivalWait::Next outcome;
  EXPECT_EQ(AsksUntilTheEnd(wait, List({{L"R58M12ABCDE", L"unauthorized"}}), outcome), ArrivalWait::kMostAsks);
  EXPECT_EQ(outcome, ArrivalWait::Next::GiveUp);
  EXPECT_FALSE(wait.Waiting());
  EXPECT_TRUE(wait.Begin()) << "the next arrival begins a wait of its own";
}

// What the bridge listed ready before the arrival is no new phone: a phone
// left on the cable, one over Wi-Fi, one that a read read.
TEST(ArrivalWait, APhoneReadyBeforeTheArrivalIsNoNewPhone) {
  ArrivalWait wait;
  ASSERT_TRUE(wait.Begin());
  ASSERT_EQ(wait.OnList(List({{L"emulator-5554", L"device"}, {L"192.168.31.87:5555", L"device"}})),
            ArrivalWait::Next::Read);
  wait.NoteRead(L"R58M12ABCDE");
  ASSERT_TRUE(wait.Begin());
  const auto before = List({{L"emulator-5554", L"device"}, {L"192.168.31.87:5555", L"device"}, {L"R58M12ABCDE", L"device"}});
  EXPECT_EQ(wait.OnList(before), ArrivalWait::Next::Ask);
  // two come at once beside them (one not ready yet): the ready one is new
  auto withNew = before;
  withNew.insert(withNew.begin(), {L"0B051JEC211543", L"device", L""});
  withNew.push_back({L"ZX1G22", L"unauthorized", L""});
  EXPECT_EQ(wait.OnList(withNew), ArrivalWait::Next::Read);
  EXPECT_EQ(wait.NewPhones(), std::vector<std::wstring>{L"0B051JEC211543"});

  // a phone read while a wait goes on is no new phone for it either; of
  // several new ones, each is told, in the list's order
  ASSERT_TRUE(wait.Begin());
  wait.NoteRead(L"ZY22ABCD");
  auto withRead = before;
  withRead.push_back({L"0B051JEC211543", L"device", L""});
  withRead.push_back({L"ZY22ABCD", L"device", L""});
  EXPECT_EQ(wait.OnList(withRead), ArrivalWait::Next::Ask);
  withRead.push_back({L"ZX1G22", L"device", L""});
  withRead.push_back({L"5200ABCD", L"device", L""});
  EXPECT_EQ(wait.OnList(withRead), ArrivalWait::Next::Read);
  EXPECT_EQ(wait.NewPhones(), (std::vector<std::wstring>{L"ZX1G22", L"5200ABCD"}));
}

// A phone that was removed is new again when it comes back: the one that the
// path names, or, for a path that names none, the chosen phone on USB.
TEST(ArrivalWait, ARemovedPhoneIsNewWhenItComesBack) {
  struct Case {
    std::wstring path, chosen;
    std::vector<std::wstring> newAgain;
  };
  const std::vector<std::wstring> known = {L"0B051JEC211543", L"emulator-5554", L"192.168.31.87:5555"};
  const Case cases[] = {
      {kNamed, L"emulator-5554", {L"0B051JEC211543"}},
      {L"\\\\?\\usb#vid_18d1&pid_4ee7#0b051jec211543#" + kClass, L"", {L"0B051JEC211543"}},
      {kComposite, L"emulator-5554", {L"emulator-5554"}},
      {kComposite, L"192.168.31.87:5555", {}},
      {kComposite, L"", {}},
  };
  std::vector<AttachedPhone> all;
  for (const std::wstring& serial : known) all.push_back({serial, L"device", L""});
  for (const Case& c : cases) {
    for (const std::wstring& serial : known) {
      ArrivalWait wait;
      ASSERT_TRUE(wait.Begin());
      ASSERT_EQ(wait.OnList(all), ArrivalWait::Next::Read);
      wait.NoteRemoval(c.path, c.chosen);
      // that phone alone listed at the next arrival: read when it is new again
      ASSERT_TRUE(wait.Begin());
      const bool newAgain = std::find(c.newAgain.begin(), c.newAgain.end(), serial) != c.newAgain.end();
      EXPECT_EQ(wait.OnList({{serial, L"device", L""}}), newAgain ? ArrivalWait::Next::Read : ArrivalWait::Next::Ask)
          << c.path << " / " << c.chosen << ": " << serial;
    }
  }
}

// A phone that comes in its bootloader is never listed by the bridge: from the
// fourth ask on the bootloaders on USB are looked at, and one whose interface
// came during this wait (in any case of letters) is read; one that was there
// before is not, nor one that came in an earlier wait.
TEST(ArrivalWait, ABootloaderThatCameIsReadFromTheFourthAskOn) {
  const std::wstring kBootloader = L"\\\\?\\USB#VID_18D1&PID_4EE0#2B181FDH300R4Y#" + kClass;
  const std::wstring kOther = L"\\\\?\\USB#VID_18D1&PID_4EE0#9A1C0012#" + kClass;
  ArrivalWait wait;
  ASSERT_TRUE(wait.Begin(kBootloader));
  for (int ask = 1; ask < ArrivalWait::kBootloadersFromAsk; ++ask) {
    EXPECT_EQ(wait.OnList({}), ArrivalWait::Next::Ask);
    EXPECT_FALSE(wait.LooksAtBootloaders()) << "ask " << ask;
  }
  EXPECT_EQ(wait.OnList({}), ArrivalWait::Next::Ask);
  ASSERT_TRUE(wait.LooksAtBootloaders());
  EXPECT_EQ(wait.NewBootloader({}), L"");
  EXPECT_EQ(wait.NewBootloader({kOther}), L"") << "a bootloader that was there before the arrival";
  EXPECT_TRUE(wait.Waiting());
  std::wstring small = kBootloader;
  std::transform(small.begin(), small.end(), small.begin(), [](wchar_t c) { return std::towlower(c); });
  EXPECT_EQ(wait.NewBootloader({kOther, small}), small);
  EXPECT_FALSE(wait.Waiting()) << "the bootloader read ends the wait";

  // the next wait knows only its own arrivals; a burst adds its paths
  ASSERT_TRUE(wait.Begin(L"\\\\?\\USB#VID_18D1&PID_4EE7&MI_01#6&2a0c5f&0&0001#" + kClass));
  EXPECT_FALSE(wait.Begin(kOther));
  for (int ask = 0; ask < ArrivalWait::kBootloadersFromAsk; ++ask) wait.OnList({});
  EXPECT_EQ(wait.NewBootloader({kBootloader}), L"");
  EXPECT_EQ(wait.NewBootloader({kBootloader, kOther}), kOther);

  // the last ask's bootloaders are looked at too; a phone listed ready is
  // read as before, and then no bootloader is looked at
  ASSERT_TRUE(wait.Begin(kBootloader));
  ArrivalWait::Next outcome;
  AsksUntilTheEnd(wait, {}, outcome);
  EXPECT_EQ(outcome, ArrivalWait::Next::GiveUp);
  EXPECT_TRUE(wait.LooksAtBootloaders());
  EXPECT_EQ(wait.NewBootloader({kBootloader}), kBootloader);
  ASSERT_TRUE(wait.Begin(kBootloader));
  for (int ask = 0; ask < ArrivalWait::kBootloadersFromAsk; ++ask) wait.OnList({});
  EXPECT_EQ(wait.OnList({{L"R58M12ABCDE", L"device", L""}}), ArrivalWait::Next::Read);
  EXPECT_FALSE(wait.LooksAtBootloaders());
}

}  // namespace
