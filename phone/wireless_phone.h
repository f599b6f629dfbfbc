// A phone over Wi-Fi: the address the user types, the bridge's command lines
// for it, and what the bridge's answers mean.
#pragma once

#include <string>

// The port of a phone whose debugging listens on TCP when none is given.
constexpr int kDefaultPhonePort = 5555;

// "IPv4[:port]" as typed: four decimal numbers 0-255 and a port 1-65535
// (5555 when none), blanks around it ignored. The address as the bridge is
// given it ("192.168.1.7:5555"); empty when the text is no such address (a
// host name, blanks inside, a port out of range, an empty text). Only digits,
// dots and one colon pass, so nothing of it can reach cmd.exe as a command.
std::wstring PhoneAddressFromText(const std::wstring& text);

// The command lines, as the runner runs them.
std::wstring ConnectCommand(const std::wstring& address);     // "adb connect 192.168.1.7:5555"
std::wstring DisconnectCommand(const std::wstring& address);  // "adb disconnect 192.168.1.7:5555"
extern const wchar_t kSwitchToTcpCommand[];                   // "adb tcpip 5555"
extern const wchar_t kWifiAddressCommand[];                   // "adb shell ip -f inet addr show wlan0"
extern const wchar_t kWifiAddressFallbackCommand[];           // "adb shell ifconfig wlan0"

enum class ConnectOutcome { Connected, Refused, TimedOut, NeedsAuthorization, Failed };

// What "adb connect" said.
ConnectOutcome JudgeConnect(const std::wstring& output);

// How long a connection may take before it counts as timed out: an address
// that never answers keeps the bridge trying for minutes.
constexpr unsigned kConnectLimitMs = 20000;

// The sentence for the user: "已连接无线手机 192.168.1.7:5555", and so on.
std::wstring ConnectSentence(ConnectOutcome outcome, const std::wstring& address);

// The phone's Wi-Fi IPv4 address from "ip -f inet addr show wlan0" (its
// "inet 192.168.1.7/24 ..." line), or from "ifconfig wlan0" ("inet addr:…",
// or an old phone's "wlan0: ip 192.168.1.7 mask …"); empty when it has none.
std::wstring WifiAddressFromOutput(const std::wstring& output);

// True when the phone's shell says that the tool is not there ("/system/bin/sh:
// ip: inaccessible or not found", "ip: not found"): an older phone without
// `ip` is asked with ifconfig.
bool SaysToolMissing(const std::wstring& output);

// The sentence when "切换到无线" cannot go on, from what the bridge said for the
// phone on the cable: no phone, more than one, one not allowed or not ready,
// else the bridge's own words (without its notes about its server).
std::wstring SwitchFailedSentence(const std::wstring& output);
