// The shell and file services of the emulated phone.
#include <gtest/gtest.h>

#include "adb_message.h"
#include "commands/output_decoder.h"
#include "phone/more_facts.h"
#include "screen_png.h"
#include "shell_service.h"
#include "sync_service.h"

namespace phone {
namespace {

std::string Request(const char* id, const std::string& payload) {
  std::string out(id, 4);
  AppendLe32(out, static_cast<uint32_t>(payload.size()));
  return out + payload;
}
std::string Word(const char* id, uint32_t word) {
  std::string out(id, 4);
  AppendLe32(out, word);
  return out;
}

class PhoneServicesTest : public ::testing::Test {
 protected:
  PhoneServicesTest() {
    profile.properties["ro.product.model"] = "测试手机 X1";
    profile.kernel = "4.19.157-perf+";
    profile.screenPng = EncodePng(MakeQuadrantScreen(4, 6));
  }
  std::string Shell(const std::string& command) { return RunShellCommand(command, profile, files, 100).output; }
  // Feeds the bytes in pieces of `piece` bytes; returns every answer joined.
  std::string Sync(const std::string& bytes, size_t piece) {
    SyncSession session(profile, files, [this](const std::string& line) { log.push_back(line); });
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += piece)
      for (const auto& answer : session.Feed(bytes.substr(at, piece), 100)) out += answer.bytes;
    ended = session.ended();
    return out;
  }

  PhoneProfile profile;
  PhoneFiles files;
  std::vector<std::string> log;
  bool ended = false;
};

TEST_F(PhoneServicesTest, ShellCommandsOfARead) {
  struct Case {
    bool rooted;
    const char* command;
    std::string output;
  } cases[] = {
      {false, "getprop ro.product.model", "测试手机 X1\n"},
      {false, "getprop ro.cid", "\n"},
      {false, "uname -r", "4.19.157-perf+\n"},
      {false, "su -c id", "/system/bin/sh: su: inaccessible or not found\n"},
      {true, "su -c id", "uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0\n"},
      {true, "su  -c  getprop ro.product.model", "测试手机 X1\n"},
      {false, "reboot bootloader", "/system/bin/sh: reboot: inaccessible or not found\n"},
      // several commands on a line, as sh reads them
      {false, "echo '==x  y=='; uname -r 2>&1", "==x  y==\n4.19.157-perf+\n"},
      {false, "reboot 2>&1 || uname -r || id", "/system/bin/sh: reboot: inaccessible or not found\n4.19.157-perf+\n"},
      {false, "echo '2>&1' 2>&1;;", "2>&1\n"},
  };
  for (const auto& c : cases) {
    profile.rooted = c.rooted;
    EXPECT_EQ(Shell(c.command), c.output) << c.command;
  }
}

// The program's more-facts command: each section from the profile's facts,
// and a missing tool ends only its own.
TEST_F(PhoneServicesTest, TheMoreFactsCommandComesBackReadable) {
  const std::wstring command = kMoreFactsCommand;
  const std::wstring head = L"adb shell \"";
  ASSERT_EQ(command.compare(0, head.size(), head), 0);
  const std::string script(command.begin() + head.size(), command.end() - 1);  // ASCII
  PhoneProfile demo;
  std::string error;
  ASSERT_TRUE(LoadProfile(std::string(PHONE_PROFILES_DIR) + "/demo.profile", demo, error)) << error;
  PhoneProfile wifiOnly;
  wifiOnly.facts["wifi.ipv4"] = "10.1.2.3/8";
  const std::vector<std::wstring> unknown(25, L"未知");
  std::vector<std::wstring> wifiOnlyValues = unknown;
  wifiOnlyValues.push_back(L"10.1.2.3");
  // the battery's wear alone, its files in bms/; or in battery/ and refused
  PhoneProfile wearInBms, wearRefused;
  wearInBms.facts = {{"battery.cycle_count", "523"},
                     {"battery.charge_full", "3650000"},
                     {"battery.charge_full_design", "4000000"},
                     {"battery.files", "bms"}};
  wearRefused.facts = wearInBms.facts;
  wearRefused.facts["battery.files"] = "denied";
  std::vector<std::wstring> wearValues(26, L"未知");
  const std::wstring wear[] = {L"523", L"3650 mAh", L"4000 mAh", L"91%"};  // after the battery's five
  for (int i = 0; i < 4; ++i) wearValues[13 + i] = wear[i];
  const struct {
    const char* what;
    const PhoneProfile& phone;
    std::vector<std::wstring> values;
  } cases[] = {
      {"demo.profile", demo,
       {L"2022-08-05", L"31", L"Q7.220805.012 release-keys", L"qelvo/q7demo/q7:12/Q7.220805.012/412:user/release-keys",
        L"arm64-v8a,armeabi-v7a,armeabi", L"taro", L"1080x2400", L"420 dpi", L"87%", L"充电中", L"良好", L"31.5 °C",
        L"4.123 V", L"212", L"4321 mAh", L"4500 mAh", L"96%", L"11.3 GB", L"228.0 GB", L"94.2 GB", L"133.6 GB",
        L"Enforcing", L"orange", L"未锁定", L"3 天 5 小时 5 分", L"192.168.31.87"}},
      {"only the last fact", wifiOnly, wifiOnlyValues},
      {"only the wear, in bms/", wearInBms, wearValues},
      {"the wear refused", wearRefused, std::vector<std::wstring>(26, L"未知")},
  };
  for (const auto& c : cases) {
    const std::string output = RunShellCommand(script, c.phone, files, 100).output;
    std::u16string text;
    size_t incomplete = 0;
    ASSERT_TRUE(DecodeUtf8(output, text, incomplete)) << c.what;
    const std::vector<MoreFact> facts = ParseMoreFacts(std::wstring(text.begin(), text.end()));
    ASSERT_EQ(facts.size(), c.values.size()) << c.what;
    for (size_t i = 0; i < facts.size(); ++i)
      EXPECT_EQ(facts[i].value, c.values[i]) << c.what << ": " << i << "\n" << output;
  }
}

// The battery's power-supply files as cat prints them: the value of a file
// that the profile gives in its folder, and for any other cat's error, which
// fails the run (so that "||" reads the next folder).
TEST_F(PhoneServicesTest, BatteryPowerSupplyFiles) {
  const std::string battery = "/sys/class/power_supply/battery/", bms = "/sys/class/power_supply/bms/";
  const std::string cycles = "cat " + battery + "cycle_count 2>&1 || cat " + bms + "cycle_count 2>&1";
  const std::string missing = ": No such file or directory\n";
  const struct {
    const char* what;
    PhoneFacts facts;
    std::string command, output;
  } cases[] = {
      {"no such files: the default", {}, cycles,
       "cat: " + battery + "cycle_count" + missing + "cat: " + bms + "cycle_count" + missing},
      {"in battery/", {{"battery.cycle_count", "523"}}, cycles, "523\n"},
      {"in battery/, said so", {{"battery.cycle_count", "523"}, {"battery.files", "battery"}}, cycles, "523\n"},
      {"in bms/", {{"battery.cycle_count", "523"}, {"battery.files", "bms"}}, cycles,
       "cat: " + battery + "cycle_count" + missing + "523\n"},
      {"refused in battery/, none in bms/", {{"battery.cycle_count", "523"}, {"battery.files", "denied"}}, cycles,
       "cat: " + battery + "cycle_count: Permission denied\n" + "cat: " + bms + "cycle_count" + missing},
      {"refused without a value", {{"battery.files", "denied"}}, "cat " + battery + "charge_full_design",
       "cat: " + battery + "charge_full_design: Permission denied\n"},
      {"another file of the folder", {{"battery.cycle_count", "523"}}, "cat " + battery + "capacity",
       "cat: " + battery + "capacity" + missing},
      {"another power supply", {{"battery.cycle_count", "523"}, {"battery.files", "denied"}},
       "cat /sys/class/power_supply/usb/cycle_count", "cat: /sys/class/power_supply/usb/cycle_count" + missing},
      {"each file its own value",
       {{"battery.cycle_count", "523"}, {"battery.charge_full", "3650000"}, {"battery.charge_full_design", "4000000"}},
       "cat " + battery + "charge_full; cat " + battery + "charge_full_design", "3650000\n4000000\n"},
  };
  for (const auto& c : cases) {
    profile.facts = c.facts;
    EXPECT_EQ(Shell(c.command), c.output) << c.what;
  }
}

// wlan0 with an address, one without (the tool succeeds and prints nothing,
// so the alternative after "||" does not run), and a phone without the tool
TEST_F(PhoneServicesTest, WifiAddressOfWlan0) {
  const std::string command = "ip -f inet addr show wlan0 2>&1 || echo other";
  const struct {
    const char* address;  // nullptr: no wifi.ipv4 key
    const char* output;
  } cases[] = {
      {"192.168.31.87/24",
       "23: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP group default qlen 3000\n"
       "    inet 192.168.31.87/24 scope global wlan0\n       valid_lft forever preferred_lft forever\n"},
      {"", ""},
      {nullptr, "/system/bin/sh: ip: inaccessible or not found\nother\n"},
  };
  for (const auto& c : cases) {
    profile.facts.erase("wifi.ipv4");
    if (c.address) profile.facts["wifi.ipv4"] = c.address;
    EXPECT_EQ(Shell(command), c.output) << (c.address ? c.address : "(no key)");
  }
}

TEST_F(PhoneServicesTest, DelayByCommandOrByProperty) {
  profile.delays = {{"su", 120000}, {"getprop", 5}, {"getprop.ro.cid", 7000}, {"fb2png", 9}};
  EXPECT_EQ(RunShellCommand("su -c id", profile, files, 0).delayMs, 120000);
  EXPECT_EQ(RunShellCommand("getprop ro.cid", profile, files, 0).delayMs, 7000);
  EXPECT_EQ(RunShellCommand("getprop ro.product.model", profile, files, 0).delayMs, 5);
  EXPECT_EQ(RunShellCommand("/data/local/tmp/fb2png x", profile, files, 0).delayMs, 9);
  EXPECT_EQ(RunShellCommand("uname -r", profile, files, 0).delayMs, 0);
}

TEST_F(PhoneServicesTest, ScreenToolRunsOnlyWhenPushedExecutableAndExpected) {
  const std::string run = "/data/local/tmp/fb2png /data/local/tmp/fbdump.png";
  profile.checkFb2png = true;
  profile.expectedFb2png = "#!/system/bin/sh\nscreencap -p \"$1\"\n";
  struct Step {
    const char* what;
    std::string bytes;  // pushed before the step; empty: nothing pushed
    const char* chmod;
    bool works;
  } steps[] = {
      {"not pushed", "", nullptr, false},
      {"pushed, not executable", profile.expectedFb2png, nullptr, false},
      {"other bytes", "#!/system/bin/sh\n", "chmod 777  /data/local/tmp/fb2png", false},
      {"the expected file", profile.expectedFb2png, "chmod 777  /data/local/tmp/fb2png", true},
  };
  for (const auto& s : steps) {
    Shell("rm /data/local/tmp/*");
    if (!s.bytes.empty()) {
      files.Write("/data/local/tmp/fb2png", PhoneFile{s.bytes, 0666, 1});
      files.Write("/data/local/tmp/other", PhoneFile{"x", 0644, 1});
    }
    if (s.chmod) {
      EXPECT_EQ(Shell(s.chmod), "") << s.what;
    }
    std::string out = Shell(run);
    const PhoneFile* png = files.Find("/data/local/tmp/fbdump.png");
    if (s.works) {
      EXPECT_EQ(out, "") << s.what;
      ASSERT_NE(png, nullptr) << s.what;
      EXPECT_EQ(png->bytes, profile.screenPng);
    } else {
      EXPECT_NE(out.find("error"), std::string::npos) << s.what << ": " << out;
      EXPECT_EQ(png, nullptr) << s.what;
    }
  }
  EXPECT_EQ(Shell("ls /data/local/tmp"), "fb2png\nfbdump.png\nother\n");
  EXPECT_EQ(Shell("rm /data/local/tmp/*"), "");
  EXPECT_TRUE(files.List("/data/local/tmp").empty());
  EXPECT_EQ(Shell("rm /data/local/tmp/*"), "rm: /data/local/tmp/*: No such file or directory\n");
  EXPECT_EQ(Shell("rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png"), "") << "-f: silent when absent";
}

TEST_F(PhoneServicesTest, TheCaptureRemovesOnlyItsOwnFilesAndRunsAToolOnlyItsOwnerCanRun) {
  files.Write("/data/local/tmp/other-tool.apk", PhoneFile{"kept", 0644, 1});
  files.Write("/data/local/tmp/fbdump.png", PhoneFile{"stale", 0644, 1});
  EXPECT_EQ(Shell("rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png"), "");
  files.Write("/data/local/tmp/fb2png", PhoneFile{"#!/system/bin/sh\n", 0666, 1});
  EXPECT_EQ(Shell("chmod 700  /data/local/tmp/fb2png"), "");
  EXPECT_EQ(files.Find("/data/local/tmp/fb2png")->mode, 0700u);
  EXPECT_EQ(Shell("/data/local/tmp/fb2png /data/local/tmp/fbdump.png"), "");
  EXPECT_EQ(Shell("rm -f /data/local/tmp/fbdump.png"), "");
  EXPECT_EQ(Shell("ls /data/local/tmp"), "fb2png\nother-tool.apk\n");
}

TEST_F(PhoneServicesTest, SyncPushStatPullAcrossPacketBoundaries) {
  std::string content(70000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  std::string requests = Request("STAT", "/data/local/tmp") + Request("SEND", "/data/local/tmp/f.bin,33188") +
                         Request("DATA", content.substr(0, 65536)) + Request("DATA", content.substr(65536)) +
                         Word("DONE", 1234) + Request("STAT", "/data/local/tmp/f.bin") +
                         Request("RECV", "/data/local/tmp/f.bin") + Word("QUIT", 0);
  std::string expected;
  for (size_t piece : {requests.size(), size_t(1), size_t(7), size_t(4096)}) {
    files = PhoneFiles();
    log.clear();
    std::string out = Sync(requests, piece);
    EXPECT_TRUE(ended);
    if (expected.empty()) expected = out;
    EXPECT_EQ(out, expected) << "pieces of " << piece;
  }
  ASSERT_GE(expected.size(), 40u);
  EXPECT_EQ(expected.substr(0, 4), "STAT");
  EXPECT_EQ(ReadLe32(&expected[4]) & kFolderTypeBit, kFolderTypeBit);
  EXPECT_EQ(expected.substr(16, 8), Word("OKAY", 0));
  EXPECT_EQ(expected.substr(24, 4), "STAT");
  EXPECT_EQ(ReadLe32(&expected[28]), kFileTypeBit | 0644);
  EXPECT_EQ(ReadLe32(&expected[32]), 70000u);
  EXPECT_EQ(ReadLe32(&expected[36]), 1234u);
  std::string pulled;
  size_t at = 40;
  while (expected.compare(at, 4, "DATA") == 0) {
    uint32_t n = ReadLe32(&expected[at + 4]);
    pulled += expected.substr(at + 8, n);
    at += 8 + n;
  }
  EXPECT_EQ(pulled, content);
  EXPECT_EQ(expected.substr(at), Word("DONE", 0));
  EXPECT_EQ(log, (std::vector<std::string>{"sync STAT /data/local/tmp", "sync SEND /data/local/tmp/f.bin,33188",
                                            "sync DONE /data/local/tmp/f.bin 70000 bytes",
                                            "sync STAT /data/local/tmp/f.bin", "sync RECV /data/local/tmp/f.bin",
                                            "sync QUIT"}));
}

TEST_F(PhoneServicesTest, SyncFailures) {
  auto fail = [](const std::string& message) { return Request("FAIL", message); };
  struct Case {
    std::string requests, answer;
  } cases[] = {
      {Request("STAT", "/nothing"), Word("STAT", 0) + std::string(8, '\0')},
      {Request("RECV", "/data/local/tmp/absent.png"), fail("open failed: No such file or directory")},
      {Request("SEND", "/system/bin/x,420") + Request("DATA", "abc") + Word("DONE", 1),
       fail("couldn't create file: Permission denied")},
      {Word("DATA", 99999), fail("DATA request of 99999 bytes is too long")},
      {Word("DONE", 0), fail("unexpected sync request DONE")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sync(c.requests, 3), c.answer);
    EXPECT_EQ(ended, c.answer.compare(0, 4, "FAIL") == 0);
  }
  EXPECT_EQ(files.Find("/system/bin/x"), nullptr);
}

}  // namespace
}  // namespace phone
