// A 64-bit (or 32-bit) stand-in for the bridge's adb.exe, for the tests that
// need a phone where the real adb.exe cannot run, or a phone that never answers.
// Copied over the prefix's adb.exe, it answers the program's command lines:
//   kill-server, start-server, get-serialno, devices -l, shell getprop NAME,
//   connect ADDRESS, disconnect [ADDRESS], tcpip PORT, shell ip -f inet addr
//   show wlan0, shell ifconfig wlan0, "-s SERIAL" before any of them,
//   shell su -c id, shell uname -r, shell rm|chmod ..., shell /data/local/tmp/
//   fb2png OUT, push SRC DST, pull SRC DEST (writes the phone's screen as a PNG),
//   and the more-facts command, shell "SCRIPT" (phone/more_facts.h; also with
//   the root check after it, phone/phone_roster.h), which it
//   runs as the emulated phone does (tests/phone/shell_script.h) with the
//   phone's facts (tests/phone/phone_facts.h)
// with the bytes, the output stream (stdout or stderr) and the exit code of the
// real adb.exe 1.0.40 with the emulated phone, as recorded in
// tests/bridge_records (the parity test holds it to them); only the transfer
// figures of push and pull are its own.
// QELVO_STANDIN picks how: "hang-su" (su never answers, as a phone waiting for a
// tap on its root prompt), "hang-capture" (the screen tool never ends), "huge"
// (the pulled picture is a few bytes that claim 16000 x 16000 pixels),
// "oversized" (the pulled picture is a file of 200 MiB, all but its first
// bytes a hole: larger than a picture of 32 million pixels can be),
// "then-huge" (the first pull gives the usual screen, every later one the
// picture of "huge"; counted in QELVO_STANDIN_LOG),
// "two-phones" (emulator-5554 and emulator-5556 are attached: a phone command
// without ANDROID_SERIAL asks which one; the second answers with other facts
// and a screen of other colours), "three-phones" (those two and emulator-5558,
// which is unauthorized), "twenty-phones" (emulator-5554, -5556, ... -5592,
// each the first phone), "unauthorized", "offline" (the phone never
// finishes the handshake: listed "connecting") and "no-phone" (every phone
// command fails as the bridge says it then), "demo" (the phone of
// scripts/run --demo: its facts, and a home screen of app icons), "wifi" (the
// phone that answers at once: the mode of the records of adb connect), "no-wifi"
// (its wlan0 has no address), "wifi-unauthorized" (no phone attached, and the
// one at 127.0.0.1:5601 never takes the bridge's key), "no-ip" (the phone has
// no ip tool; its ifconfig tells its Wi-Fi address), "changing"
// (the demo's home screen with a bar whose length follows the clock, so two
// captures in a row pull different pictures), "slow" (every command but
// kill-server takes 1 s before it answers: a capture that keeps the program
// busy a while), "slow-roster" (the window of all phones' question to each
// phone takes 5 s: that window is long at each phone); anything else answers
// at once. Modes combine with commas ("two-phones,slow").
// The bridge's server is kept between commands in the file QELVO_STANDIN_SERVER
// (%TEMP%\qelvo-standin-server.txt when not given): "none" (also when there is
// no file), "running", the version number of another bridge's server, or
// "stranger" (a program that is no server holds its port: every command but
// kill-server fails to start one, and says so); a version's server is a
// process of a test's when the file names one ("adb.exe other-server", below),
// and the command that meets it ends it, as the bridge's client does; the first command without a
// running server starts one, and says so. The server that a command starts is
// a process of its own, as the bridge's is ("adb.exe fork-server", in the job
// of the command that started it), named in the file ("running pid=ID:TIME"):
// once that process has ended, by kill-server or by anyone ending it, the
// server is gone with all it held, and the next command starts a new one. (A
// file that says "running" with no process is a server that a test set up.)
// After "running" come the addresses that it is connected to ("running
// 127.0.0.1:5601"): connect adds one, disconnect takes it away, kill-server
// forgets them all, and each is a phone that devices lists and -s or
// ANDROID_SERIAL names. Which address answers is set by the address (Connect
// below), in every mode.
// QELVO_STANDIN_PHONE names a file that keeps the attached phone's state
// between commands, a "KEY VALUE" line each: "listen PORT", the port it
// listens on over Wi-Fi once "tcpip PORT" has switched it (the phone keeps it
// when the server is killed), and "screen quadrants|halves|home", what its
// screen shows now (a test changes it, as a user's phone changes), and
// "unplugged SERIAL", a phone of the mode that is no longer attached. Without
// the file the switch is said and forgotten.
// QELVO_STANDIN_LOG names a file that gets each command's words, one command a
// line (QELVO_STANDIN_PHONES: the same with the phone each was for, below); QELVO_STANDIN_SCREEN=WxH the pulled screen's size (1080x2400 when not
// given).
// (Winsock's header before the one that windows.h brings)
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#include "phone/more_facts.h"
#include "phone/phone_roster.h"
#include "home_screen.h"
#include "phone_facts.h"
#include "screen_png.h"
#include "shell_script.h"

namespace {

void Write(DWORD stream, const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), text.data(), DWORD(text.size()), &written, nullptr);
}
void Out(const std::string& text) { Write(STD_OUTPUT_HANDLE, text); }
void Err(const std::string& text) { Write(STD_ERROR_HANDLE, text); }

// One of the modes that QELVO_STANDIN names ("two-phones", or several with
// commas between: "two-phones,slow").
bool Mode(const char* mode) {
  const char* value = std::getenv("QELVO_STANDIN");
  if (!value) return false;
  const std::string list = std::string(",") + value + ",";
  return list.find(std::string(",") + mode + ",") != std::string::npos;
}

// ---- the bridge's server

const char kClientVersion[] = "40";
const char kStarting[] = "* daemon not running; starting now at tcp:5037\r\n";

std::string ServerFile() {
  if (const char* file = std::getenv("QELVO_STANDIN_SERVER"); file && *file) return file;
  char folder[MAX_PATH + 1] = "";
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + "qelvo-standin-server.txt";
}

// The server's state, the process that holds it (when a command of the
// stand-in started it), and the addresses that it is connected to, in the
// order of their connection: "running pid=ID:TIME 127.0.0.1:5601 ...".
struct Server {
  std::string state = "none";
  DWORD pid = 0;
  unsigned long long created = 0;  // the process's creation time, against a reused id
  std::vector<std::string> connected;
};

unsigned long long CreationTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (unsigned long long)created.dwHighDateTime << 32 | created.dwLowDateTime;
}

// The server's process, or nullptr when it has ended (or is another's now).
HANDLE OpenServerProcess(const Server& server) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, server.pid);
  if (process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT && CreationTime(process) == server.created)
    return process;
  if (process) CloseHandle(process);
  return nullptr;
}

Server ReadServer() {
  Server server;
  if (std::FILE* file = std::fopen(ServerFile().c_str(), "rb")) {
    char word[128] = "";
    for (bool first = true; std::fscanf(file, "%127s", word) == 1; first = false) {
      if (first) server.state = word;
      else if (std::sscanf(word, "pid=%lu:%llu", &server.pid, &server.created) == 2) continue;
      else server.connected.push_back(word);
    }
    std::fclose(file);
  }
  // what the server held ends with its process
  if (server.pid) {
    HANDLE process = OpenServerProcess(server);
    if (!process) return Server{};
    CloseHandle(process);
  }
  return server;
}

void SaveServer(const Server& server) {
  if (std::FILE* file = std::fopen(ServerFile().c_str(), "wb")) {
    std::fputs(server.state.c_str(), file);
    if (server.pid) std::fprintf(file, " pid=%lu:%llu", server.pid, server.created);
    for (const std::string& address : server.connected) std::fprintf(file, " %s", address.c_str());
    std::fclose(file);
  }
}

// How long a server of the stand-in waits for its end: far beyond any test,
// and it never outlives one by much.
const DWORD kServerLifetimeMs = 30 * 60 * 1000;

// Starts the server's process, "adb.exe fork-server", as the bridge starts its
// own: the same program, in the job of the command that starts it.
Server StartServer() {
  Server server{"running"};
  wchar_t self[MAX_PATH + 1] = L"";
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" fork-server";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(self, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &process)) {
    server.pid = process.dwProcessId;
    server.created = CreationTime(process.hProcess);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return server;
}

// kill-server: the server's process ends, and with it all it held.
void StopServer(const Server& server) {
  if (HANDLE process = server.pid ? OpenServerProcess(server) : nullptr) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
  SaveServer(Server{});
}

// "adb.exe other-server VERSION SECONDS": another program's bridge of that
// version, as a development kit's adb is: it holds 127.0.0.1:5037, answers
// "host:version" with its version and ends at "host:kill", and names itself
// in the server file ("41 pid=ID:TIME"), so that a command of this stand-in
// ends it as the real client ends a server of another version. It ends by
// itself after SECONDS.
int RunOtherServer(int version, int seconds) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 1;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(5037);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) {
    std::fprintf(stderr, "port 5037 is taken\n");
    return 1;
  }
  Server self{std::to_string(version)};
  self.pid = GetCurrentProcessId();
  self.created = CreationTime(GetCurrentProcess());
  SaveServer(self);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  for (;;) {
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(end - now) <= 0) break;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listener, &ready);
    timeval wait{1, 0};
    if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
    SOCKET client = accept(listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    char request[256];
    const int got = recv(client, request, sizeof request, 0);
    const std::string asked = got > 0 ? std::string(request, got) : "";
    if (asked == "000chost:version") {
      char reply[16];
      std::snprintf(reply, sizeof reply, "OKAY0004%04x", version);
      send(client, reply, 12, 0);
    } else if (asked != "0009host:kill") {
      send(client, "FAIL0000", 8, 0);
    }
    closesocket(client);
    if (asked == "0009host:kill") break;
  }
  closesocket(listener);
  return 0;
}

// ---- the phones

enum class Screen { Quadrants, Halves, Home };

struct Phone {
  std::string serial;  // the bridge's name for it
  std::string state;   // as "devices" lists it
  std::map<std::string, std::string> props;
  bool rooted;
  std::string kernel;
  Screen screen;
  phone::PhoneFacts facts;  // what its tools tell of its state
  int transport = 0;        // the server's number for it, in the order it found them
};

// tests/bridge_records/profiles/standin.profile
Phone StandinPhone(const char* state = "device") {
  return {"emulator-5554", state,
          {{"ro.product.name", "standin"}, {"ro.product.model", "Stand-in Phone"},
           {"ro.product.device", "standin"}, {"ro.product.manufacturer", "Qelvo"},
           {"ro.bootloader", "SI-BL-1"}, {"ro.build.version.release", "14"},
           {"ro.cid", "22222222"}, {"ro.baseband", "SI-RADIO-7"},
           {"ro.build.version.security_patch", "2024-03-05"}, {"ro.build.version.sdk", "34"},
           {"ro.build.display.id", "SI14.240305.001 release-keys"},
           {"ro.build.fingerprint", "qelvo/standin/standin:14/SI14.240305.001/7:user/release-keys"},
           {"ro.product.cpu.abilist", "arm64-v8a"}, {"ro.board.platform", "kalama"},
           {"ro.boot.verifiedbootstate", "green"}, {"ro.boot.flash.locked", "1"}},
          true, "6.1.0-standin", Screen::Quadrants,
          {{"wm.size", "1080x2400"}, {"wm.density", "440"}, {"battery.level", "87"}, {"battery.status", "2"},
           {"battery.health", "2"}, {"battery.temperature", "315"}, {"battery.voltage", "4123"},
           {"battery.cycle_count", "523"}, {"battery.charge_full", "3650000"},
           {"battery.charge_full_design", "4000000"},
           {"memory.total", "7961232"}, {"data.size", "115084720"}, {"data.used", "48327616"},
           {"data.free", "66625424"}, {"selinux", "Enforcing"}, {"uptime", "277509.43 1987311.65"},
           {"wifi.ipv4", "192.168.31.87/24"}}};
}
// tests/bridge_records/profiles/second.profile; white above, black below
Phone SecondPhone() {
  return {"emulator-5556", "device",
          {{"ro.product.name", "second"}, {"ro.product.model", "Second Phone"},
           {"ro.product.device", "second"}, {"ro.product.manufacturer", "Velto"},
           {"ro.bootloader", "SP-BL-2"}, {"ro.build.version.release", "12"},
           {"ro.cid", "33333333"}, {"ro.baseband", "SP-RADIO-2"},
           {"ro.build.version.security_patch", "2022-05-01"}, {"ro.build.version.sdk", "31"},
           {"ro.build.display.id", "SP12.220501.003 release-keys"},
           {"ro.build.fingerprint", "velto/second/second:12/SP12.220501.003/3:user/release-keys"},
           {"ro.product.cpu.abilist", "armeabi-v7a,armeabi"}, {"ro.board.platform", "mt6765"},
           {"ro.boot.verifiedbootstate", "yellow"}, {"ro.boot.vbmeta.device_state", "locked"}},
          false, "5.15.0-second", Screen::Halves,
          {{"wm.size", "720x1600"}, {"wm.density", "320"}, {"battery.level", "41"}, {"battery.status", "3"},
           {"battery.health", "3"}, {"battery.temperature", "452"}, {"battery.voltage", "3702"},
           {"battery.cycle_count", "871"}, {"battery.charge_full", "3120000"},
           {"battery.charge_full_design", "5000000"}, {"battery.files", "denied"},
           {"memory.total", "2894260"}, {"data.size", "52350176"}, {"data.used", "21447348"},
           {"data.free", "30756444"}, {"selinux", "Permissive"}, {"uptime", "4212.56 15530.12"}}};
}
// tests/phone/profiles/demo.profile
Phone DemoPhone() {
  return {"emulator-5554", "device",
          {{"ro.product.name", "q7demo"}, {"ro.product.model", "演示手机 Q7"},
           {"ro.product.device", "q7"}, {"ro.product.manufacturer", "Qelvo"}, {"ro.serialno", "QDEMO0001"},
           {"ro.bootloader", "Q7-BL-1.04"}, {"ro.build.version.release", "12"},
           {"ro.cid", "00000000"}, {"ro.baseband", "M8550-DEMO-0412"},
           {"ro.build.version.security_patch", "2022-08-05"}, {"ro.build.version.sdk", "31"},
           {"ro.build.display.id", "Q7.220805.012 release-keys"},
           {"ro.build.fingerprint", "qelvo/q7demo/q7:12/Q7.220805.012/412:user/release-keys"},
           {"ro.product.cpu.abilist", "arm64-v8a,armeabi-v7a,armeabi"}, {"ro.board.platform", "taro"},
           {"ro.boot.verifiedbootstate", "orange"}, {"ro.boot.vbmeta.device_state", "unlocked"}},
          true, "5.10.110-demo", Screen::Home,
          {{"wm.size", "1080x2400"}, {"wm.density", "420"}, {"battery.level", "87"}, {"battery.status", "2"},
           {"battery.health", "2"}, {"battery.temperature", "315"}, {"battery.voltage", "4123"},
           {"battery.cycle_count", "212"}, {"battery.charge_full", "4321000"},
           {"battery.charge_full_design", "4500000"},
           {"memory.total", "11853244"}, {"data.size", "239025328"}, {"data.used", "98765432"},
           {"data.free", "140128512"}, {"selinux", "Enforcing"}, {"uptime", "277509.43 1987311.65"},
           {"wifi.ipv4", "192.168.31.87/24"}}};
}

// tests/bridge_records/profiles/no-wifi.profile: Wi-Fi on, no address
Phone NoWifiPhone() {
  Phone phone = StandinPhone();
  phone.facts["wifi.ipv4"] = "";
  return phone;
}

std::vector<Phone> PhonesOfTheMode() {
  if (Mode("no-phone") || Mode("wifi-unauthorized")) return {};
  if (Mode("two-phones")) return {StandinPhone(), SecondPhone()};
  if (Mode("twenty-phones")) {
    std::vector<Phone> phones;
    for (int i = 0; i < 20; ++i) {
      Phone phone = StandinPhone();
      phone.serial = "emulator-" + std::to_string(5554 + 2 * i);
      phone.transport = i + 1;
      phones.push_back(phone);
    }
    return phones;
  }
  if (Mode("three-phones")) {
    Phone third = StandinPhone("unauthorized");
    third.serial = "emulator-5558";
    return {StandinPhone(), SecondPhone(), third};
  }
  if (Mode("demo")) return {DemoPhone()};
  if (Mode("unauthorized")) return {StandinPhone("unauthorized")};
  if (Mode("offline")) return {StandinPhone("connecting")};
  if (Mode("no-wifi")) return {NoWifiPhone()};
  return {StandinPhone()};
}

std::string PhoneState(const std::string& key);

// The phones that the server found when it started (on USB, or as emulators),
// but one that was unplugged since.
std::vector<Phone> AttachedPhones() {
  std::vector<Phone> phones = PhonesOfTheMode();
  const std::string unplugged = PhoneState("unplugged");
  phones.erase(std::remove_if(phones.begin(), phones.end(), [&](const Phone& p) { return p.serial == unplugged; }),
               phones.end());
  return phones;
}

// The phone's Wi-Fi IPv4 address without its prefix length ("" when it has none).
std::string WifiIpv4(const Phone& phone) {
  const auto wifi = phone.facts.find("wifi.ipv4");
  return wifi == phone.facts.end() ? "" : wifi->second.substr(0, wifi->second.find('/'));
}

// ---- phones on the network: adb connect ADDRESS
//   127.0.0.1:5601   a phone with debugging over Wi-Fi: connects (in the mode
//                    "wifi-unauthorized" it never takes the bridge's key)
//   WIFI:PORT        the attached phone's Wi-Fi address (its wlan0) and the
//                    port that "tcpip PORT" switched it to: connects
//   127.0.0.1:PORT, localhost:PORT   nothing listens: refused at once
//   any other address   never answers: the bridge gives up (the real one after
//                    about two minutes under Wine, the stand-in after a second)
// An address without a port is on 5555.

const char kWifiPhone[] = "127.0.0.1:5601";

std::string PhoneFile() {
  const char* file = std::getenv("QELVO_STANDIN_PHONE");
  return file ? file : "";
}

// The attached phone's state, "KEY VALUE" lines.
std::map<std::string, std::string> PhoneStates() {
  std::map<std::string, std::string> states;
  if (std::FILE* file = PhoneFile().empty() ? nullptr : std::fopen(PhoneFile().c_str(), "rb")) {
    char name[32], word[64];
    while (std::fscanf(file, "%31s %63s", name, word) == 2) states[name] = word;
    std::fclose(file);
  }
  return states;
}

// One value of it ("" when not set).
std::string PhoneState(const std::string& key) {
  const auto states = PhoneStates();
  const auto found = states.find(key);
  return found == states.end() ? "" : found->second;
}

// The port that the attached phone listens on over Wi-Fi ("" until switched).
std::string ListeningPort() { return PhoneState("listen"); }

void Listen(const std::string& port) {
  auto states = PhoneStates();
  states["listen"] = port;
  if (std::FILE* file = PhoneFile().empty() ? nullptr : std::fopen(PhoneFile().c_str(), "wb")) {
    for (const auto& state : states) std::fprintf(file, "%s %s\n", state.first.c_str(), state.second.c_str());
    std::fclose(file);
  }
}

// The attached phone's address over Wi-Fi once it listens there, else "".
std::string SwitchedPhoneAddress() {
  const std::vector<Phone> attached = AttachedPhones();
  const std::string port = ListeningPort();
  const std::string ipv4 = attached.empty() ? "" : WifiIpv4(attached[0]);
  return ipv4.empty() || port.empty() ? "" : ipv4 + ":" + port;
}

std::string WithPort(const std::string& address) {
  return address.find(':') == std::string::npos ? address + ":5555" : address;
}

// The phone that answers at a connected address: the attached one (the same
// phone, now on Wi-Fi), or the stand-in's phone when none is attached.
Phone NetworkPhone(const std::string& address) {
  const std::vector<Phone> attached = AttachedPhones();
  Phone phone = attached.empty() ? StandinPhone() : attached[0];
  phone.serial = address;
  phone.state = "device";
  return phone;
}

// Every phone of the server: those attached, then the connected ones, each
// with its transport number.
std::vector<Phone> ServerPhones(const Server& server) {
  std::vector<Phone> phones = AttachedPhones();
  for (const std::string& address : server.connected) phones.push_back(NetworkPhone(address));
  for (size_t i = 0; i < phones.size(); ++i) phones[i].transport = int(i) + 1;
  return phones;
}

// What "adb connect ADDRESS" prints on stdout (it ends with 0 whatever came of it).
std::string Connect(Server& server, const std::string& given) {
  const std::string address = WithPort(given);
  const size_t colon = address.rfind(':');
  const std::string host = address.substr(0, colon), port = address.substr(colon + 1);
  char* end = nullptr;
  const long number = std::strtol(port.c_str(), &end, 10);
  if (port.empty() || *end || number < 0 || number > 65535)
    return "bad port number '" + port + "' in '" + address + "'";
  if (std::find(server.connected.begin(), server.connected.end(), address) != server.connected.end())
    return "already connected to " + address;
  if (address == kWifiPhone || address == SwitchedPhoneAddress()) {
    if (Mode("wifi-unauthorized")) return "failed to connect to " + address;
    server.connected.push_back(address);
    SaveServer(server);
    return "connected to " + address;
  }
  if (host == "127.0.0.1" || host == "localhost")
    return "unable to connect to " + address + ": cannot connect to " + address +
           ": Connection refused. (10061)";
  Sleep(1000);
  // (Wine has no text for the socket's error, WSAETIMEDOUT)
  return "unable to connect to " + address + ": cannot connect to " + address +
         ": Error 317 while retrieving message for error 10060";
}

// "adb disconnect [ADDRESS]": true when it was connected (or none was named).
bool Disconnect(Server& server, const std::string& given, std::string& said) {
  if (given.empty()) {
    server.connected.clear();
    SaveServer(server);
    said = "disconnected everything";
    return true;
  }
  const std::string address = WithPort(given);
  const auto found = std::find(server.connected.begin(), server.connected.end(), address);
  if (found == server.connected.end()) {
    said = "error: no such device '" + address + "'";
    return false;
  }
  server.connected.erase(found);
  SaveServer(server);
  said = "disconnected " + address;
  return true;
}

// The phone that a command goes to (-s's or ANDROID_SERIAL's, or the only
// one), or nullptr and the bridge's reason.
const Phone* TargetPhone(const std::vector<Phone>& phones, const char* serial, std::string& why) {
  const Phone* phone = nullptr;
  if (serial && *serial) {
    for (const Phone& p : phones)
      if (p.serial == serial) phone = &p;
    if (!phone) why = std::string("device '") + serial + "' not found";
  } else if (phones.empty()) {
    why = "no devices/emulators found";
  } else if (phones.size() > 1) {
    why = "more than one device/emulator";
  } else {
    phone = &phones[0];
  }
  if (phone && phone->state == "unauthorized") {
    why = "device unauthorized.\r\nThis adb server's $ADB_VENDOR_KEYS is not set\r\n"
          "Try 'adb kill-server' if that seems wrong.\r\n"
          "Otherwise check for a confirmation dialog on your device.";
    phone = nullptr;
  } else if (phone && phone->state == "connecting") {
    why = "device still connecting";
    phone = nullptr;
  }
  return phone;
}

// One line a phone, by serial; a ready phone's model with every byte that is
// not an ASCII letter or digit as "_".
std::string DeviceList(std::vector<Phone> phones) {
  std::sort(phones.begin(), phones.end(), [](const Phone& a, const Phone& b) { return a.serial < b.serial; });
  std::string list = "List of devices attached\r\n";
  for (const Phone& phone : phones) {
    char serial[64];
    std::snprintf(serial, sizeof serial, "%-22s ", phone.serial.c_str());
    list += serial + phone.state;
    if (phone.state == "device") {
      std::string model = phone.props.at("ro.product.model");
      for (char& c : model)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c = '_';
      list += " product:" + phone.props.at("ro.product.name") + " model:" + model +
              " device:" + phone.props.at("ro.product.device");
    }
    list += " transport_id:" + std::to_string(phone.transport) + "\r\n";
  }
  return list + "\r\n";
}

// ---- commands

void Log(int argc, char** argv) {
  const char* path = std::getenv("QELVO_STANDIN_LOG");
  if (!path || !*path) return;
  std::FILE* log = std::fopen(path, "ab");
  if (!log) return;
  for (int i = 1; i < argc; ++i) std::fprintf(log, i > 1 ? " %s" : "%s", argv[i]);
  std::fputs("\n", log);
  std::fclose(log);
}

// QELVO_STANDIN_PHONES names a file that gets, for each command, the phone it
// was for and its words ("SERIAL WORDS"; "-" when it named none): which phone
// each command of a read asked.
void LogPhone(const char* serial, int argc, char** argv) {
  const char* path = std::getenv("QELVO_STANDIN_PHONES");
  if (!path || !*path) return;
  std::FILE* log = std::fopen(path, "ab");
  if (!log) return;
  std::fputs(serial && *serial ? serial : "-", log);
  for (int i = 1; i < argc; ++i) std::fprintf(log, " %s", argv[i]);
  std::fputs("\n", log);
  std::fclose(log);
}

[[noreturn]] void Hang() {
  for (;;) Sleep(INFINITE);
}

// The script of the program's more-facts command line, adb shell "SCRIPT" (ASCII).
std::string MoreFactsScript() {
  const std::wstring line = kMoreFactsCommand;
  return std::string(line.begin() + line.find(L'"') + 1, line.end() - 1);
}

// The phone's output as the bridge passes it on: "\r\n" line ends.
std::string CrLf(const std::string& output) {
  std::string lines;
  for (char c : output) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return lines;
}

// The script of the window of all phones' command: the same, and root.
std::string RosterScript() {
  const std::wstring line = kRosterCommand;
  return std::string(line.begin() + line.find(L'"') + 1, line.end() - 1);
}

std::string SuAnswer(const Phone& phone) {
  return phone.rooted ? "uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0\n"
                      : "/system/bin/sh: su: inaccessible or not found\n";
}

// A script run as the emulated phone runs it, with the phone's tools.
std::string RunPhoneScript(const Phone& phone, const std::string& script) {
  const std::string output = phone::RunScript(phone::ParseScript(script), [&phone](const phone::Words& w) {
    std::string answer;
    if (w.size() == 1 && w[0] == "getprop") return phone::ToolRun{phone::ListProperties(phone.props)};
    phone::ToolRun file;
    if (phone::ReadPowerSupplyFile(w, phone.facts, file)) return file;
    if (phone::AnswerFactTool(w, phone.facts, answer)) return phone::ToolRun{answer};
    if (w.size() == 3 && w[0] == "su" && w[1] == "-c" && w[2] == "id") return phone::ToolRun{SuAnswer(phone)};
    return phone::ToolNotFound(w[0]);
  });
  return CrLf(output);
}

int Shell(const Phone& phone, int argc, char** argv) {
  const std::string tool = argc > 2 ? argv[2] : "";
  if (argc == 3 && tool == RosterScript() && Mode("hang-su")) {
    // everything before the root check comes; su waits for its tap
    Out(RunPhoneScript(phone, MoreFactsScript()) + "==root==\r\n");
    Hang();
  } else if (argc == 3 && (tool == MoreFactsScript() || tool == RosterScript())) {
    Out(RunPhoneScript(phone, tool));
  } else if (tool == "getprop" && argc > 3) {
    const auto found = phone.props.find(argv[3]);
    Out((found == phone.props.end() ? "" : found->second) + "\r\n");
  } else if (tool == "su") {
    if (Mode("hang-su")) Hang();
    Out(CrLf(SuAnswer(phone)));
  } else if (tool == "uname") {
    Out(phone.kernel + "\r\n");
  } else if (tool == "/data/local/tmp/fb2png") {
    if (Mode("hang-capture")) Hang();
  } else if (tool == "ip" && Mode("no-ip")) {
    Out(CrLf(phone::ToolNotFound(tool).output));
  } else if (tool == "ifconfig" && argc == 4 && std::string(argv[3]) == "wlan0") {
    // toybox's ifconfig, as a phone without ip has it
    const std::string ipv4 = WifiIpv4(phone);
    Out(CrLf("wlan0     Link encap:UNSPEC\n" +
             (ipv4.empty() ? std::string()
                           : "          inet addr:" + ipv4 + "  Bcast:192.168.31.255  Mask:255.255.255.0\n") +
             "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n"));
  } else if (tool == "ip") {
    std::string answer;
    if (!phone::AnswerFactTool(phone::Words(argv + 2, argv + argc), phone.facts, answer))
      answer = phone::ToolNotFound(tool).output;
    Out(CrLf(answer));
  }
  return 0;  // rm, chmod: nothing to say
}

// A PNG that claims 16000 x 16000 pixels with the data of its first rows only
// (a few hundred bytes): a reader that believes the header allocates 768 MB.
std::string HugeClaim() {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    const uint32_t length = uint32_t(data.size());
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    for (int i = 3; i >= 0; --i) png.push_back(char(length >> (8 * i)));
    png += body;
    for (int i = 3; i >= 0; --i) png.push_back(char(crc >> (8 * i)));
  };
  std::string ihdr;
  for (uint32_t v : {16000u, 16000u})
    for (int i = 3; i >= 0; --i) ihdr.push_back(char(v >> (8 * i)));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  chunk("IHDR", ihdr);
  const std::string rows(16 * (16000 * 3 + 1), '\0');  // filter byte and black pixels
  std::string packed(compressBound(uLong(rows.size())), '\0');
  uLongf packedSize = uLongf(packed.size());
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
           uLong(rows.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", "");
  return png;
}

// How many times the screen has been pulled, this pull included (each command
// is a line of the log, written before it runs).
int PullsSoFar() {
  const char* path = std::getenv("QELVO_STANDIN_LOG");
  std::FILE* log = path && *path ? std::fopen(path, "rb") : nullptr;
  if (!log) return 1;
  int pulls = 0;
  char line[1024];
  while (std::fgets(line, sizeof line, log))
    if (std::strncmp(line, "pull ", 5) == 0) ++pulls;
  std::fclose(log);
  return pulls;
}

// A PNG's first bytes, then a hole up to 200 MiB: the disk holds a few bytes.
const long kOversizedBytes = 200L << 20;
bool WriteOversized(std::FILE* out) {
  static const char head[] = "\x89PNG\r\n\x1a\n";
  return std::fwrite(head, 1, 8, out) == 8 && std::fseek(out, kOversizedBytes - 1, SEEK_SET) == 0 &&
         std::fputc(0, out) == 0;
}

// The phone's screen as the emulated phone encodes it.
std::string ScreenPng(const Phone& phone) {
  if (Mode("huge") || (Mode("then-huge") && PullsSoFar() > 1)) return HugeClaim();
  unsigned width = 1080, height = 2400;
  if (const char* size = std::getenv("QELVO_STANDIN_SCREEN")) std::sscanf(size, "%ux%u", &width, &height);
  if (Mode("changing")) {
    // the home screen with a bar across its top whose length follows the clock
    phone::RgbPicture picture = phone::MakeHomeScreen(width, height);
    const unsigned length = unsigned(GetTickCount() / 10 % width) + 1;
    for (unsigned y = 0; y < height && y < 12; ++y)
      for (unsigned x = 0; x < length; ++x) {
        uint8_t* p = &picture.rgb[(size_t(y) * width + x) * 3];
        p[0] = 255;
        p[1] = 128;
        p[2] = 0;
      }
    return phone::EncodePng(picture);
  }
  // what the phone shows now, when a test changed it
  const std::string shown = PhoneState("screen");
  const Screen screen = shown == "home"     ? Screen::Home
                        : shown == "halves" ? Screen::Halves
                        : shown == "quadrants" ? Screen::Quadrants
                                               : phone.screen;
  if (screen == Screen::Home) return phone::EncodePng(phone::MakeHomeScreen(width, height));
  if (screen == Screen::Halves) {
    phone::RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3, 0)};
    std::fill(picture.rgb.begin(), picture.rgb.begin() + size_t(width) * (height / 2) * 3, 255);
    return phone::EncodePng(picture);
  }
  return phone::EncodePng(phone::MakeQuadrantScreen(width, height));
}

// What push and pull print: a line a 64 KiB piece, then the sum with the
// transfer's figures.
void TellTransfer(const std::string& remote, const std::string& done, size_t bytes, ULONGLONG started) {
  const size_t piece = 64 * 1024;
  for (size_t sent = 0; sent < bytes;) {
    sent += std::min(piece, bytes - sent);
    char percent[16];
    std::snprintf(percent, sizeof percent, "[%3d%%] ", int(sent * 100 / bytes));
    Out(percent + remote + "\r\n");
  }
  const double seconds = std::max(0.001, double(GetTickCount64() - started) / 1000);
  char figures[96];
  std::snprintf(figures, sizeof figures, " %.1f MB/s (%llu bytes in %.3fs)\r\n", bytes / seconds / (1024 * 1024),
                static_cast<unsigned long long>(bytes), seconds);
  Out(done + figures);
}

int Push(int argc, char** argv) {
  if (argc < 4) return 1;
  const ULONGLONG started = GetTickCount64();
  const std::string source = argv[2];
  size_t bytes = 0;
  if (std::FILE* file = std::fopen(source.c_str(), "rb")) {
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes += got;
    std::fclose(file);
  }
  const size_t slash = source.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  TellTransfer(std::string(argv[3]) + "/" + name, source + ": 1 file pushed.", bytes, started);
  return 0;
}

int Pull(const Phone& phone, int argc, char** argv) {
  if (argc < 4) return 1;
  const ULONGLONG started = GetTickCount64();
  std::FILE* out = std::fopen(argv[3], "wb");
  bool written = false;
  size_t bytes = 0;
  if (out && Mode("oversized")) {
    written = WriteOversized(out);
    bytes = kOversizedBytes;
  } else if (out) {
    const std::string png = ScreenPng(phone);
    written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    bytes = png.size();
  }
  if (out) std::fclose(out);
  if (!written) {
    Out(std::string("adb: error: cannot create '") + argv[3] + "'\r\n");
    return 1;
  }
  TellTransfer(argv[2], std::string(argv[2]) + ": 1 file pulled.", bytes, started);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // the server's own process: it holds the server's state until it is ended
  if (argc == 2 && std::strcmp(argv[1], "fork-server") == 0) {
    Sleep(kServerLifetimeMs);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "other-server") == 0) return RunOtherServer(std::atoi(argv[2]), std::atoi(argv[3]));
  Log(argc, argv);
  // "-s SERIAL" before the command names the phone, as ANDROID_SERIAL does
  const char* serial = std::getenv("ANDROID_SERIAL");
  if (argc > 2 && std::strcmp(argv[1], "-s") == 0) {
    serial = argv[2];
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  LogPhone(serial, argc, argv);
  const std::string verb = argc > 1 ? argv[1] : "";
  if (Mode("slow") && verb != "kill-server") Sleep(1000);
  if (Mode("slow-roster") && verb == "shell" && argc > 2 && std::strstr(argv[argc - 1], "==root==")) Sleep(5000);
  Server saved = ReadServer();
  const std::string server = saved.state;
  if (verb == "kill-server") {
    if (server == "none" || server == "stranger")
      Err("cannot connect to daemon at tcp:5037: cannot connect to 127.0.0.1:5037: Connection refused. (10061)\r\n");
    if (server != "stranger") StopServer(saved);  // the connected addresses with it
    return 0;
  }
  if (server == "stranger") {
    // the new server cannot have the port, and ends without a word to its client
    Err(std::string(kStarting) + "could not read ok from ADB Server\r\n* failed to start daemon\r\n");
    if (verb == "push" || verb == "pull") {
      Out("adb: error: failed to get feature set: cannot connect to daemon\r\n");
      return 1;
    }
    if (verb == "devices") Out("List of devices attached\r\n");
    Err("error: cannot connect to daemon\r\n");
    return verb == "start-server" ? 255 : 1;
  }
  if (server != "running") {
    Err(server == "none" ? std::string(kStarting)
                         : "adb server version (" + server + ") doesn't match this client (" + kClientVersion +
                               "); killing...\r\n");
    // the other version's server ends (when it is a process of a test's)
    if (server != "none") StopServer(saved);
    Err("* daemon started successfully\r\n");
    saved = StartServer();
    SaveServer(saved);
  }
  if (verb == "start-server") return 0;
  if (verb == "connect" && argc == 3) {
    Out(Connect(saved, argv[2]) + "\r\n");
    return 0;
  }
  if (verb == "disconnect" && argc <= 3) {
    std::string said;
    const bool done = Disconnect(saved, argc == 3 ? argv[2] : "", said);
    (done ? Out : Err)(said + "\r\n");
    return done ? 0 : 1;
  }

  const std::vector<Phone> phones = ServerPhones(saved);
  if (verb == "devices") {
    Out(DeviceList(phones));
    return 0;
  }
  std::string why;
  const Phone* phone = TargetPhone(phones, serial, why);
  if (verb == "get-serialno" || verb == "shell" || verb == "tcpip") {
    if (!phone) {
      Err("error: " + why + "\r\n");
      return 1;
    }
    if (verb == "shell") return Shell(*phone, argc, argv);
    if (verb == "tcpip" && argc > 2 && phone->serial.find(':') == std::string::npos) Listen(argv[2]);
    Out(verb == "tcpip" ? "restarting in TCP mode port: " + std::string(argc > 2 ? argv[2] : "") + "\r\n"
                        : phone->serial + "\r\n");
    return 0;
  }
  if (verb == "push" || verb == "pull") {
    if (!phone) {
      Out("adb: error: failed to get feature set: " + why + "\r\n");
      return 1;
    }
    return verb == "push" ? Push(argc, argv) : Pull(*phone, argc, argv);
  }
  Err("adb: unknown command " + verb + "\r\n");
  return 1;
}
