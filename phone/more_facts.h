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

struct MoreFact {
  std::wstring caption;
  std::wstring value;  // "未知" when the phone did not say, or not readably
};

// The facts, always the same captions in the same order ("安全补丁级别",
// "SDK 级别", ..., "Wi-Fi IPv4"), from the command's output as the bridge
// printed it (its own notes, "\r\n" line ends and an error text included).
// Any text gives an answer: without the markers every value is "未知".
std::vector<MoreFact> ParseMoreFacts(const std::wstring& output);

// Whether the phone ran the command at all (its first marker came back): the
// bridge's refusal (no phone, not allowed) holds no fact, not even an unknown one.
bool PhoneAnsweredMoreFacts(const std::wstring& output);
