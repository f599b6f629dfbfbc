// The attached phones as the bridge lists them, and why a read found none.
#include <gtest/gtest.h>

#include "phone/device_list.h"
#include "phone/read_diagnosis.h"

namespace {

// Eight lines go in and four phones come out: the daemon's notes, the heading and the blank line
// are dropped. The rows differ on purpose, with serial and state parted by padding spaces or by a
// tab, a state of several words, and rows with and without a model.
TEST(DeviceList, PhonesInTheBridgesOrderWithStateAndModel) {
  const std::wstring output =
      L"* daemon not running; starting now at tcp:5037\r\n"
      L"* daemon started successfully\r\n"
      L"List of devices attached\r\n"
      L"emulator-5556          device product:sdk_x86 model:Pixel_7_Pro device:generic transport_id:2\r\n"
      L"0123456789ABCDEF       unauthorized usb:1-1 transport_id:3\r\n"
      L"emulator-5554\toffline transport_id:1\r\n"
      L"R58M123\tno permissions (user not in plugdev); see [http://example.invalid]\r\n"
      L"\r\n";
  const std::vector<AttachedPhone> phones = ParseDeviceList(output);
  // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(phones.size(), 4u);
  EXPECT_EQ(phones[0].serial, L"emulator-5556");
  EXPECT_EQ(phones[0].state, L"device");
  // Underscores in the model field are turned back into spaces for display.
  EXPECT_EQ(phones[0].model, L"Pixel 7 Pro");
  EXPECT_EQ(phones[1].serial, L"0123456789ABCDEF");
  EXPECT_EQ(phones[1].state, L"unauthorized");
  EXPECT_EQ(phones[1].model, L"");
  EXPECT_EQ(phones[2].serial, L"emulator-5554");
  EXPECT_EQ(phones[2].state, L"offline");
  // A state may hold spaces: it runs up to the bracketed link, which is cut off along with the
  // space before it.
  EXPECT_EQ(phones[3].state, L"no permissions (user not in plugdev); see");
  // underscores may stand for anything: that model must be asked of the phone
  EXPECT_FALSE(phones[0].modelPlain);
  // A missing model is not plain either, so false covers both a doubtful name and no name.
  EXPECT_FALSE(phones[1].modelPlain);
  // One row has a model with underscores and one has none; only the second name can be shown
  // without asking the phone.
  const std::vector<AttachedPhone> named = ParseDeviceList(
      L"emulator-5554 device product:x1pro model:____________X1 device:x1 transport_id:1\r\n"
      L"emulator-5556 device product:m9 model:M9Pro device:m9 transport_id:2\r\n");
  ASSERT_EQ(named.size(), 2u);
  EXPECT_FALSE(named[0].modelPlain);
  EXPECT_TRUE(named[1].modelPlain);
  EXPECT_EQ(named[1].model, L"M9Pro");

  // A ready phone shows its model with the serial in parentheses. The next case is a phone in
  // another state, which shows its serial and that state in square brackets.
  EXPECT_EQ(PhoneMenuText(phones[0]), L"Pixel 7 Pro (emulator-5556)");
  EXPECT_EQ(PhoneMenuText(phones[1]), L"0123456789ABCDEF [unauthorized]");
  // a server of another version is stopped first: that line is no phone "adb"
  EXPECT_TRUE(ParseDeviceList(L"adb server version (41) doesn't match this client (40); killing...\r\n"
                              L"* daemon started successfully\r\nList of devices attached\r\n\r\n")
                  .empty());
  EXPECT_TRUE(ParseDeviceList(L"List of devices attached\r\n\r\n").empty());
  EXPECT_TRUE(ParseDeviceList(L"").empty());
}

// Both checks look for the bridge's error wording, so an ordinary answer such as a model name must
// not match. The not-found check also compares the serial: an error about emulator-5556 says
// nothing about emulator-5554.
TEST(DeviceList, AnswersThatAskForAPhone) {
  EXPECT_TRUE(SaysMoreThanOnePhone(L"error: more than one device/emulator\r\n"));
  EXPECT_FALSE(SaysMoreThanOnePhone(L"Pixel 7\r\n"));
  EXPECT_TRUE(SaysPhoneNotFound(L"error: device 'emulator-5556' not found\r\n", L"emulator-5556"));
  EXPECT_FALSE(SaysPhoneNotFound(L"error: device 'emulator-5556' not found\r\n", L"emulator-5554"));
  EXPECT_FALSE(SaysPhoneNotFound(L"error: device 'x' not found", L""));
}

// The daemon's notes are skipped, then the first line is taken with its outer spaces trimmed. An
// error line gives an empty model, so its text can't end up in the menu as a phone's name.
TEST(DeviceList, TheMenusModelIsThePhonesFirstLineOrNothing) {
  const struct {
    const wchar_t* answer;
    const wchar_t* model;
  } cases[] = {
      {L"测试手机 X1\r\n", L"测试手机 X1"},
      {L"  Galaxy Test A52  \r\n", L"Galaxy Test A52"},
      {L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\nM9\r\n", L"M9"},
      {L"Pixel\r\nsecond line\r\n", L"Pixel"},
      {L"error: device 'emulator-5556' not found\r\n", L""},
      {L"\r\n", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuModelFromAnswer(c.answer), c.model) << c.model;
  // A ready phone without a model falls back to the bare serial, with no parentheses and no state.
  AttachedPhone unnamed{L"emulator-5556", L"device", L""};
  EXPECT_EQ(PhoneMenuText(unnamed), L"emulator-5556");
}

// All outputs of one read are judged together, and the order of the answers does not decide:
// "device offline" wins over an earlier "no devices". The words "cannot connect to daemon" don't
// settle it either, since they occur in a NoPhone row where the daemon then starts, and in a
// BridgeFailed row where it doesn't. An error that tells nothing about the phone's readiness, such
// as "closed", gives None.
TEST(ReadDiagnosis, TheMostTellingAnswerNamesTheReason) {
  const struct {
    std::vector<std::wstring> outputs;
    NotReadyReason reason;
  } cases[] = {
      {{L"", L"error: no devices/emulators found\r\n", L"error: no devices/emulators found\r\n"},
       NotReadyReason::NoPhone},
      {{L"error: device unauthorized.\r\nThis adb server's $ADB_VENDOR_KEYS is not set\r\n"
        L"Otherwise check for a confirmation dialog on your device.\r\n"},
       NotReadyReason::Unauthorized},
      // a read with no phone, as the bundled adb.exe answers it: the first
      // row's kill-server finds no server to stop (and says so, with exit code 0)
      {{L"cannot connect to daemon at tcp:5037: cannot connect to 127.0.0.1:5037: Connection refused. (10061)\r\n"
        L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\n",
        L"error: no devices/emulators found\r\n", L"error: no devices/emulators found\r\n"},
       NotReadyReason::NoPhone},
      {{L"error: device offline\r\n"}, NotReadyReason::Offline},
      // a phone that took the link but never answered the handshake
      {{L"", L"error: device still connecting\r\n"}, NotReadyReason::Offline},
      {{L"error: no devices/emulators found\r\n", L"error: device offline\r\n"}, NotReadyReason::Offline},
      {{L"* daemon not running; starting now at tcp:5037\r\ncould not read ok from ADB Server\r\n"
        L"* failed to start daemon\r\nerror: cannot connect to daemon\r\n"},
       NotReadyReason::BridgeFailed},
      {{L"error: cmd.exe could not be started (2)\r\n"}, NotReadyReason::BridgeFailed},
      {{L"'adb' is not recognized as an internal or external command,\r\n"}, NotReadyReason::BridgeFailed},
      {{L"", L"error: closed\r\n"}, NotReadyReason::None},
      {{}, NotReadyReason::None},
  };
  for (const auto& c : cases) {
    // The failure message shows the last output's length. The empty check is needed because one
    // row has no outputs, and back() on an empty vector is undefined.
    EXPECT_EQ(JudgeNotReady(c.outputs), c.reason) << (c.outputs.empty() ? L"" : c.outputs.back()).size();
    // The sentence is null exactly when the reason is None, so each other reason in the table must
    // have a text.
    EXPECT_EQ(NotReadySentence(c.reason) == nullptr, c.reason == NotReadyReason::None);
  }
  EXPECT_STREQ(NotReadySentence(NotReadyReason::NoPhone), L"未检测到手机：请连接手机并在开发者选项中打开 USB 调试");
}

}  // namespace
