// More facts of the chosen phone, asked with one shell command after a read:
// the command line, and the facts read from what it prints.
#pragma once

#include <string>
#include <vector>

// The whole command line (run as "cmd.exe /c " + it): adb shell with one
// script in double quotes that prints a marker line ("==getprop==", "==wm
// size==", ...) before each tool's answer. Each tool's errors go into its own
// section (2>&1), so a tool that the phone lacks ends its section and the next
// one still comes; the script holds no double quote or percent sign, which
// cmd.exe would take as its own.
extern const wchar_t kMoreFactsCommand[];

// The script inside kMoreFactsCommand's quotes, for a command that asks the
// same and more in one run (phone/phone_roster.cpp): a literal, so that such a
// command is made of it at compile time and cannot drift from this one.
// `ip` is missing on a few phones: `ifconfig` answers there. The battery's
// wear is in its power-supply files, each in a section of its own: in battery/
// on most phones, in bms/ on some (read when battery/'s cannot be); cat's
// error says why a phone tells none ("Permission denied", "No such file or
// directory").
#define QELVO_MORE_FACTS_SCRIPT                                                  \
  L"echo '==getprop=='; getprop 2>&1; "                                          \
  L"echo '==wm size=='; wm size 2>&1; "                                          \
  L"echo '==wm density=='; wm density 2>&1; "                                    \
  L"echo '==battery=='; dumpsys battery 2>&1; "                                  \
  L"echo '==cycle_count=='; "                                                    \
  L"cat /sys/class/power_supply/battery/cycle_count 2>&1 || "                    \
  L"cat /sys/class/power_supply/bms/cycle_count 2>&1; "                          \
  L"echo '==charge_full=='; "                                                    \
  L"cat /sys/class/power_supply/battery/charge_full 2>&1 || "                    \
  L"cat /sys/class/power_supply/bms/charge_full 2>&1; "                          \
  L"echo '==charge_full_design=='; "                                             \
  L"cat /sys/class/power_supply/battery/charge_full_design 2>&1 || "             \
  L"cat /sys/class/power_supply/bms/charge_full_design 2>&1; "                   \
  L"echo '==meminfo=='; cat /proc/meminfo 2>&1; "                                \
  L"echo '==df=='; df /data 2>&1; "                                              \
  L"echo '==selinux=='; getenforce 2>&1; "                                       \
  L"echo '==uptime=='; cat /proc/uptime 2>&1; "                                  \
  L"echo '==wlan0=='; ip -f inet addr show wlan0 2>&1 || ifconfig wlan0 2>&1"

struct MoreFact {
  std::wstring caption;
  std::wstring value;  // "未知" when the phone did not say, or not readably
};

// The facts, always the same captions in the same order ("安全补丁级别",
// "SDK 级别", ..., the battery's, its wear "充电次数", "满电容量", "设计容量",
// "电池健康度", ..., "Wi-Fi IPv4"), from the command's output as the bridge
// printed it (its own notes, "\r\n" line ends and an error text included).
// The wear: "523", "3650 mAh", "4000 mAh" (the files count µAh), and the full
// charge as a share of the design, "91%"; a value beyond what a battery can
// be is "未知", and so is the health without both capacities.
// Any text gives an answer: without the markers every value is "未知".
std::vector<MoreFact> ParseMoreFacts(const std::wstring& output);

// Whether the phone ran the command at all (its first marker came back): the
// bridge's refusal (no phone, not allowed) holds no fact, not even an unknown one.
bool PhoneAnsweredMoreFacts(const std::wstring& output);

// One property of the output's getprop section ("ro.build.version.release"),
// trimmed, read as ParseMoreFacts reads them; empty when the phone did not say.
std::wstring MoreFactsProperty(const std::wstring& output, const std::wstring& name);
