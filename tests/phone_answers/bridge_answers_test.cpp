// The judging of the bridge's answers, against what the real adb.exe printed
// (tests/bridge_records): its own lines (the server's start, a server of
// another version stopped, kill-server finding no server) are never a value,
// never a phone and never a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/output_decoder.h"
#include "phone/device_list.h"
#include "phone/more_facts.h"
#include "phone/phone_query.h"
#include "phone/read_diagnosis.h"
#include "phone/wireless_phone.h"
#include "tests/standin/bridge_records.h"

namespace {

BridgeRecord Record(const std::string& folder, const std::string& name) {
  const RecordFolder records = ReadRecordFolder(RECORDS_DIR, folder);
  for (const BridgeRecord& r : records.records)
    if (r.name == name) return r;
  ADD_FAILURE() << "no record " << folder << "/" << name;
  return BridgeRecord();
}

// What the program's pipe gets from a record: the bridge writes its notes on
// stderr before the answer, and the pipe takes both.
std::wstring Heard(const std::string& folder, const std::string& name) {
  const BridgeRecord r = Record(folder, name);
  const std::string bytes = r.err + r.out;
  OutputDecoder decoder([](const std::string& ansi) { return std::u16string(ansi.begin(), ansi.end()); },
                        [](unsigned char) { return false; });
  std::u16string text = decoder.Feed(bytes.data(), bytes.size()).text;
  text += decoder.Finish().text;
  return std::wstring(text.begin(), text.end());
}

struct ValueCase {
  const char* folder;
  const char* record;
  int step;
  const wchar_t* text;  // nullptr: "未知"
};

TEST(BridgeAnswers, AFieldTakesThePhonesAnswerAndNothingOfTheBridgesOwn) {
  const std::wstring model = L"Stand-in Phone";
  const std::vector<ValueCase> cases = {
      {"one-phone", "getprop-ro.product.model", 1, L"Stand-in Phone"},
      {"no-server", "getprop-ro.product.model", 1, L"Stand-in Phone"},     // the server starts first
      {"other-server", "getprop-ro.product.model", 1, L"Stand-in Phone"},  // another version's is stopped
      {"one-phone", "get-serialno", 9, L"Stand-in Phone(emulator-5554)"},
      {"no-server", "get-serialno", 9, L"Stand-in Phone(emulator-5554)"},
      {"other-server", "get-serialno", 9, L"Stand-in Phone(emulator-5554)"},
      {"no-server", "su", 4, L"是"},
      {"other-server", "su", 4, L"是"},
      {"demo", "getprop-ro.product.model", 1, L"演示手机 Q7"},
      {"two-phones", "5556-getprop-ro.product.model", 1, L"Second Phone"},
      {"no-phone", "getprop-ro.product.model", 1, nullptr},
      {"no-phone-no-server", "get-serialno", 9, nullptr},
      {"unauthorized", "getprop-ro.product.model", 1, nullptr},
      {"unauthorized", "su", 4, nullptr},
      {"offline", "get-serialno", 9, nullptr},
      {"two-phones", "getprop-ro.product.model", 1, nullptr},
      {"two-phones", "5558-getprop-ro.product.model", 1, nullptr},
      {"bridge-fails", "getprop-ro.product.model", 1, nullptr},
      {"bridge-fails", "get-serialno", 9, nullptr},
  };
  for (const ValueCase& c : cases) {
    const FieldUpdate update = JudgeCommandOutput(c.step, Heard(c.folder, c.record), model);
    const std::string where = std::string(c.folder) + "/" + c.record;
    EXPECT_EQ(update.unknown, c.text == nullptr) << where;
    if (c.text) EXPECT_EQ(update.text, c.text) << where;
  }
}

// A read's outputs as the bridge gives them in a state: its first row
// ("adb kill-server&&adb start-server", both answers in one), then the
// phone's commands. The first row is the one that meets a server left over.
std::vector<std::wstring> ReadOutputs(const std::string& firstRowFolder, const std::string& folder) {
  return {Heard(firstRowFolder, "kill-server") + Heard(folder, "start-server"),
          Heard(folder, "getprop-ro.product.model"), Heard(folder, "get-serialno"), Heard(folder, "su")};
}

TEST(BridgeAnswers, AReadThatFindsNoReadyPhoneSaysWhy) {
  struct Case {
    const char* firstRow;  // the state the read's first row meets
    const char* folder;    // the state of the phone commands
    NotReadyReason reason;
  };
  const std::vector<Case> cases = {
      // no server before the read: its kill-server says it found none, which
      // is no failure of the bridge
      {"no-server", "no-phone", NotReadyReason::NoPhone},
      {"no-phone", "no-phone", NotReadyReason::NoPhone},
      {"no-server", "unauthorized", NotReadyReason::Unauthorized},
      {"no-server", "offline", NotReadyReason::Offline},
      {"no-server", "one-phone", NotReadyReason::None},
      {"other-server", "other-server", NotReadyReason::None},
      // the port held by a program that is no server: the bridge cannot start its own
      {"bridge-fails", "bridge-fails", NotReadyReason::BridgeFailed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeNotReady(ReadOutputs(c.firstRow, c.folder)), c.reason) << c.firstRow << " then " << c.folder;
  // the first command of a read with no server and no phone
  EXPECT_EQ(JudgeNotReady({Heard("no-phone-no-server", "get-serialno")}), NotReadyReason::NoPhone);
}

struct ListCase {
  const char* folder;
  const char* record;
  std::vector<std::wstring> serials;
  std::vector<std::wstring> states;
  std::vector<std::wstring> models;
  std::vector<bool> plain;
};

TEST(BridgeAnswers, ThePhoneListHoldsThePhonesAndNoLineOfTheBridgesOwn) {
  const std::vector<ListCase> cases = {
      {"one-phone", "devices", {L"emulator-5554"}, {L"device"}, {L"Stand in Phone"}, {false}},
      {"no-server", "devices", {L"emulator-5554"}, {L"device"}, {L"Stand in Phone"}, {false}},
      {"other-server", "devices", {L"emulator-5554"}, {L"device"}, {L"Stand in Phone"}, {false}},
      {"two-phones",
       "devices",
       {L"emulator-5554", L"emulator-5556"},
       {L"device", L"device"},
       {L"Stand in Phone", L"Second Phone"},
       {false, false}},
      {"no-phone", "devices", {}, {}, {}, {}},
      {"bridge-fails", "devices", {}, {}, {}, {}},
      {"unauthorized", "devices", {L"emulator-5554"}, {L"unauthorized"}, {L""}, {false}},
      {"offline", "devices", {L"emulator-5554"}, {L"connecting"}, {L""}, {false}},
      // a Chinese model: a row of the bridge's underscores, never shown as it is
      {"demo", "devices", {L"emulator-5554"}, {L"device"}, {L"             Q7"}, {false}},
  };
  for (const ListCase& c : cases) {
    const std::vector<AttachedPhone> phones = ParseDeviceList(Heard(c.folder, c.record));
    const std::string where = std::string(c.folder) + "/" + c.record;
    ASSERT_EQ(phones.size(), c.serials.size()) << where;
    for (size_t i = 0; i < phones.size(); ++i) {
      EXPECT_EQ(phones[i].serial, c.serials[i]) << where;
      EXPECT_EQ(phones[i].state, c.states[i]) << where;
      EXPECT_EQ(phones[i].model, c.models[i]) << where;
      EXPECT_EQ(phones[i].modelPlain, c.plain[i]) << where;
    }
  }
}

TEST(BridgeAnswers, APhoneAskedForItsModelForTheMenu) {
  EXPECT_EQ(MenuModelFromAnswer(Heard("demo", "getprop-ro.product.model")), L"演示手机 Q7");
  EXPECT_EQ(MenuModelFromAnswer(Heard("two-phones", "5556-getprop-ro.product.model")), L"Second Phone");
  EXPECT_EQ(MenuModelFromAnswer(Heard("no-server", "getprop-ro.product.model")), L"Stand-in Phone");
  EXPECT_EQ(MenuModelFromAnswer(Heard("two-phones", "5558-getprop-ro.product.model")), L"");
  EXPECT_EQ(MenuModelFromAnswer(Heard("unauthorized", "getprop-ro.product.model")), L"");
}

// The more-facts command went through cmd.exe and the bridge to the phone
// whole: the records hold the program's own line, and what came back gives
// the recorded phone's facts (tests/bridge_records/profiles).
TEST(BridgeAnswers, MoreFactsOfTheRecordedPhones) {
  const std::wstring command = kMoreFactsCommand;
  const std::string script(command.begin() + command.find(L'"') + 1, command.end() - 1);
  const std::vector<std::wstring> standin = {
      L"2024-03-05", L"34", L"SI14.240305.001 release-keys",
      L"qelvo/standin/standin:14/SI14.240305.001/7:user/release-keys", L"arm64-v8a", L"kalama", L"1080x2400",
      L"440 dpi", L"87%", L"充电中", L"良好", L"31.5 °C", L"4.123 V", L"523", L"3650 mAh", L"4000 mAh", L"91%",
      L"7.6 GB", L"109.8 GB", L"46.1 GB", L"63.5 GB", L"Enforcing", L"green", L"已锁定", L"3 天 5 小时 5 分",
      L"192.168.31.87"};
  const std::vector<std::wstring> second = {
      L"2022-05-01", L"31", L"SP12.220501.003 release-keys",
      L"velto/second/second:12/SP12.220501.003/3:user/release-keys", L"armeabi-v7a,armeabi", L"mt6765",
      L"720x1600", L"320 dpi", L"41%", L"放电中", L"过热", L"45.2 °C", L"3.702 V", L"未知", L"未知", L"未知", L"未知",
      L"2.8 GB", L"49.9 GB", L"20.5 GB", L"29.3 GB", L"Permissive", L"yellow", L"已锁定", L"1 小时 10 分", L"未知"};
  const std::vector<std::wstring> none(standin.size(), L"未知");
  const struct {
    const char* folder;
    const char* record;
    const std::vector<std::wstring>& values;
  } cases[] = {
      {"one-phone", "more-facts", standin},     {"no-server", "more-facts", standin},
      {"other-server", "more-facts", standin},  {"two-phones", "5556-more-facts", second},
      {"two-phones", "more-facts", none},       {"no-phone", "more-facts", none},
      {"unauthorized", "more-facts", none},     {"offline", "more-facts", none},
      {"bridge-fails", "more-facts", none},
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.folder) + "/" + c.record;
    EXPECT_EQ(Record(c.folder, c.record).args, (std::vector<std::string>{"shell", script})) << where;
    const std::vector<MoreFact> facts = ParseMoreFacts(Heard(c.folder, c.record));
    ASSERT_EQ(facts.size(), c.values.size()) << where;
    for (size_t i = 0; i < facts.size(); ++i) EXPECT_EQ(facts[i].value, c.values[i]) << where << ": " << i;
  }
}

TEST(BridgeAnswers, WhatAConnectionOverWifiCameTo) {
  struct Case {
    const char* folder;
    const char* record;
    ConnectOutcome outcome;
  };
  for (const Case& c : std::vector<Case>{
           {"wifi", "connect", ConnectOutcome::Connected},
           {"wifi-connected", "connect-again", ConnectOutcome::Connected},
           {"wifi", "connect-refused", ConnectOutcome::Refused},
           {"wifi", "connect-timeout", ConnectOutcome::TimedOut},
           {"wifi-unauthorized", "connect", ConnectOutcome::NeedsAuthorization},
           {"wifi", "connect-bad-port", ConnectOutcome::Failed},
       })
    EXPECT_EQ(JudgeConnect(Heard(c.folder, c.record)), c.outcome) << c.folder << "/" << c.record;
  // the words decide, not a port that looks like a socket's error number
  EXPECT_EQ(JudgeConnect(L"connected to 192.168.1.7:10060\r\n"), ConnectOutcome::Connected);
  EXPECT_EQ(JudgeConnect(L"connected to 192.168.1.7:10061\r\n"), ConnectOutcome::Connected);
  EXPECT_EQ(JudgeConnect(L"unable to connect to 10.1.1.1:10060: cannot connect to 10.1.1.1:10060: A connection "
                         L"attempt failed because the connected party did not properly respond after a period of "
                         L"time. (10060)\r\n"),
            ConnectOutcome::TimedOut);
  EXPECT_EQ(WifiAddressFromOutput(Heard("wifi", "wlan0")), L"192.168.31.87");
  EXPECT_EQ(WifiAddressFromOutput(Heard("no-wifi", "wlan0")), L"");
}

TEST(BridgeAnswers, WhyASwitchToWifiCouldNotGoOn) {
  struct Case {
    const char* folder;
    const char* record;
    std::wstring sentence;
  };
  for (const Case& c : std::vector<Case>{
           {"wifi-no-phone", "tcpip", L"切换到无线失败：未检测到手机：请连接手机并在开发者选项中打开 USB 调试"},
           {"wifi-no-phone", "wlan0", L"切换到无线失败：未检测到手机：请连接手机并在开发者选项中打开 USB 调试"},
           // the server's start before the refusal is not the reason
           {"no-phone-no-server", "get-serialno",
            L"切换到无线失败：未检测到手机：请连接手机并在开发者选项中打开 USB 调试"},
           {"wifi-connected", "tcpip", L"切换到无线失败：连接了不止一部手机，请只留要切换的手机在数据线上"},
           {"unauthorized", "get-serialno", L"切换到无线失败：手机未授权：请在手机上允许 USB 调试的提示，然后重新读取"},
           {"offline", "get-serialno", L"切换到无线失败：手机处于离线状态：请重新插拔数据线，然后重新读取"},
           {"bridge-fails", "get-serialno", L"切换到无线失败：调试桥无法启动：请关闭其他手机助手软件，然后重新读取"},
       })
    EXPECT_EQ(SwitchFailedSentence(Heard(c.folder, c.record)), c.sentence) << c.folder << "/" << c.record;
  // words the program does not know are passed on, without the server's notes
  EXPECT_EQ(SwitchFailedSentence(L"* daemon not running; starting now at tcp:5037\r\n"
                                 L"* daemon started successfully\r\nerror: closed\r\n"),
            L"切换到无线失败：error: closed");
  EXPECT_TRUE(SaysToolMissing(L"/system/bin/sh: ip: inaccessible or not found\r\n"));
  EXPECT_TRUE(SaysToolMissing(L"/system/bin/sh: ip: not found\r\n"));
  EXPECT_FALSE(SaysToolMissing(Heard("wifi", "wlan0")));
  EXPECT_FALSE(SaysToolMissing(Heard("no-wifi", "wlan0")));
}

TEST(BridgeAnswers, SeveralPhonesAndAPhoneGone) {
  EXPECT_TRUE(SaysMoreThanOnePhone(Heard("two-phones", "getprop-ro.product.model")));
  EXPECT_FALSE(SaysMoreThanOnePhone(Heard("one-phone", "getprop-ro.product.model")));
  EXPECT_TRUE(SaysPhoneNotFound(Heard("two-phones", "5558-getprop-ro.product.model"), L"emulator-5558"));
  EXPECT_FALSE(SaysPhoneNotFound(Heard("two-phones", "5556-getprop-ro.product.model"), L"emulator-5556"));
}

}  // namespace
