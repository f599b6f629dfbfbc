// The rows of the window of all phones: what the list says of each phone, and
// what the roster command's answer adds (real phones' outputs with a root
// section after them, a phone gone, a phone that did not answer, garbage).
#include "phone/phone_roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/output_decoder.h"
#include "phone/phone_query.h"
#include "tests/phone_answers/more_facts_fixture.h"

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const wchar_t kNotes[] = L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\n";

// A ready phone as listed; a model with a blank stands for one that the bridge
// could not write (not plain).
RosterRow ReadyRow(const std::wstring& serial, const std::wstring& model = L"Pixel 7") {
  return RosterRowFromListing({serial, L"device", model, !model.empty() && model.find(L' ') == std::wstring::npos});
}

void ExpectNothingKnown(const RosterRow& row) {
  EXPECT_EQ(row.android, kUnknownText);
  EXPECT_EQ(row.battery, kUnknownText);
  EXPECT_EQ(row.batteryHealth, kUnknownText);
  EXPECT_EQ(row.root, kUnknownText);
  EXPECT_TRUE(row.facts.empty());
}

}  // namespace

// The same script as the more facts, in the same quotes, with the root check
// last; nothing in it that cmd.exe would take as its own.
TEST(PhoneRoster, TheCommandIsTheMoreFactsScriptWithRootLast) {
  const std::wstring command = kRosterCommand, facts = kMoreFactsCommand;
  const std::wstring common = facts.substr(0, facts.size() - 1);  // without its closing quote
  ASSERT_EQ(command.compare(0, common.size(), common), 0);
  EXPECT_EQ(command.substr(common.size()), L"; echo '==root=='; su -c id 2>&1\"");
  const std::wstring script = command.substr(11, command.size() - 12);
  EXPECT_EQ(command.compare(0, 11, L"adb shell \""), 0);
  EXPECT_EQ(script.find_first_of(L"\"%"), std::wstring::npos);
}

TEST(PhoneRoster, RowFromTheListing) {
  const struct {
    AttachedPhone phone;
    std::wstring model, state, connection;
    bool ready;
  } cases[] = {
      {{L"0123ABCD", L"device", L"Pixel_7", false}, kUnknownText, L"就绪", L"USB", true},
      {{L"emulator-5554", L"device", L"Qelvo", true}, L"Qelvo", L"就绪", L"USB", true},
      {{L"0123ABCD", L"unauthorized", L"", false}, kUnknownText, L"未授权：请在手机上允许 USB 调试", L"USB", false},
      {{L"0123ABCD", L"offline", L"", false}, kUnknownText, L"离线：请重新插线", L"USB", false},
      {{L"0123ABCD", L"connecting", L"", false}, kUnknownText, L"正在连接", L"USB", false},
      {{L"0123ABCD", L"authorizing", L"", false}, kUnknownText, L"正在连接", L"USB", false},
      {{L"0123ABCD", L"recovery", L"", false}, kUnknownText, L"recovery", L"USB", false},
      {{L"0123ABCD", L"no permissions (user in plugdev group)", L"", false},
       kUnknownText,
       L"no permissions (user in plugdev group)",
       L"USB",
       false},
      {{L"192.168.1.5:5555", L"device", L"Qelvo", true}, L"Qelvo", L"就绪", L"192.168.1.5:5555", true},
      {{L"phone-lan.home:40123", L"device", L"", false}, kUnknownText, L"就绪", L"phone-lan.home:40123", true},
      {{L"adb-0123ABCD-x1Y2z3._adb-tls-connect._tcp", L"device", L"Qelvo", true}, L"Qelvo", L"就绪", L"Wi-Fi", true},
      {{L"adb-0123ABCD-x1Y2z3._adb._tcp", L"offline", L"", false}, kUnknownText, L"离线：请重新插线", L"Wi-Fi", false},
      // not host:port: no port, letters in it, a port too long, nothing before the colon
      {{L"192.168.1.5:", L"device", L"", false}, kUnknownText, L"就绪", L"USB", true},
      {{L"192.168.1.5:55a5", L"device", L"", false}, kUnknownText, L"就绪", L"USB", true},
      {{L"192.168.1.5:555555", L"device", L"", false}, kUnknownText, L"就绪", L"USB", true},
      {{L":5555", L"device", L"", false}, kUnknownText, L"就绪", L"USB", true},
      {{L"a b:5555", L"device", L"", false}, kUnknownText, L"就绪", L"USB", true},
  };
  for (const auto& c : cases) {
    const RosterRow row = RosterRowFromListing(c.phone);
    const std::string name = Narrow(c.phone.serial + L" " + c.phone.state);
    EXPECT_EQ(row.serial, c.phone.serial) << name;
    EXPECT_EQ(row.model, c.model) << name;
    EXPECT_EQ(row.state, c.state) << name;
    EXPECT_EQ(row.connection, c.connection) << name;
    EXPECT_EQ(row.ready, c.ready) << name;
    EXPECT_FALSE(row.gone) << name;
    ExpectNothingKnown(row);
  }
}

// Real phones' outputs with the root section after them (or without it: the
// command ended while su waited for a tap), the server's notes before them.
TEST(PhoneRoster, AnswersOfRealPhones) {
  const struct {
    const char* file;
    std::wstring listedModel;
    std::wstring root;  // appended after the output as it is
    std::wstring model, android, battery, batteryHealth, rooted;
  } cases[] = {
      // the power-supply files refused (Android 14, 5), read in battery/ (9) and in bms/ (11)
      {"android14.txt", L"S 14", L"==root==\r\nuid=0(root) gid=0(root) groups=0(root) context=u:r:magisk:s0\r\n",
       L"Qelvo S14", L"14", L"87%", kUnknownText, L"是"},
      {"android11.txt", L"Listed", L"==root==\r\nUID=0(ROOT)\r\n", L"Listed", L"11", L"100%", L"94%", L"是"},
      {"android9.txt", L"N 9", L"==root==\r\n/system/bin/sh: su: inaccessible or not found\r\n", L"Vantor N9", L"9",
       L"55%", L"91%", L"否"},
      {"android9.txt", L"N9", L"==root==\r\nPermission denied\r\n", L"N9", L"9", L"55%", L"91%", L"否"},
      // the wlan0 section's last line without its line end, right before the marker
      {"android5.txt", L"V 5", L"wlan0: no such device==root==\r\nuid=2000(shell) gid=2000(shell)\r\n", L"Vantor V5",
       L"5.0", L"64%", kUnknownText, L"否"},
      {"android5.txt", L"V 5", L"==root==\r\n", L"Vantor V5", L"5.0", L"64%", kUnknownText, kUnknownText},
      {"android5.txt", L"V 5", L"==root==", L"Vantor V5", L"5.0", L"64%", kUnknownText, kUnknownText},
      {"android5.txt", L"V 5", L"", L"Vantor V5", L"5.0", L"64%", kUnknownText, kUnknownText},
  };
  for (const auto& c : cases) {
    const std::wstring facts = MoreFactsFixture(c.file);
    RosterRow row = ReadyRow(L"0123ABCD", c.listedModel);
    TakeRosterAnswer(row, kNotes + facts + c.root);
    const std::string name = std::string(c.file) + " " + Narrow(c.listedModel);
    EXPECT_EQ(row.model, c.model) << name;
    EXPECT_EQ(row.android, c.android) << name;
    EXPECT_EQ(row.battery, c.battery) << name;
    EXPECT_EQ(row.batteryHealth, c.batteryHealth) << name;
    EXPECT_EQ(row.root, c.rooted) << name;
    EXPECT_EQ(row.state, L"就绪") << name;
    EXPECT_TRUE(row.ready) << name;
    EXPECT_FALSE(row.gone) << name;
    // the root section is no part of the facts (the last section, Wi-Fi, included)
    const std::vector<MoreFact> expected = ParseMoreFacts(kNotes + facts);
    ASSERT_EQ(row.facts.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(row.facts[i].caption, expected[i].caption) << name;
      EXPECT_EQ(row.facts[i].value, expected[i].value) << name << " " << Narrow(expected[i].caption);
    }
  }
}

// The battery's wear comes through as the row's facts, in the more facts'
// order, and as its column; a later answer that tells none replaces it.
TEST(PhoneRoster, TheBatteryWearOfARow) {
  RosterRow row = ReadyRow(L"0123ABCD");
  TakeRosterAnswer(row, kNotes + MoreFactsFixture("android9.txt") + L"==root==\r\nuid=2000(shell)\r\n");
  std::vector<std::wstring> wear;
  for (const MoreFact& fact : row.facts)
    if (fact.caption == L"电池电压" || !wear.empty()) wear.push_back(fact.caption + L"=" + fact.value);
  wear.resize(std::min<size_t>(wear.size(), 6));
  EXPECT_EQ(wear, (std::vector<std::wstring>{L"电池电压=3.812 V", L"充电次数=523", L"满电容量=3650 mAh",
                                             L"设计容量=4000 mAh", L"电池健康度=91%", L"内存总量=3.7 GB"}));
  EXPECT_EQ(row.batteryHealth, L"91%");
  TakeRosterAnswer(row, kNotes + MoreFactsFixture("android14.txt") + L"==root==\r\nuid=2000(shell)\r\n");
  EXPECT_EQ(row.batteryHealth, kUnknownText);
  EXPECT_EQ(row.battery, L"87%");
}

// The root section begins only after a line that ends with its marker: a
// value that holds the marker with more text after it is a value.
TEST(PhoneRoster, TheMarkerInsideAValueStartsNoRootSection) {
  std::wstring facts = MoreFactsFixture("android14.txt");
  facts.insert(facts.find(L"[ro.build.version.release]"), L"[persist.vendor.note]: [==root==uid=0(root)]\r\n");
  for (const std::wstring root : {L"==root==\r\nuid=2000(shell) gid=2000(shell)\r\n", L""}) {
    RosterRow row = ReadyRow(L"0123ABCD");
    TakeRosterAnswer(row, kNotes + facts + root);
    EXPECT_EQ(row.root, root.empty() ? kUnknownText : L"否") << Narrow(root);
    EXPECT_EQ(row.android, L"14") << Narrow(root);
    EXPECT_EQ(row.model, L"Qelvo S14") << Narrow(root);
  }
}

// A phone unplugged between the list and its answer: the bridge's own words
// (tests/bridge_records/two-phones) say so, and what it answered before goes.
TEST(PhoneRoster, APhoneNoLongerAttachedIsGone) {
  for (const std::wstring refusal : {L"error: device 'emulator-5558' not found\r\n",
                                     L"adb: error: failed to get feature set: device 'emulator-5558' not found\r\n"}) {
    RosterRow row = ReadyRow(L"emulator-5558");
    TakeRosterAnswer(row, MoreFactsFixture("android14.txt") + L"==root==\r\nuid=0(root)\r\n");
    ASSERT_FALSE(row.facts.empty());
    TakeRosterAnswer(row, kNotes + refusal);
    EXPECT_TRUE(row.gone) << Narrow(refusal);
    EXPECT_FALSE(row.ready);
    EXPECT_EQ(row.state, L"已断开");
    EXPECT_TRUE(row.facts.empty());
  }
  // another phone's refusal is not this one's
  RosterRow other = ReadyRow(L"emulator-5556");
  TakeRosterAnswer(other, L"error: device 'emulator-5558' not found\r\n");
  EXPECT_FALSE(other.gone);
}

// No marker came back: nothing is known, and the state says what the bridge
// said first (its server's notes are not that), cut short.
TEST(PhoneRoster, APhoneThatDidNotAnswerStaysUnknown) {
  const std::wstring longLine(200, L'x');
  const struct {
    std::wstring output, state;
  } cases[] = {
      {L"", L"未应答"},
      {kNotes, L"未应答"},
      {std::wstring(kNotes) + L"error: device unauthorized.\r\nThis adb server's $ADB_VENDOR_KEYS is not set\r\n",
       L"未应答：error: device unauthorized."},
      {L"  error: closed  \r\n", L"未应答：error: closed"},
      {longLine + L"\r\n", L"未应答：" + longLine.substr(0, 60) + L"…"},
      // a character of two units is cut whole
      {std::wstring(59, L'x') + L"\xD83D\xDE00 tail", L"未应答：" + std::wstring(59, L'x') + L"…"},
  };
  for (const auto& c : cases) {
    RosterRow row = ReadyRow(L"0123ABCD");
    TakeRosterAnswer(row, c.output);
    EXPECT_EQ(row.state, c.state) << Narrow(c.output.substr(0, 80));
    EXPECT_EQ(row.model, kUnknownText);
    EXPECT_FALSE(row.gone);
    ExpectNothingKnown(row);
  }
}

// Garbage and a huge answer give unknown values, never a crash; a huge
// section does not hide the facts around it.
TEST(PhoneRoster, GarbageAndHugeAnswers) {
  std::wstring noise;
  for (unsigned i = 0; noise.size() < 3 * 1024 * 1024; ++i) noise += wchar_t(1 + (i * 2654435761u >> 7) % 0xD7FF);
  for (const std::wstring& output :
       std::vector<std::wstring>{noise, L"==getprop==\r\n" + noise, L"==getprop==\r\n[ro.build.version.release]: [14",
                                 std::wstring(L"\0\0\0==getprop==\0", 15)}) {
    RosterRow row = ReadyRow(L"0123ABCD");
    TakeRosterAnswer(row, output);
    EXPECT_EQ(row.model, kUnknownText);
    EXPECT_EQ(row.android, kUnknownText);
    EXPECT_EQ(row.battery, kUnknownText);
    EXPECT_EQ(row.batteryHealth, kUnknownText);
    EXPECT_EQ(row.root, kUnknownText);
    for (const MoreFact& fact : row.facts) EXPECT_EQ(fact.value, kUnknownText) << Narrow(fact.caption);
  }

  // Properties nobody asks for inside a real answer, as the program gets it:
  // the runner keeps the first kKeptOutputBytes. Within them every fact is
  // read; past them (a 3 MB getprop) what came before the cut is read, the
  // rest and root stay unknown.
  const struct {
    size_t fillerBytes;
    std::wstring android, model, battery, root;
  } sizes[] = {
      {kKeptOutputBytes - 64 * 1024, L"14", L"Qelvo S14", L"87%", L"是"},
      {3 * 1024 * 1024, L"14", kUnknownText, kUnknownText, kUnknownText},
  };
  for (const auto& size : sizes) {
    std::wstring output = MoreFactsFixture("android14.txt");
    std::wstring filler;
    for (int i = 0; filler.size() < size.fillerBytes; ++i)
      filler += L"[vendor.filler." + std::to_wstring(i) + L"]: [x]\r\n";
    output.insert(output.find(L"[ro.build.version.release_or_codename]"), filler);
    output += L"==root==\r\nuid=0(root)\r\n";
    // ASCII throughout: a character is a byte
    ASSERT_TRUE(std::all_of(output.begin(), output.end(), [](wchar_t c) { return c < 0x80; }));
    if (output.size() > kKeptOutputBytes) output.resize(kKeptOutputBytes);
    RosterRow row = ReadyRow(L"0123ABCD");
    TakeRosterAnswer(row, output);
    EXPECT_EQ(row.android, size.android) << size.fillerBytes;
    EXPECT_EQ(row.model, size.model) << size.fillerBytes;
    EXPECT_EQ(row.battery, size.battery) << size.fillerBytes;
    EXPECT_EQ(row.root, size.root) << size.fillerBytes;
  }
}
