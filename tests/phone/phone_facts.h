// What the tools that tell a phone's state print, in the shapes of a recent
// phone (toybox), from a profile's fact keys (the emulated phone and the
// stand-in for the bridge share them):
//
//   getprop                     every property as "[name]: [value]", by name
//   wm size, wm density         "Physical size: 1080x2400"    wm.size, wm.density
//   dumpsys battery             the battery service's state     battery.level, .status, .health,
//                               (a line for each key given)     .temperature (tenths of °C), .voltage (mV)
//   cat /proc/meminfo           "MemTotal:  7961232 kB"         memory.total (kB)
//   df /data                    toybox's 1K-blocks table        data.size, data.used, data.free (1K blocks)
//   getenforce                  "Enforcing"                     selinux
//   cat /proc/uptime            the file's line                 uptime ("277509.43 1987311.65")
//   ip -f inet addr show wlan0  the address of wlan0            wifi.ipv4 ("192.168.31.87/24";
//                               (nothing when it has none)      empty: wlan0 without an address)
//   cat /sys/class/power_supply/battery/FILE, .../bms/FILE      battery.cycle_count,
//                               the battery's power-supply      battery.charge_full,
//                               files: the value, or cat's      battery.charge_full_design (µAh);
//                               error                           battery.files: where they are
//
// A tool whose fact the profile does not give is one the phone lacks; a
// power-supply file whose value it does not give is not there.
#pragma once

#include <map>
#include <string>

#include "shell_script.h"

namespace phone {

using PhoneFacts = std::map<std::string, std::string>;

// The profile's keys of facts (not properties): "wm.size", "battery.level", ...
bool IsFactKey(const std::string& key);

// getprop's list of every property.
std::string ListProperties(const std::map<std::string, std::string>& properties);

// The tool's answer from the facts; false when the words name none of these
// tools, or the facts lack what it tells.
bool AnswerFactTool(const Words& words, const PhoneFacts& facts, std::string& output);

// "cat PATH" of a file in /sys/class/power_supply/: the value of one of the
// battery's files in its folder (battery.files: "battery", the default, or
// "bms"), and otherwise cat's error and a failed run, as a phone's shell
// prints it: "cat: PATH: No such file or directory", or "cat: PATH:
// Permission denied" for each of them in battery/ when battery.files is
// "denied" (the shell may not read them). False when the words are no such cat.
bool ReadPowerSupplyFile(const Words& words, const PhoneFacts& facts, ToolRun& run);

}  // namespace phone
