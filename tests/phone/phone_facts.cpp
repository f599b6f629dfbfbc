#include "phone_facts.h"

#include <cstdlib>

namespace phone {

namespace {

const char* const kFactKeys[] = {"wm.size",                    "wm.density",          "battery.level",
                                 "battery.status",             "battery.health",      "battery.temperature",
                                 "battery.voltage",            "battery.cycle_count", "battery.charge_full",
                                 "battery.charge_full_design", "battery.files",       "memory.total",
                                 "data.size",                  "data.used",           "data.free",
                                 "selinux",                    "uptime",              "wifi.ipv4"};

const char kPowerSupplyFolder[] = "/sys/class/power_supply/";
const char* const kBatteryFiles[] = {"cycle_count", "charge_full", "charge_full_design"};

const std::string* Fact(const PhoneFacts& facts, const std::string& key) {
  const auto found = facts.find(key);
  return found == facts.end() ? nullptr : &found->second;
}

// text right-aligned in a column of width characters
std::string Column(const std::string& text, size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

std::string Battery(const PhoneFacts& facts) {
  std::string out = "Current Battery Service state:\n  AC powered: false\n  USB powered: true\n  Wireless powered: false\n";
  bool any = false;
  auto line = [&](const char* name, const char* key) {
    if (const std::string* value = Fact(facts, key)) out += std::string("  ") + name + ": " + *value + "\n", any = true;
  };
  line("status", "battery.status");
  line("health", "battery.health");
  out += "  present: true\n";
  line("level", "battery.level");
  out += "  scale: 100\n";
  line("voltage", "battery.voltage");
  line("temperature", "battery.temperature");
  out += "  technology: Li-ion\n";
  return any ? out : "";
}

// toybox df: the used share of what the user can have, rounded up
std::string DataTable(const PhoneFacts& facts) {
  const std::string *size = Fact(facts, "data.size"), *used = Fact(facts, "data.used"), *free = Fact(facts, "data.free");
  if (!size || !used || !free) return "";
  const unsigned long long u = std::strtoull(used->c_str(), nullptr, 10), f = std::strtoull(free->c_str(), nullptr, 10);
  const unsigned long long share = u + f ? (u * 100 + u + f - 1) / (u + f) : 0;
  return "Filesystem      1K-blocks     Used Available Use% Mounted on\n/dev/block/dm-8 " + Column(*size, 9) + " " +
         Column(*used, 8) + " " + Column(*free, 9) + " " + Column(std::to_string(share) + "%", 4) + " /data\n";
}

// (an empty address: wlan0 has none, and ip prints nothing)
std::string WifiAddress(const std::string& address) {
  if (address.empty()) return "";
  return "23: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP group default qlen 3000\n"
         "    inet " + address + " scope global wlan0\n       valid_lft forever preferred_lft forever\n";
}

bool IsBatteryFile(const std::string& file) {
  for (const char* name : kBatteryFiles)
    if (file == name) return true;
  return false;
}

}  // namespace

bool IsFactKey(const std::string& key) {
  for (const char* fact : kFactKeys)
    if (key == fact) return true;
  return false;
}

std::string ListProperties(const std::map<std::string, std::string>& properties) {
  std::string out;
  for (const auto& p : properties) out += "[" + p.first + "]: [" + p.second + "]\n";
  return out;
}

bool AnswerFactTool(const Words& w, const PhoneFacts& facts, std::string& output) {
  std::string command;
  for (const std::string& word : w) command += (command.empty() ? "" : " ") + word;
  // the tools that print one line around their fact
  const struct {
    const char* command;
    const char* key;
    const char* before;
    size_t width;
    const char* after;
  } lines[] = {
      {"wm size", "wm.size", "Physical size: ", 0, ""},
      {"wm density", "wm.density", "Physical density: ", 0, ""},
      {"cat /proc/meminfo", "memory.total", "MemTotal:       ", 8, " kB"},
      {"getenforce", "selinux", "", 0, ""},
      {"cat /proc/uptime", "uptime", "", 0, ""},
  };
  output.clear();
  for (const auto& l : lines) {
    if (command != l.command) continue;
    if (const std::string* value = Fact(facts, l.key)) output = l.before + Column(*value, l.width) + l.after + "\n";
    return !output.empty();
  }
  if (command == "dumpsys battery") output = Battery(facts);
  else if (command == "df /data") output = DataTable(facts);
  else if (command == "ip -f inet addr show wlan0" && Fact(facts, "wifi.ipv4"))
    return output = WifiAddress(*Fact(facts, "wifi.ipv4")), true;
  return !output.empty();
}

bool ReadPowerSupplyFile(const Words& w, const PhoneFacts& facts, ToolRun& run) {
  const std::string folder = kPowerSupplyFolder;
  if (w.size() != 2 || w[0] != "cat" || w[1].compare(0, folder.size(), folder) != 0) return false;
  const std::string path = w[1].substr(folder.size());  // "battery/cycle_count"
  const size_t slash = path.find('/');
  const std::string supply = path.substr(0, slash), file = slash == std::string::npos ? "" : path.substr(slash + 1);
  const std::string* place = Fact(facts, "battery.files");
  const bool inBms = place && *place == "bms", denied = place && *place == "denied";
  const bool ours = IsBatteryFile(file) && supply == (inBms ? "bms" : "battery");
  const std::string* value = ours ? Fact(facts, "battery." + file) : nullptr;
  if (ours && denied)
    run = {"cat: " + w[1] + ": Permission denied\n", false};
  else if (value)
    run = {*value + "\n", true};
  else
    run = {"cat: " + w[1] + ": No such file or directory\n", false};
  return true;
}

}  // namespace phone
