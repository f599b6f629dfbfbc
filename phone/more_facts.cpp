#include "phone/more_facts.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

#include "phone/phone_query.h"

const wchar_t kMoreFactsCommand[] = L"adb shell \"" QELVO_MORE_FACTS_SCRIPT L"\"";

namespace {

using Lines = std::vector<std::wstring>;

// The sections, by their markers' order in the command.
enum Section {
  kGetprop, kWmSize, kWmDensity, kBattery, kCycleCount, kChargeFull, kChargeFullDesign,
  kMeminfo, kDf, kSelinux, kUptime, kWlan0, kSections
};
const wchar_t* const kMarkers[kSections] = {
    L"==getprop==",     L"==wm size==",     L"==wm density==",         L"==battery==",
    L"==cycle_count==", L"==charge_full==", L"==charge_full_design==", L"==meminfo==",
    L"==df==",          L"==selinux==",     L"==uptime==",             L"==wlan0=="};

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each marker's lines, up to the next marker; what comes before the first
// (the bridge's notes) belongs to none. A line that ends with a marker is one:
// the tool before it may have left its last line without a line end.
// The output's lines, without their line ends.
Lines OutputLines(const std::wstring& output) {
  // A line end at the very end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
  // Every trailing "\r" goes too, since EndsWith would not find a marker in "==df==\r".
  Lines lines;
  for (size_t start = 0; start < output.size();) {
    size_t end = output.find(L'\n', start);
    if (end == std::wstring::npos) end = output.size();
    std::wstring line = output.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<Lines> SplitSections(const std::wstring& output) {
  std::vector<Lines> sections(kSections);
  // Points into `sections`, which has its full size from the start and must not grow while the
  // pointer is in use.
  Lines* current = nullptr;
  for (const std::wstring& line : OutputLines(output)) {
    bool marker = false;
    for (int s = 0; s < kSections && !marker; ++s) {
      if (!EndsWith(line, kMarkers[s])) continue;
      marker = true;
      current = &sections[s];
      // A marker that comes twice empties its section again, so the lines after its last
      // appearance count. The marker line itself is never stored.
      current->clear();
    }
    if (!marker && current) current->push_back(line);
  }
  return sections;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }

Lines Words(const std::wstring& line) {
  Lines words;
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, and no empty word is added for them.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A whole number of at most 15 digits, with an optional minus sign.
bool ReadWhole(const std::wstring& text, long long& out) {
  // Fifteen digits stay below 2^53, so the value cannot overflow here and converts to double
  // exactly. An empty text, a lone "-" and a leading "+" are refused. On failure `out` keeps its
  // earlier value.
  size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
  if (text.size() == i || text.size() - i > 15) return false;
  long long value = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] < L'0' || text[k] > L'9') return false;
    value = value * 10 + (text[k] - L'0');
  }
  out = i ? -value : value;
  return true;
}

// Digits with an optional fraction ("277509.43", "25.2"), no sign.
bool ReadDecimal(const std::wstring& text, double& out) {
  size_t dot = text.find(L'.');
  long long whole = 0, fraction = 0;
  // The sign is tested on the text as well, because "-0.5" has the whole part 0 and would pass
  // `whole < 0`. A successful ReadWhole means that text[0] exists. Both ".5" and "5." are refused.
  // `out` is set before the fraction is checked, so it means something only when the result is
  // true.
  if (!ReadWhole(text.substr(0, dot), whole) || whole < 0 || text[0] == L'-') return false;
  out = double(whole);
  if (dot == std::wstring::npos) return true;
  const std::wstring digits = text.substr(dot + 1);
  if (digits.empty() || digits.size() > 9 || !ReadWhole(digits, fraction) || digits[0] == L'-') return false;
  // The digit count gives the divisor, which keeps leading zeros: "25.05" is 25 + 5 / 10^2.
  out += double(fraction) / std::pow(10.0, double(digits.size()));
  return true;
}

// tenths as "31.5", "-2.5"
std::wstring Tenths(long long tenths) {
  // The sign is written separately because integer division loses it for small values: -5 / 10 is
  // 0, but the text must be "-0.5".
  const std::wstring sign = tenths < 0 ? L"-" : L"";
  const long long size = tenths < 0 ? -tenths : tenths;
  return sign + std::to_wstring(size / 10) + L"." + std::to_wstring(size % 10);
}

// KiB as GiB (1024³ bytes) with one decimal, written "GB"; "" (unknown) for a
// size that no storage has (beyond a billion GB: it would not fit the count).
std::wstring Gigabytes(double kib) {
  const double tenths = kib / (1024.0 * 1024.0) * 10;
  // Written as a negated range so that NaN fails too. For example 7864320 KiB is 75 tenths, shown
  // as "7.5 GB".
  if (!(tenths >= 0 && tenths < 1e10)) return L"";
  return Tenths(std::llround(tenths)) + L" GB";
}

// The value of the first "KEY: value" line of the section ("" when none).
std::wstring Field(const Lines& lines, const std::wstring& key) {
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = TrimOutput(line);
    // The colon must follow the key directly, so "level" does not match a line "levels: 3".
    // Indentation is trimmed first. The first matching line decides, even if its value is empty.
    if (trimmed.size() > key.size() && trimmed.compare(0, key.size(), key) == 0 && trimmed[key.size()] == L':')
      return TrimOutput(trimmed.substr(key.size() + 1));
  }
  return L"";
}

// getprop's "[name]: [value]" lines.
std::map<std::wstring, std::wstring> Properties(const Lines& lines) {
  std::map<std::wstring, std::wstring> props;
  for (const std::wstring& line : lines) {
    const size_t middle = line.find(L"]: [");
    // After these tests the line has at least middle + 5 characters, so the length below cannot
    // wrap: "[a]: [b]" has size 8 and middle 2, which leaves 8 - 2 - 5 = 1 character. A value that
    // runs over several lines has no closing bracket on its first line and is skipped. Of two
    // lines with the same name, the later wins.
    if (line.empty() || line[0] != L'[' || middle == std::wstring::npos || line.back() != L']') continue;
    props[line.substr(1, middle - 1)] = line.substr(middle + 4, line.size() - middle - 5);
  }
  return props;
}

// One property's value, trimmed ("" when the phone did not say).
std::wstring Property(const std::map<std::wstring, std::wstring>& props, const std::wstring& name) {
  const auto found = props.find(name);
  return found == props.end() ? std::wstring() : TrimOutput(found->second);
}

// "1080x2400", or "" when it is not a size.
std::wstring SizeValue(const Lines& lines, const wchar_t* key) {
  const std::wstring value = Field(lines, key);
  const size_t x = value.find(L'x');
  long long width = 0, height = 0;
  // Both sides of the "x" must be bare positive numbers; blanks around the "x" or text after the
  // height make the value unreadable.
  if (x != std::wstring::npos && ReadWhole(value.substr(0, x), width) && ReadWhole(value.substr(x + 1), height) &&
      width > 0 && height > 0)
    return value;
  return L"";
}

// "1080x2400": the physical size (that of a screenshot); with an override that
// differs, both: "1080x2400，当前 720x1600".
std::wstring ScreenSize(const Lines& lines) {
  const std::wstring physical = SizeValue(lines, L"Physical size"), now = SizeValue(lines, L"Override size");
  if (physical.empty()) return now;
  return now.empty() || now == physical ? physical : physical + L"，当前 " + now;
}

std::wstring ScreenDensity(const Lines& lines) {
  // The override is tried first as the density in use; the physical one is taken when the override
  // is missing or not a positive number. Unlike ScreenSize, only one of them is shown.
  for (const wchar_t* key : {L"Override density", L"Physical density"}) {
    long long dpi = 0;
    if (ReadWhole(Field(lines, key), dpi) && dpi > 0) return std::to_wstring(dpi) + L" dpi";
  }
  return L"";
}

const wchar_t* CodeWord(long long code, const std::map<long long, const wchar_t*>& words) {
  // The words are literals, so the returned pointer outlives the temporary map built for the call.
  // A code missing from the map gives "", which ends up as the same "未知" that code 1 has.
  const auto found = words.find(code);
  return found == words.end() ? L"" : found->second;
}

struct Battery {
  std::wstring level, status, health, temperature, voltage;
};

Battery ReadBattery(const Lines& lines) {
  Battery battery;
  // Only an explicit "false" counts; without a "present" line the values are still read.
  if (Field(lines, L"present") == L"false") return battery;  // a phone without a battery
  long long level = 0, scale = 0, status = 0, health = 0, tenths = 0, millivolts = 0;
  // Each value is read on its own, so one that is missing or out of range leaves just its own
  // field empty.
  if (ReadWhole(Field(lines, L"level"), level) && level >= 0) {
    if (!ReadWhole(Field(lines, L"scale"), scale) || scale <= 0) scale = 100;
    // Adding half the scale rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. A
    // level above its scale is left out as unreadable.
    if (level <= scale) battery.level = std::to_wstring((level * 100 + scale / 2) / scale) + L"%";
  }
  if (ReadWhole(Field(lines, L"status"), status))
    battery.status = CodeWord(status, {{1, L"未知"}, {2, L"充电中"}, {3, L"放电中"}, {4, L"未充电"}, {5, L"已充满"}});
  if (ReadWhole(Field(lines, L"health"), health))
    battery.health = CodeWord(health, {{1, L"未知"},
                                       {2, L"良好"},
                                       {3, L"过热"},
                                       {4, L"损坏"},
                                       {5, L"过压"},
                                       {6, L"未知故障"},
                                       {7, L"过冷"}});
  // The number counts tenths of a degree: 315 becomes "31.5 °C". Values outside -99.9 to 149.9 are
  // dropped.
  if (ReadWhole(Field(lines, L"temperature"), tenths) && tenths > -1000 && tenths < 1500)
    battery.temperature = Tenths(tenths) + L" °C";
  // Adding 1000 and cutting the first digit keeps the zeros of the fraction: 4005 mV gives "4",
  // then "1005" without its "1", so "4.005 V".
  if (ReadWhole(Field(lines, L"voltage"), millivolts) && millivolts > 0 && millivolts < 100000)
    battery.voltage = std::to_wstring(millivolts / 1000) + L"." + std::to_wstring(1000 + millivolts % 1000).substr(1) +
                      L" V";
  return battery;
}

// The bounds of what a phone's battery can be: a capacity of 100 to 50 000
// mAh, at most 10 000 charge cycles, a full charge of at most 150% of the
// design (a fresh battery may hold a little more than it). Beyond them a
// file holds something else (another unit, a driver's placeholder).
constexpr long long kLeastMicroampHours = 100000, kMostMicroampHours = 50000000;
constexpr long long kMostCycles = 10000, kMostHealthPercent = 150;

// A power-supply file's section: cat's errors for a file that could not be
// read ("cat: PATH: Permission denied"), then the value of the one read.
bool PowerSupplyValue(const Lines& lines, long long& value) {
  for (const std::wstring& line : lines)
    if (ReadWhole(TrimOutput(line), value)) return true;
  return false;
}

bool IsBatteryCapacity(long long microampHours) {
  return microampHours >= kLeastMicroampHours && microampHours <= kMostMicroampHours;
}

std::wstring MilliampHours(long long microampHours) { return std::to_wstring((microampHours + 500) / 1000) + L" mAh"; }

struct BatteryWear {
  std::wstring cycles, full, design, health;
};

// The charge cycles, the full charge and design capacities (µAh in the files),
// and the full charge's share of the design, rounded.
BatteryWear ReadBatteryWear(const Lines& cycleCount, const Lines& chargeFull, const Lines& chargeFullDesign) {
  BatteryWear wear;
  long long cycles = 0, full = 0, design = 0;
  if (PowerSupplyValue(cycleCount, cycles) && cycles >= 0 && cycles <= kMostCycles)
    wear.cycles = std::to_wstring(cycles);
  const bool fullKnown = PowerSupplyValue(chargeFull, full) && IsBatteryCapacity(full);
  const bool designKnown = PowerSupplyValue(chargeFullDesign, design) && IsBatteryCapacity(design);
  if (fullKnown) wear.full = MilliampHours(full);
  if (designKnown) wear.design = MilliampHours(design);
  if (fullKnown && designKnown) {
    const long long percent = (full * 200 + design) / (design * 2);
    if (percent >= 1 && percent <= kMostHealthPercent) wear.health = std::to_wstring(percent) + L"%";
  }
  return wear;
}

std::wstring MemoryTotal(const Lines& lines) {
  const Lines words = Words(Field(lines, L"MemTotal"));
  long long kib = 0;
  // Gigabytes expects KiB, so any unit word other than "kB" is refused rather than misread.
  if (words.size() == 2 && words[1] == L"kB" && ReadWhole(words[0], kib) && kib > 0) return Gigabytes(double(kib));
  return L"";
}

// "110G", "25.2G", "987M", "4096" (bytes) as KiB.
bool ReadHumanSize(const std::wstring& text, double& kib) {
  if (text.empty()) return false;
  const std::wstring units = L"KMGTP";
  // The position in `units` is also the power of 1024 that leads to KiB: K is 0, M is 1, G is 2,
  // so "987M" is 987 * 1024. Without a unit the number is bytes and is divided instead: "4096"
  // gives 4. Small letters are no unit here, and ReadDecimal then refuses the text.
  const size_t unit = units.find(text.back());
  double number = 0;
  if (!ReadDecimal(unit == std::wstring::npos ? text : text.substr(0, text.size() - 1), number)) return false;
  kib = unit == std::wstring::npos ? number / 1024 : number * std::pow(1024.0, double(unit));
  return true;
}

struct DataSizes {
  std::wstring total, used, available;
};

// Toybox counts 1K blocks ("Filesystem 1K-blocks Used Available Use% Mounted
// on"); toolbox and "df -h" give sizes with a unit ("Filesystem Size Used Free
// Blksize"). The row may wrap after a long device name: its words are read
// across lines.
DataSizes ReadDataSizes(const Lines& lines) {
  DataSizes sizes;
  size_t header = 0;
  Lines heading;
  for (; header < lines.size(); ++header) {
    heading = Words(lines[header]);
    if (!heading.empty() && heading[0] == L"Filesystem") break;
  }
  // Error text before the heading is passed over; without a heading, or with one too short for
  // heading[1], all three sizes stay empty.
  if (header == lines.size() || heading.size() < 2) return sizes;
  const bool kibBlocks = heading[1] == L"1K-blocks" || heading[1] == L"1k-blocks";
  Lines row;
  // Four words are enough: the device name, then total, used and available. That is why the sizes
  // are read from row[k + 1].
  for (size_t i = header + 1; i < lines.size() && row.size() < 4; ++i)
    for (const std::wstring& word : Words(lines[i])) row.push_back(word);
  if (row.size() < 4) return sizes;
  double kib[3];
  for (int k = 0; k < 3; ++k) {
    long long count = 0;
    const bool read = kibBlocks ? ReadWhole(row[k + 1], count) && count >= 0 : ReadHumanSize(row[k + 1], kib[k]);
    // All three sizes are given or none. Returning here also keeps an unset element of `kib` from
    // being read.
    if (!read) return sizes;
    if (kibBlocks) kib[k] = double(count);
  }
  return {Gigabytes(kib[0]), Gigabytes(kib[1]), Gigabytes(kib[2])};
}

std::wstring Selinux(const Lines& lines) {
  for (const std::wstring& line : lines) {
    const std::wstring word = TrimOutput(line);
    // The whole line must be the word, so an error message in this section is not taken for a
    // mode.
    if (word == L"Enforcing" || word == L"Permissive" || word == L"Disabled") return word;
  }
  return L"";
}

// "3 天 4 小时 5 分" from the seconds since the start.
std::wstring Uptime(const Lines& lines) {
  const Lines words = lines.empty() ? Lines() : Words(lines[0]);
  double seconds = 0;
  if (words.empty() || !ReadDecimal(words[0], seconds)) return L"";
  // Whole minutes, the rest dropped: 277509.43 seconds are 4625 minutes, which gives 3 days, 5
  // hours and 5 minutes.
  const long long minutes = static_cast<long long>(seconds) / 60;
  const long long days = minutes / (24 * 60), hours = minutes / 60 % 24;
  std::wstring text;
  if (days > 0) text += std::to_wstring(days) + L" 天 ";
  // Hours are written after a day count even when they are 0: 1445 minutes read "1 天 0 小时 5 分".
  if (days > 0 || hours > 0) text += std::to_wstring(hours) + L" 小时 ";
  return text + std::to_wstring(minutes % 60) + L" 分";
}

bool IsIpv4(const std::wstring& text) {
  int parts = 0;
  // `<=` lets the empty piece after a final dot be visited, where ReadWhole refuses it. The last
  // piece sets start to size + 1, which ends the loop.
  for (size_t start = 0; start <= text.size(); ++parts) {
    size_t dot = text.find(L'.', start);
    if (dot == std::wstring::npos) dot = text.size();
    long long part = 0;
    if (dot - start > 3 || !ReadWhole(text.substr(start, dot - start), part) || part < 0 || part > 255) return false;
    start = dot + 1;
  }
  // The all-zero address is refused because it stands for no assigned address.
  return parts == 4 && text != L"0.0.0.0";
}

// ip's "inet 192.168.1.23/24 brd ...", toybox ifconfig's "inet
// addr:192.168.1.23", toolbox ifconfig's "wlan0: ip 192.168.1.23 mask ...".
std::wstring WifiAddress(const Lines& lines) {
  for (const std::wstring& line : lines) {
    const Lines words = Words(line);
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      // Whole words are compared, so "inet6" lines do not match. A following word that is no IPv4
      // address does not end the search; the first one that passes is returned.
      if (words[i] != L"inet" && words[i] != L"ip") continue;
      std::wstring address = words[i + 1];
      if (address.compare(0, 5, L"addr:") == 0) address = address.substr(5);
      address = address.substr(0, address.find(L'/'));
      if (IsIpv4(address)) return address;
    }
  }
  return L"";
}

std::wstring BootloaderLock(const std::map<std::wstring, std::wstring>& props) {
  const auto flash = props.find(L"ro.boot.flash.locked");
  // Values other than "1" and "0" decide nothing and fall through to the verified-boot property
  // below, which is held to its two known words in the same way.
  if (flash != props.end() && (flash->second == L"1" || flash->second == L"0"))
    return flash->second == L"1" ? L"已锁定" : L"未锁定";
  const auto state = props.find(L"ro.boot.vbmeta.device_state");
  if (state != props.end() && (state->second == L"locked" || state->second == L"unlocked"))
    return state->second == L"locked" ? L"已锁定" : L"未锁定";
  return L"";
}

}  // namespace

bool PhoneAnsweredMoreFacts(const std::wstring& output) {
  // Same line test as in SplitSections, so true means that a getprop section was opened, though it
  // may be empty.
  for (const std::wstring& line : OutputLines(output))
    if (EndsWith(line, kMarkers[kGetprop])) return true;
  return false;
}

std::wstring MoreFactsProperty(const std::wstring& output, const std::wstring& name) {
  return Property(Properties(SplitSections(output)[kGetprop]), name);
}

std::vector<MoreFact> ParseMoreFacts(const std::wstring& output) {
  const std::vector<Lines> sections = SplitSections(output);
  const std::map<std::wstring, std::wstring> props = Properties(sections[kGetprop]);
  auto prop = [&props](const wchar_t* name) { return Property(props, name); };
  const std::wstring abilist = prop(L"ro.product.cpu.abilist");
  const Battery battery = ReadBattery(sections[kBattery]);
  const BatteryWear wear = ReadBatteryWear(sections[kCycleCount], sections[kChargeFull], sections[kChargeFullDesign]);
  const DataSizes data = ReadDataSizes(sections[kDf]);
  std::vector<MoreFact> facts = {
      {L"安全补丁级别", prop(L"ro.build.version.security_patch")},
      {L"SDK 级别", prop(L"ro.build.version.sdk")},
      {L"版本号", prop(L"ro.build.display.id")},
      {L"指纹", prop(L"ro.build.fingerprint")},
      {L"CPU ABI", abilist.empty() ? prop(L"ro.product.cpu.abi") : abilist},
      {L"平台", prop(L"ro.board.platform")},
      {L"屏幕分辨率", ScreenSize(sections[kWmSize])},
      {L"屏幕密度", ScreenDensity(sections[kWmDensity])},
      {L"电池电量", battery.level},
      {L"电池状态", battery.status},
      {L"电池健康", battery.health},
      {L"电池温度", battery.temperature},
      {L"电池电压", battery.voltage},
      {L"充电次数", wear.cycles},
      {L"满电容量", wear.full},
      {L"设计容量", wear.design},
      {L"电池健康度", wear.health},
      {L"内存总量", MemoryTotal(sections[kMeminfo])},
      {L"/data 总量", data.total},
      {L"/data 已用", data.used},
      {L"/data 可用", data.available},
      {L"SELinux", Selinux(sections[kSelinux])},
      {L"验证启动状态", prop(L"ro.boot.verifiedbootstate")},
      {L"Bootloader 锁", BootloaderLock(props)},
      {L"运行时间", Uptime(sections[kUptime])},
      {L"Wi-Fi IPv4", WifiAddress(sections[kWlan0])},
  };
  for (MoreFact& fact : facts)
    if (fact.value.empty()) fact.value = kUnknownText;
  return facts;
}
