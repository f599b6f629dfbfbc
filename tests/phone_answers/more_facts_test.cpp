// The more-facts command and the facts read from its output: the output of
// phones of four Android versions (tests/bridge_core/more_facts), other shapes
// of a section, and outputs that say nothing readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "phone/more_facts.h"
#include "tests/phone_answers/more_facts_fixture.h"

namespace {

const std::vector<std::wstring> kCaptions = {
    L"安全补丁级别", L"SDK 级别",   L"版本号",     L"指纹",         L"CPU ABI",       L"平台",
    L"屏幕分辨率",   L"屏幕密度",   L"电池电量",   L"电池状态",     L"电池健康",      L"电池温度",
    L"电池电压",     L"充电次数",   L"满电容量",   L"设计容量",     L"电池健康度",    L"内存总量",
    L"/data 总量",   L"/data 已用", L"/data 可用", L"SELinux",      L"验证启动状态",  L"Bootloader 锁",
    L"运行时间",     L"Wi-Fi IPv4"};

std::wstring ValueOf(const std::vector<MoreFact>& facts, const std::wstring& caption) {
  for (const MoreFact& fact : facts)
    if (fact.caption == caption) return fact.value;
  ADD_FAILURE() << "no fact " << std::string(caption.begin(), caption.end());
  return L"";
}

TEST(MoreFacts, TheCommandIsOneScriptInDoubleQuotesForCmd) {
  const std::wstring command = kMoreFactsCommand;
  const std::wstring head = L"adb shell \"";
  ASSERT_EQ(command.compare(0, head.size(), head), 0);
  ASSERT_EQ(command.back(), L'"');
  const std::wstring script = command.substr(head.size(), command.size() - head.size() - 1);
  // cmd.exe would end the quotes at a '"' and expand a '%'
  EXPECT_EQ(script.find_first_of(L"\"%"), std::wstring::npos);
  // every tool's errors stay in its own section, so a missing tool ends it
  std::vector<std::wstring> tools;
  for (size_t start = 0; start < script.size();) {
    size_t end = std::min(script.find(L';', start), script.find(L"||", start));
    if (end == std::wstring::npos) end = script.size();
    const size_t first = script.find_first_not_of(L' ', start);
    const std::wstring part = script.substr(first, end - first);
    start = end + (script.compare(end, 2, L"||") == 0 ? 2 : 1);
    if (part.compare(0, 5, L"echo ") != 0) tools.push_back(part);
  }
  ASSERT_FALSE(tools.empty());
  for (const std::wstring& tool : tools)
    EXPECT_NE(tool.find(L" 2>&1"), std::wstring::npos) << std::string(tool.begin(), tool.end());
}

TEST(MoreFacts, EachVersionsOutput) {
  const struct {
    const char* file;
    std::vector<std::wstring> values;  // in kCaptions' order
  } cases[] = {
      {"android5.txt",
       {L"未知", L"21", L"LRX21V", L"vantor/v5/v5:5.0/LRX21V/1419271:user/release-keys", L"armeabi-v7a,armeabi",
        L"msm8974", L"1080x1920", L"480 dpi", L"64%", L"充电中", L"良好", L"28.4 °C", L"3.987 V", L"未知", L"未知",
        L"未知", L"未知", L"1.8 GB", L"12.5 GB", L"4.3 GB", L"8.2 GB", L"Enforcing", L"未知", L"未知",
        L"1 天 2 小时 30 分", L"192.168.1.105"}},
      {"android9.txt",
       {L"2019-08-05", L"28", L"PKQ1.190805.001 release-keys",
        L"vantor/n9/n9:9/PKQ1.190805.001/V9.1.28:user/release-keys", L"arm64-v8a,armeabi-v7a,armeabi", L"sdm660",
        L"1080x2160", L"400 dpi", L"55%", L"放电中", L"良好", L"29.7 °C", L"3.812 V", L"523", L"3650 mAh",
        L"4000 mAh", L"91%", L"3.7 GB", L"49.9 GB", L"20.5 GB", L"29.3 GB", L"Permissive", L"orange", L"未锁定",
        L"1 小时 10 分", L"10.0.0.42"}},
      {"android11.txt",
       {L"2021-06-01", L"30", L"RKQ1.210503.001 release-keys",
        L"vantor/r11/r11:11/RKQ1.210503.001/V12.5.3.0:user/release-keys", L"arm64-v8a,armeabi-v7a,armeabi", L"lito",
        L"1440x3200，当前 1080x2400", L"420 dpi", L"100%", L"已充满", L"良好", L"30.5 °C", L"4.392 V", L"187",
        L"4215 mAh", L"4500 mAh", L"94%", L"7.4 GB", L"109.8 GB", L"46.1 GB", L"63.5 GB", L"Enforcing", L"orange",
        L"未锁定", L"14 天 0 小时 2 分", L"未知"}},
      {"android14.txt",
       {L"2024-03-05", L"34", L"UKQ1.231003.002 release-keys",
        L"qelvo/s14/s14:14/UKQ1.231003.002/V816.0.5.0:user/release-keys", L"arm64-v8a", L"kalama", L"1080x2400",
        L"440 dpi", L"87%", L"充电中", L"良好", L"31.5 °C", L"4.123 V", L"未知", L"未知", L"未知", L"未知", L"7.6 GB",
        L"228.0 GB", L"94.2 GB", L"133.6 GB", L"Enforcing", L"green", L"已锁定", L"3 天 5 小时 5 分",
        L"192.168.31.87"}},
  };
  for (const auto& c : cases) {
    const std::vector<MoreFact> facts = ParseMoreFacts(MoreFactsFixture(c.file));
    ASSERT_EQ(facts.size(), kCaptions.size()) << c.file;
    for (size_t i = 0; i < facts.size(); ++i) {
      EXPECT_EQ(facts[i].caption, kCaptions[i]) << c.file;
      EXPECT_EQ(facts[i].value, c.values[i]) << c.file << ": " << std::string(kCaptions[i].begin(), kCaptions[i].end());
    }
  }
}

// A section as other phones print it: only the facts named change.
TEST(MoreFacts, OtherShapesOfASection) {
  const struct {
    const char* what;
    std::wstring output;
    std::wstring caption, value;
  } cases[] = {
      {"an older phone names one ABI", L"==getprop==\n[ro.product.cpu.abi]: [armeabi-v7a]\n", L"CPU ABI",
       L"armeabi-v7a"},
      {"an empty ABI list", L"==getprop==\n[ro.product.cpu.abilist]: []\n[ro.product.cpu.abi]: [x86]\n", L"CPU ABI",
       L"x86"},
      {"the lock from the verified boot state",
       L"==getprop==\n[ro.boot.flash.locked]: []\n[ro.boot.vbmeta.device_state]: [locked]\n", L"Bootloader 锁",
       L"已锁定"},
      {"a flash lock that says neither", L"==getprop==\n[ro.boot.flash.locked]: [2]\n", L"Bootloader 锁", L"未知"},
      {"a value with blanks and brackets", L"==getprop==\r\n[ro.build.display.id]: [ V1 [beta] ]\r\n", L"版本号",
       L"V1 [beta]"},
      {"toolbox ifconfig where ip is missing",
       L"==wlan0==\n/system/bin/sh: ip: not found\nwlan0: ip 192.168.0.7 mask 255.255.255.0 flags [up broadcast]\n",
       L"Wi-Fi IPv4", L"192.168.0.7"},
      {"toybox ifconfig",
       L"==wlan0==\nwlan0     Link encap:UNSPEC\n          inet addr:172.16.4.9  Bcast:172.16.4.255  "
       L"Mask:255.255.255.0\n",
       L"Wi-Fi IPv4", L"172.16.4.9"},
      {"Wi-Fi without an address", L"==wlan0==\nwlan0: ip 0.0.0.0 mask 0.0.0.0 flags [up broadcast]\n",
       L"Wi-Fi IPv4", L"未知"},
      {"no wlan0", L"==wlan0==\nDevice \"wlan0\" does not exist.\nifconfig: wlan0: No such device\n", L"Wi-Fi IPv4",
       L"未知"},
      {"an override as large as the screen", L"==wm size==\nPhysical size: 1080x2400\nOverride size: 1080x2400\n",
       L"屏幕分辨率", L"1080x2400"},
      {"an override without a physical size", L"==wm size==\nOverride size: 720x1600\n", L"屏幕分辨率",
       L"720x1600"},
      {"df -h sizes", L"==df==\nFilesystem Size Used Avail Use% Mounted on\n/dev/block/dm-9 110G 987M 109G 1% /data\n",
       L"/data 已用", L"1.0 GB"},
      {"a device name on a line of its own",
       L"==df==\nFilesystem 1K-blocks Used Available Use% Mounted on\n/dev/block/platform/soc/1d84000.ufshc/by-name/"
       L"userdata\n                 2097152 1048576 1048576  50% /data\n",
       L"/data 总量", L"2.0 GB"},
      {"a battery level out of another scale", L"==battery==\n  level: 45\n  scale: 50\n", L"电池电量", L"90%"},
      {"below freezing", L"==battery==\n  temperature: -25\n", L"电池温度", L"-2.5 °C"},
      {"no battery", L"==battery==\n  present: false\n  level: 0\n", L"电池电量", L"未知"},
      {"an uptime under an hour", L"==uptime==\n59.99 100.00\n", L"运行时间", L"0 分"},
      {"a marker after a line without its end", L"==getprop==\n[ro.build.version.sdk]: [29]\nEnforcing==selinux==\n"
       L"Disabled\n", L"SELinux", L"Disabled"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueOf(ParseMoreFacts(c.output), c.caption), c.value) << c.what;
}

// The power-supply files' sections, as cat prints each file: its value, or
// its error ("cat: PATH: WHY") and then what bms/ gave in its place.
std::wstring PowerSupplySections(const std::wstring& cycleCount, const std::wstring& chargeFull,
                                 const std::wstring& chargeFullDesign) {
  return L"==battery==\r\n  level: 87\r\n==cycle_count==\r\n" + cycleCount + L"==charge_full==\r\n" + chargeFull +
         L"==charge_full_design==\r\n" + chargeFullDesign + L"==meminfo==\r\nMemTotal: 7961232 kB\r\n";
}

std::wstring CatError(const std::wstring& folder, const std::wstring& file, const std::wstring& why) {
  return L"cat: /sys/class/power_supply/" + folder + L"/" + file + L": " + why + L"\r\n";
}

// The battery's wear from its files: each value within what a battery can be,
// the health from the two capacities only when both are known.
TEST(MoreFacts, BatteryWear) {
  const std::wstring missing = L"No such file or directory", denied = L"Permission denied";
  const auto refused = [&](const std::wstring& file, const std::wstring& why) {
    return CatError(L"battery", file, why) + CatError(L"bms", file, missing);
  };
  const struct {
    const char* what;
    std::wstring cycleCount, chargeFull, chargeFullDesign;
    std::wstring cycles, full, design, health;
  } cases[] = {
      {"battery/ tells", L"523\r\n", L"3650000\r\n", L"4000000\r\n", L"523", L"3650 mAh", L"4000 mAh", L"91%"},
      {"bms/ tells where battery/ has none", CatError(L"battery", L"cycle_count", missing) + L"187\r\n",
       CatError(L"battery", L"charge_full", missing) + L"4215000\r\n",
       CatError(L"battery", L"charge_full_design", denied) + L"4500000\r\n", L"187", L"4215 mAh", L"4500 mAh",
       L"94%"},
      {"refused", refused(L"cycle_count", denied), refused(L"charge_full", denied),
       refused(L"charge_full_design", denied), L"未知", L"未知", L"未知", L"未知"},
      {"missing", refused(L"cycle_count", missing), refused(L"charge_full", missing),
       refused(L"charge_full_design", missing), L"未知", L"未知", L"未知", L"未知"},
      {"empty files", L"", L"", L"", L"未知", L"未知", L"未知", L"未知"},
      {"garbage", L"0x20b\r\n", L"3650000 uAh\r\n", L"4.0e6\r\n", L"未知", L"未知", L"未知", L"未知"},
      {"zero design", L"12\r\n", L"3650000\r\n", L"0\r\n", L"12", L"3650 mAh", L"未知", L"未知"},
      {"a driver that does not count", L"-1\r\n", L"0\r\n", L"4000000\r\n", L"未知", L"未知", L"4000 mAh", L"未知"},
      {"mAh where µAh belong", L"523\r\n", L"3650\r\n", L"4000\r\n", L"523", L"未知", L"未知", L"未知"},
      {"beyond any battery", L"10001\r\n", L"50000001\r\n", L"99999\r\n", L"未知", L"未知", L"未知", L"未知"},
      {"at the bounds", L"10000\r\n", L"100000\r\n", L"50000000\r\n", L"10000", L"100 mAh", L"50000 mAh",
       L"未知"},
      {"a new battery", L"0\r\n", L"4100000\r\n", L"4000000\r\n", L"0", L"4100 mAh", L"4000 mAh", L"103%"},
      {"a full charge far beyond the design", L"3\r\n", L"6100000\r\n", L"4000000\r\n", L"3", L"6100 mAh",
       L"4000 mAh", L"未知"},
      {"half a mAh rounds up", L" 523 \r\n", L"3650500\r\n", L"4000499\r\n", L"523", L"3651 mAh", L"4000 mAh",
       L"91%"},
      {"a worn battery", L"1204\n", L"2450000\n", L"5000000\n", L"1204", L"2450 mAh", L"5000 mAh", L"49%"},
  };
  for (const auto& c : cases) {
    const std::vector<MoreFact> facts =
        ParseMoreFacts(PowerSupplySections(c.cycleCount, c.chargeFull, c.chargeFullDesign));
    EXPECT_EQ(ValueOf(facts, L"充电次数"), c.cycles) << c.what;
    EXPECT_EQ(ValueOf(facts, L"满电容量"), c.full) << c.what;
    EXPECT_EQ(ValueOf(facts, L"设计容量"), c.design) << c.what;
    EXPECT_EQ(ValueOf(facts, L"电池健康度"), c.health) << c.what;
    // the sections around them are read as before
    EXPECT_EQ(ValueOf(facts, L"电池电量"), L"87%") << c.what;
    EXPECT_EQ(ValueOf(facts, L"内存总量"), L"7.6 GB") << c.what;
  }
}

TEST(MoreFacts, NothingReadableIsUnknown) {
  std::wstring garbage(2u << 20, L'\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = wchar_t((i * 2654435761u >> 7) % 0x3000 + 1);
  std::wstring lines;  // 2 MiB of lines that look almost right
  while (lines.size() < (2u << 20)) lines += L"==battery==\nlevel: 9999999999999999999\n[ro.x]: [\n==df==\nFilesystem\n";
  const struct {
    const char* what;
    std::wstring output;
  } cases[] = {
      {"nothing", L""},
      {"an unauthorized phone",
       L"error: device unauthorized.\r\nThis adb server's $ADB_VENDOR_KEYS is not set\r\n"
       L"Try 'adb kill-server' if that seems wrong.\r\nOtherwise check for a confirmation dialog on your device.\r\n"},
      {"no phone", L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\n"
                   L"error: no devices/emulators found\r\n"},
      {"facts without markers", L"[ro.build.version.sdk]: [34]\nPhysical size: 1080x2400\nEnforcing\n"},
      {"every tool missing",
       L"==getprop==\n==wm size==\n/system/bin/sh: wm: not found\n==wm density==\n/system/bin/sh: wm: not found\n"
       L"==battery==\nCan't find service: battery\n==cycle_count==\n/system/bin/sh: cat: not found\n"
       L"/system/bin/sh: cat: not found\n==charge_full==\n==charge_full_design==\n"
       L"==meminfo==\ncat: /proc/meminfo: Permission denied\n==df==\n"
       L"df: /data: Permission denied\n==selinux==\n/system/bin/sh: getenforce: not found\n==uptime==\n==wlan0==\n"},
      {"unreadable values",
       L"==wm size==\nPhysical size: 1080 x 2400\n==wm density==\nPhysical density: -1\n==battery==\n  status: 9\n"
       L"  health: 0\n  level: 101\n  temperature: 1e3\n  voltage: 4.1\n==cycle_count==\n-523\n==charge_full==\n"
       L"3650 mAh\n==charge_full_design==\n999999999999999999\n==meminfo==\nMemTotal: 7961232 MB\n==df==\n"
       L"Filesystem 1K-blocks Used Available Use% Mounted on\n/dev/block/dm-1 12G 3G\n==selinux==\nenforcing\n"
       L"==uptime==\n-5.0 1.0\n==wlan0==\ninet 256.1.1.1/24\ninet 10.0.0/8\n"},
      {"sizes beyond any count (and any storage)",
       L"==df==\nFilesystem Size Used Avail Use% Mounted on\n/dev/block/dm-9 999999999999999P 999999999.999P "
       L"99999999999999P 1% /data\n"},
      {"2 MiB of garbage", garbage},
      {"2 MiB of almost facts", lines},
  };
  for (const auto& c : cases) {
    const std::vector<MoreFact> facts = ParseMoreFacts(c.output);
    ASSERT_EQ(facts.size(), kCaptions.size()) << c.what;
    for (size_t i = 0; i < facts.size(); ++i) {
      EXPECT_EQ(facts[i].caption, kCaptions[i]) << c.what;
      EXPECT_EQ(facts[i].value, L"未知") << c.what << ": " << std::string(kCaptions[i].begin(), kCaptions[i].end());
    }
  }
}

}  // namespace
